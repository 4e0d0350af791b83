// The list of words and clues a teacher writes: what is read, what stops it.
#include "AnsiCodec.h"
#include "GrivloError.h"
#include "WordListReader.h"

#include <QTest>

namespace {

// "СЛОВО=вопрос" per entry, as the tables write what is expected.
QStringList shown(const QList<WordListReader::Entry>& entries)
{
    // Joins each entry's word and clue with "=", keeping the word as written, so the tables can
    // state expected entries as short strings.
    QStringList out;
    for (const WordListReader::Entry& entry : entries)
        out << entry.word + QLatin1Char('=') + entry.clue;
    return out;
}

} // namespace

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSeparatorsAndSkips_data();
    void readsTheSeparatorsAndSkips();
    void decidesTheEncodingByUtf8Validity_data();
    void decidesTheEncodingByUtf8Validity();
    void stopsAtABadLine_data();
    void stopsAtABadLine();
    void anEmptyListIsRefused();
};

void TestWordList::readsTheSeparatorsAndSkips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("tab") << QStringLiteral("КОТ\tДомашнее животное") << QStringList{"КОТ=Домашнее животное"}
                         << QList<int>{1};
    QTest::newRow("em dash with blanks") << QStringLiteral("КОТ — Мурлыка") << QStringList{"КОТ=Мурлыка"}
                                         << QList<int>{1};
    QTest::newRow("en dash without blanks") << QStringLiteral("КОТ–Мурлыка") << QStringList{"КОТ=Мурлыка"}
                                            << QList<int>{1};
    QTest::newRow("hyphen; a dash inside the clue stays")
        << QStringLiteral("КОТ - Кот-мурлыка - зверь") << QStringList{"КОТ=Кот-мурлыка - зверь"} << QList<int>{1};
    QTest::newRow("colon") << QStringLiteral("КОТ:  Мурлыка  ") << QStringList{"КОТ=Мурлыка"} << QList<int>{1};
    QTest::newRow("comments and blank lines skipped, lines counted")
        << QStringLiteral("# Животные\n\n   \nКОТ - Мурлыка\n  # ещё\nПЁС - Лает\n")
        << QStringList{"КОТ=Мурлыка", "ПЁС=Лает"} << QList<int>{4, 6};
    QTest::newRow("Windows line ends and a trailing blank line")
        << QStringLiteral("кот\tМурлыка\r\nЁж\tКолючий\r\n\r\n") << QStringList{"кот=Мурлыка", "Ёж=Колючий"}
        << QList<int>{1, 2};
    QTest::newRow("case and Ё kept, Latin letters allowed")
        << QStringLiteral("Ёлка - Зимой и летом\nApple - Яблоко по-английски")
        << QStringList{"Ёлка=Зимой и летом", "Apple=Яблоко по-английски"} << QList<int>{1, 2};
    // И followed by U+0306, a combining breve, is read as the single letter Й, so the word comes
    // out as МОЙ.
    QTest::newRow("й typed as и and a breve is one letter")
        << QStringLiteral("МОИ\u0306 - Бывший мой") << QStringList{"МОЙ=Бывший мой"} << QList<int>{1};
}

void TestWordList::readsTheSeparatorsAndSkips()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, lines);
    // Line numbers are checked separately, so a list read with the right words but wrong lines
    // still fails.
    const QList<WordListReader::Entry> entries = WordListReader::parse(text);
    QCOMPARE(shown(entries), expected);
    QList<int> read;
    for (const WordListReader::Entry& entry : entries)
        read << entry.line;
    QCOMPARE(read, lines);
}

void TestWordList::decidesTheEncodingByUtf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("ЁЖ - Колючий\r\nЯБЛОКО - Плод\r\n");
    // The same two entries are given in three byte forms, and each must read back to the same
    // words and clues: UTF-8 with or without a byte-order mark, and Windows-1251.
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("Windows-1251") << AnsiCodec::encode(text);
}

void TestWordList::decidesTheEncodingByUtf8Validity()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(shown(WordListReader::read(bytes)), (QStringList{"ЁЖ=Колючий", "ЯБЛОКО=Плод"}));
}

void TestWordList::stopsAtABadLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // Each row must stop the reader with the line and message given. The duplicate check ignores
    // case and names the first line, with the comment line "# -" counted in between. A one-letter
    // word is refused, and so is a letter that Windows-1251, the crossword file's encoding, cannot
    // hold.
    QTest::newRow("no clue") << QStringLiteral("КОТ - Мурлыка\nПЁС") << 2
                             << QStringLiteral("Строка 2: у слова «ПЁС» нет вопроса");
    QTest::newRow("a separator and nothing after it")
        << QStringLiteral("КОТ - \t") << 1 << QStringLiteral("Строка 1: у слова «КОТ» нет вопроса");
    QTest::newRow("no separator between word and clue")
        << QStringLiteral("\n\nКОТ Мурлыка") << 3
        << QStringLiteral("Строка 3: нет знака между словом и вопросом: поставьте табуляцию, тире или двоеточие");
    QTest::newRow("a digit") << QStringLiteral("К0Т - Мурлыка") << 1
                             << QStringLiteral("Строка 1: в слове «К0Т» знак «0» — не буква");
    QTest::newRow("two words") << QStringLiteral("КОТ - Мурлыка\nМОРСКОЙ ЁЖ: Колючий") << 2
                               << QStringLiteral("Строка 2: «МОРСКОЙ ЁЖ» — это два слова, а нужно одно");
    QTest::newRow("the same word twice, case aside")
        << QStringLiteral("КОТ - Мурлыка\n# -\nкот - Зверь") << 3
        << QStringLiteral("Строка 3: слово «кот» уже было в строке 1");
    QTest::newRow("one letter") << QStringLiteral("Я - Последняя буква") << 1
                                << QStringLiteral("Строка 1: в слове «Я» меньше двух букв");
    QTest::newRow("a letter the slot file cannot hold")
        << QStringLiteral("ΑΛΦΑ - Греческая буква") << 1
        << QStringLiteral("Строка 1: букву «Α» в слове «ΑΛΦΑ» нельзя сохранить в кроссворде (Windows-1251)");
    QTest::newRow("no word before the clue") << QStringLiteral(" - Мурлыка") << 1
                                             << QStringLiteral("Строка 1: нет слова перед вопросом");
}

void TestWordList::stopsAtABadLine()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, message);
    // QFAIL is reached only if parse returns. The thrown error must carry both the message and its
    // line.
    try {
        WordListReader::parse(text);
        QFAIL("a bad list was read");
    } catch (const WordListReader::ListError& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.line(), line);
    }
}

void TestWordList::anEmptyListIsRefused()
{
    // A list with only a comment and blank lines gives no entries and is refused. Any GrivloError
    // is caught, and only its message is checked.
    try {
        WordListReader::parse(QStringLiteral("# только комментарий\n\n"));
        QFAIL("an empty list was read");
    } catch (const GrivloError& error) {
        QCOMPARE(error.message(), QStringLiteral("В списке нет ни одного слова"));
    }
}

QTEST_GUILESS_MAIN(TestWordList)
#include "test_wordlist.moc"
