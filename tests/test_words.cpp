// Words for a pattern without a window: the pattern, the order of the words,
// the nouns picked from a hunspell dictionary, the author's own list, the
// index, the cache, and what happens when a source is missing or damaged.
#include "AnsiCodec.h"
#include "Dictionary.h"
#include "DictionaryCache.h"
#include "GrivloError.h"
#include "OwnWords.h"
#include "TestSupport.h"
#include "WordBook.h"
#include "WordIndex.h"
#include "SortedWords.h"
#include "WordPattern.h"
#include "WordSlot.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

// A .dic as hunspell-ru writes it: the count, then one stem a line.
QByteArray dic(const QStringList& lines)
{
    // Builds .dic text from stems: the count on the first line, then each stem on its own line
    // ending in "\n". For example, dic({"кот/K", "кит/K"}) gives "2\nкот/K\nкит/K\n" in UTF-8.
    return (QString::number(lines.size()) + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
        .toUtf8();
}

// The first twelve stems are expected as nouns. The rest are expected to be dropped: a verb,
// adjectives, a comparative, a case form, a capitalised name, a stem with no flags, a single
// letter and a hyphenated word.
const QStringList FixtureDic = {
    QStringLiteral("кот/K"),        QStringLiteral("кит/K"),     QStringLiteral("кат/J"),
    QStringLiteral("ёлка/I"),       QStringLiteral("елка/I"),    QStringLiteral("ёж/J"),
    QStringLiteral("заря/E"),       QStringLiteral("мышь/N"),    QStringLiteral("чернила/O"),
    QStringLiteral("лапша/H"),      QStringLiteral("червь/G"),   QStringLiteral("юдоль/F"),
    // not nouns, or not for a crossword
    QStringLiteral("читать/BLMP"),  QStringLiteral("красный/AES"), QStringLiteral("чернее/E"),
    QStringLiteral("лисий/O"),      QStringLiteral("лапшой/H"),  QStringLiteral("Москва/H"),
    QStringLiteral("кофе"),         QStringLiteral("и"),         QStringLiteral("кто-то/K"),
};
// The nouns the fixture should yield, upper-cased and in list order. Ё sorts as Е, so ЁЖ comes
// before ЕЛКА, while ЕЛКА and ЁЛКА stay two words with ЕЛКА first.
const QStringList FixtureNouns = {"ЁЖ", "ЕЛКА", "ЁЛКА", "ЗАРЯ", "КАТ", "КИТ", "КОТ", "ЛАПША", "МЫШЬ", "ЧЕРВЬ", "ЧЕРНИЛА",
                                  "ЮДОЛЬ"};

QStringList words(const SortedWords& list)
{
    QStringList all;
    for (qsizetype i = 0; i < list.size(); ++i)
        all << list.at(i).toString();
    return all;
}

// Turns positions returned by find or scan into the words there, in the order given.
QStringList wordsAt(const SortedWords& list, const std::vector<qint32>& positions)
{
    QStringList all;
    for (const qint32 p : positions)
        all << list.at(p).toString();
    return all;
}

// A temporary folder, removed with the object. file() names a path inside it without making the
// file.
struct Folder
{
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

class TestWords : public QObject
{
    Q_OBJECT

private slots:
    void badPatternsAreRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        // Each message must name the fault and also contain «*», since it explains what a pattern
        // may hold. A control character is named by its code point, U+0001.
        QTest::newRow("nothing") << "" << "Образец пуст";
        QTest::newRow("a digit") << "К1Т" << "цифра «1»";
        QTest::newRow("a space") << "К Т" << "пробел";
        QTest::newRow("a tab") << "К\tТ" << "пробельный знак";
        QTest::newRow("a hyphen") << "КТО-ТО" << "«-»";
        QTest::newRow("a control character") << QString("К") + QChar(1) << "U+0001";
    }
    void badPatternsAreRefusedWithAMessage()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, message);
        try {
            WordPattern::parse(pattern);
            QFAIL("the pattern was taken");
        } catch (const GrivloError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("«*»")), "the message says what a pattern is");
        }
    }

    void patternsMatch_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("fits");
        // "?" and "." each stand for exactly one letter and "*" for any number of letters, none
        // included. Runs between stars must be found in order and must not overlap: "*АБ*БА" fails
        // on "АБА" because АБ and the closing БА would share the Б. Е in a pattern matches Ё, but
        // not the other way round, and 40 "?" match only 40-letter words.
        QTest::newRow("letters, any case") << "кОт" << "КОТ" << true;
        QTest::newRow("? is one letter") << "К?Т" << "КИТ" << true;
        QTest::newRow(". is one letter") << "К.Т" << "КИТ" << true;
        QTest::newRow("? is not none") << "К?Т" << "КТ" << false;
        QTest::newRow("? is not two") << "К?Т" << "КЛЮТ" << false;
        QTest::newRow("* is none") << "КО*Т" << "КОТ" << true;
        QTest::newRow("* is many") << "К*Т" << "КАБИНЕТ" << true;
        QTest::newRow("* at both ends") << "*БИН*" << "КАБИНЕТ" << true;
        QTest::newRow("only *") << "*" << "Я" << true;
        QTest::newRow("** is *") << "К**Т" << "КТ" << true;
        QTest::newRow("runs between stars in order") << "*А*Б*" << "БАБА" << true;
        QTest::newRow("runs between stars, wrong order") << "*Б*Б*А*" << "БАБ" << false;
        QTest::newRow("a run may not overlap the tail") << "*АБ*БА" << "АБА" << false;
        QTest::newRow("Е finds Ё") << "Е?КА" << "ЁЛКА" << true;
        QTest::newRow("е finds Ё") << "*ж" << "ЁЖ" << true;
        QTest::newRow("Ё does not find Е") << "ЁЛКА" << "ЕЛКА" << false;
        QTest::newRow("40 ?") << QString(40, u'?') << QString(40, u'А') << true;
        QTest::newRow("40 ?, 39 letters") << QString(40, u'?') << QString(39, u'А') << false;
        QTest::newRow("Latin letters") << "c?t" << "CAT" << true;
        // И followed by a combining breve counts as one letter, Й. So that pattern plus one "?" is
        // two letters and misses the three-letter ЙОД, while with two "?" it fits.
        QTest::newRow("Й as И and a breve") << QString::fromUtf8("И\xCC\x86?") << "ЙОД" << false;
        QTest::newRow("Й as И and a breve, 3") << QString::fromUtf8("И\xCC\x86??") << "ЙОД" << true;
    }
    void patternsMatch()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, word);
        QFETCH(bool, fits);
        QCOMPARE(WordPattern::parse(pattern).matches(word), fits);
        // The index finds the same.
        const SortedWords list = SortedWords::fromWords({word});
        const WordIndex index(list);
        QCOMPARE(index.find(WordPattern::parse(pattern)).size(), size_t(fits ? 1 : 0));
    }

    void wordsAreInRussianOrderWithYoAsYe()
    {
        // Twelve words with ЁЖ twice come back as eleven, because duplicates go. Ё sorts as Е, and
        // only on a tie does Е come before Ё (ЕЖ before ЁЖ, ЕЛКА before ЁЛКА). The Latin ZEBRA
        // comes after the Cyrillic words.
        const SortedWords list
            = SortedWords::fromWords({"ЖАБА", "ЁЖ", "ЕДОК", "ЯК", "ЁЛКА", "ЕЛКА", "АБВ", "ZEBRA", "ЕЛЬ", "ЁЖ", "ЕЖ", "А"});
        QCOMPARE(words(list),
                 QStringList({"А", "АБВ", "ЕДОК", "ЕЖ", "ЁЖ", "ЕЛКА", "ЁЛКА", "ЕЛЬ", "ЖАБА", "ЯК", "ZEBRA"}));
        // before is a strict order: it is false for equal words, so a chain of before proves the
        // words are distinct.
        QVERIFY(SortedWords::before(u"ЕЖ", u"ЁЖ"));
        QVERIFY(!SortedWords::before(u"ЁЖ", u"ЕЖ"));
        QVERIFY(!SortedWords::before(u"ЁЖ", u"ЁЖ"));
        // text() and fromText round-trip. Text with an empty line inside, or with no final
        // newline, gives an empty list.
        QCOMPARE(SortedWords::fromText(list.text()).text(), list.text());
        QVERIFY(SortedWords::fromText(QStringLiteral("КОТ\n\nКИТ\n")).isEmpty());
        QVERIFY(SortedWords::fromText(QStringLiteral("КОТ")).isEmpty());
    }

    void nounsArePickedByTheirFlags()
    {
        // Only the stems whose flags mark them as nouns remain, exactly as listed in FixtureNouns.
        QCOMPARE(words(SortedWords::fromWords(Dictionary::nounStems(dic(FixtureDic)))), FixtureNouns);
    }

    void crlfAndMorphologyAreRead()
    {
        // Every line ends in CR LF, and "кот/K" carries a tab and a morphology field after its
        // flags. Neither ends up in the word, and читать is still left out.
        const QByteArray bytes = "3\r\nкот/K\tpo:noun\r\nчитать/L\r\nдом/N\r\n";
        QCOMPARE(words(SortedWords::fromWords(Dictionary::nounStems(bytes))), QStringList({"ДОМ", "КОТ"}));
    }

    void damagedDictionaryIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray whole = dic(FixtureDic);
        // Each row damages the fixture in one way. "cut short" keeps whole lines up to the first
        // newline past the middle, so fewer stems follow than the count promises. "cut in a
        // letter" keeps one byte past the start of "ёлка", splitting its two-byte first letter.
        // "no count" drops the first line.
        QTest::newRow("cut short") << whole.left(whole.indexOf('\n', whole.size() / 2) + 1) << "обрывается";
        QTest::newRow("cut in a letter") << whole.left(whole.indexOf("ёлка") + 1) << "UTF-8";
        QTest::newRow("bytes not UTF-8") << QByteArray(whole).replace("кит", "\xEA\xE8\xF2") << "UTF-8";
        QTest::newRow("a surrogate in UTF-8") << QByteArray(whole).replace("кит", "\xED\xA0\x80") << "UTF-8";
        QTest::newRow("no count") << whole.mid(whole.indexOf('\n') + 1) << "числа слов";
        QTest::newRow("empty") << QByteArray() << "числа слов";
    }
    void damagedDictionaryIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            Dictionary::nounStems(bytes);
            QFAIL("the damaged dictionary was read");
        } catch (const GrivloError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }

        // The book says so once, and the own words still answer.
        Folder folder;
        writeBytes(folder.file("ru_RU.dic"), bytes);
        writeBytes(folder.file("own.txt"), "кот\nрысь\n");
        // WordBook is given the dictionary path, the own list's path and the cache folder, in that
        // order. With damaged bytes it gives a single note and answers from own.txt alone.
        const WordBook book({folder.file("ru_RU.dic"), folder.file("own.txt"), folder.file("cache")});
        QCOMPARE(book.notes().size(), 1);
        QVERIFY2(book.notes()[0].contains(QStringLiteral("повреждён")), qPrintable(book.notes()[0]));
        QVERIFY(book.notes()[0].contains(QStringLiteral("только в вашем списке СЛОВАРЬ.txt")));
        QCOMPARE(book.find(WordPattern::parse("*")), QStringList({"КОТ", "РЫСЬ"}));
        QVERIFY(!QFile::exists(folder.file("cache/dictionary-nouns.bin")));
    }

    void withoutTheDictionaryOwnWordsAnswer()
    {
        Folder folder;
        writeBytes(folder.file("own.txt"), "рысь\n");
        // The dictionary path points into a folder that does not exist, and the cache path is
        // empty.
        const WordBook book({folder.file("no/ru_RU.dic"), folder.file("own.txt"), QString()});
        QCOMPARE(book.notes().size(), 1);
#ifdef Q_OS_WIN
        // The dictionary comes with the program there.
        QVERIFY2(book.notes()[0].contains(QStringLiteral("установите Grivlo заново")), qPrintable(book.notes()[0]));
#else
        QVERIFY(book.notes()[0].contains(QStringLiteral("hunspell-ru")));
        QVERIFY(book.notes()[0].contains(QStringLiteral("apt install hunspell-ru")));
#endif
        QCOMPARE(book.find(WordPattern::parse("р??ь")), QStringList({"РЫСЬ"}));
    }

    void ownListIsReadInEveryForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("ёрш\nКот\n  чудо-юдо \n\nзаря\nЁЖ\nwiki\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8, BOM, CR LF") << "\xEF\xBB\xBF" + QString(text).replace("\n", "\r\n").toUtf8();
        QTest::newRow("Windows-1251, CR LF") << AnsiCodec::encode(QString(text).replace("\n", "\r\n"));
        // WriteBom puts the UTF-16 little-endian byte-order mark before the text.
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 with its BOM") << QByteArray(utf16.encode(text));
    }
    void ownListIsReadInEveryForm()
    {
        QFETCH(QByteArray, bytes);
        const OwnWords::List list = OwnWords::read(bytes);
        QCOMPARE(QStringList(list.words.begin(), list.words.end()),
                 QStringList({"ЁРШ", "КОТ", "ЗАРЯ", "ЁЖ", "WIKI"}));
        QVERIFY2(list.problem.contains(QStringLiteral("3 («чудо-юдо»)")), qPrintable(list.problem));
    }

    void ownListIsFoundInAnyLetterCase()
    {
        Folder folder;
        // With no list in the folder, pathIn gives an empty path. Once "словарь.TXT" exists it is
        // found despite its letter case, and both paths go through asTheFileSystemSees before
        // comparing. Loading an empty path gives no words.
        QCOMPARE(OwnWords::pathIn(folder.dir.path()), QString());
        writeBytes(folder.file("словарь.TXT"), "кот\n");
        QCOMPARE(asTheFileSystemSees(OwnWords::pathIn(folder.dir.path())),
                 asTheFileSystemSees(folder.file("словарь.TXT")));
        QCOMPARE(OwnWords::load(QString()).words.size(), size_t(0));
    }

    void ownWordsAndDictionaryMergeEachWordOnce()
    {
        Folder folder;
        writeBytes(folder.file("ru_RU.dic"), dic(FixtureDic));
        // The own list repeats кот and adds КУТ and кофе. Each word is listed once even where the
        // dictionary also has it (КИТ, КОТ), and кофе, which the dictionary's nouns leave out, is
        // found through the own list.
        writeBytes(folder.file("own.txt"), "\xEF\xBB\xBFкит\r\nкот\r\nКУТ\r\nкот\r\nёлка\r\nкофе\r\n");
        const WordBook book({folder.file("ru_RU.dic"), folder.file("own.txt"), QString()});
        QCOMPARE(book.notes(), QStringList());
        // The indexed and the plain search must give the same answers. Forty "?" ask for 40-letter
        // words, and there are none.
        for (const bool indexed : {false, true}) {
            QCOMPARE(book.find(WordPattern::parse("к?т"), indexed), QStringList({"КАТ", "КИТ", "КОТ", "КУТ"}));
            QCOMPARE(book.find(WordPattern::parse("е?ка"), indexed), QStringList({"ЕЛКА", "ЁЛКА"}));
            QCOMPARE(book.find(WordPattern::parse("Ё*"), indexed), QStringList({"ЁЖ", "ЁЛКА"}));
            QCOMPARE(book.find(WordPattern::parse("*Ф*"), indexed), QStringList({"КОФЕ"}));
            QCOMPARE(book.find(WordPattern::parse(QString(40, u'?')), indexed), QStringList());
        }
    }

    // The index answers as a plain scan with a regular expression does, on
    // many patterns over a list of many words.
    void indexAnswersAsARegexScan()
    {
        // The fixed seed keeps the 3000 words and 2000 patterns the same on every run, so a
        // failure can be repeated. Words are 1 to 9 letters drawn from eight letters. Patterns are
        // 1 to 7 symbols, where "?" is twice as likely as "*" or any single letter.
        std::mt19937 random(27);
        const QString alphabet = QStringLiteral("АБВЕЁКОТ");
        std::vector<QString> many;
        for (int i = 0; i < 3000; ++i) {
            QString word;
            const int length = 1 + int(random() % 9);
            for (int j = 0; j < length; ++j)
                word += alphabet[int(random() % alphabet.size())];
            many.push_back(word);
        }
        const SortedWords list = SortedWords::fromWords(many);
        const WordIndex index(list);
        const QString symbols = QStringLiteral("АБЕЁКО??*");
        for (int p = 0; p < 2000; ++p) {
            QString text;
            const int length = 1 + int(random() % 7);
            for (int j = 0; j < length; ++j)
                text += symbols[int(random() % symbols.size())];
            // patternAsRegex is the reference. Every list word it matches, in list order, is what
            // both the index and the plain scan must return.
            const QRegularExpression regex = patternAsRegex(text);
            QStringList expected;
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (regex.match(list.at(i)).hasMatch())
                    expected << list.at(i).toString();
            }
            const WordPattern pattern = WordPattern::parse(text);
            QCOMPARE(wordsAt(list, index.find(pattern)), expected);
            QCOMPARE(wordsAt(list, list.scan(pattern)), expected);
        }
    }

    void cacheIsUsedOnlyForTheSameDictionary()
    {
        Folder folder;
        const QString dicPath = folder.file("ru_RU.dic");
        const QString cache = folder.file("cache");
        writeBytes(dicPath, dic({"кот/K", "кит/K"}));
        // The first book reads the dictionary and leaves dictionary-nouns.bin in the cache folder.
        QCOMPARE(WordBook({dicPath, {}, cache}).find(WordPattern::parse("*")), QStringList({"КИТ", "КОТ"}));
        const QString cacheFile = cache + QStringLiteral("/dictionary-nouns.bin");
        QVERIFY(QFile::exists(cacheFile));

        // Same size and time of change: the kept list answers (which is
        // what makes it fast), so the file on disk is not read.
        const QDateTime changed = QFileInfo(dicPath).lastModified();
        // "кат" has as many bytes as "кит", so once the old modification time is restored the file
        // looks unchanged by size and time. The answer therefore still holds КИТ.
        writeBytes(dicPath, dic({"кот/K", "кат/K"}));
        {
            QFile file(dicPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
        }
        QCOMPARE(WordBook({dicPath, {}, cache}).find(WordPattern::parse("*")), QStringList({"КИТ", "КОТ"}));

        // A damaged cache is read from the dictionary again and rewritten.
        QByteArray kept = readBytes(cacheFile);
        // One byte near the end is changed, so the cache is refused and the current КАТ appears.
        // The next book then reads the same answer from the rewritten file.
        kept[kept.size() - 4] = 'X';
        writeBytes(cacheFile, kept);
        QCOMPARE(WordBook({dicPath, {}, cache}).find(WordPattern::parse("*")), QStringList({"КАТ", "КОТ"}));
        QVERIFY(readBytes(cacheFile) != kept);
        QCOMPARE(WordBook({dicPath, {}, cache}).find(WordPattern::parse("*")), QStringList({"КАТ", "КОТ"}));

        // A cache cut short, or of another dictionary's time: the same.
        writeBytes(cacheFile, readBytes(cacheFile).left(60));
        QCOMPARE(WordBook({dicPath, {}, cache}).find(WordPattern::parse("к*")), QStringList({"КАТ", "КОТ"}));
        // Three stems change the dictionary's size, so the list kept for the two-stem file no
        // longer applies.
        writeBytes(dicPath, dic({"кот/K", "кет/K", "кут/K"}));
        QCOMPARE(WordBook({dicPath, {}, cache}).find(WordPattern::parse("к*")), QStringList({"КЕТ", "КОТ", "КУТ"}));

        // A cache that cannot be written (a file where its folder would
        // be) costs nothing but the time.
        writeBytes(folder.file("blocked"), "");
        // The cache path names an existing empty file, so no cache folder can be made there. The
        // three words starting with К still come from the dictionary.
        QCOMPARE(WordBook({dicPath, {}, folder.file("blocked")}).find(WordPattern::parse("к*")).size(), 3);
    }

    // A grid of 4 columns and 3 rows, numbered down each column; cells 5
    // and 6 are gone (the base was made):
    //   0  3  .  9
    //   1  4  7 10
    //   2  .  8 11
    void runsGoAcrossAndDownToAGap_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QList<qint32>>("run");
        QTest::newRow("across, full row") << 4 << false << QList<qint32>{1, 4, 7, 10};
        QTest::newRow("across, to a gap") << 0 << false << QList<qint32>{0, 3};
        QTest::newRow("across, after a gap") << 9 << false << QList<qint32>{9};
        QTest::newRow("across, from the right end") << 11 << false << QList<qint32>{8, 11};
        QTest::newRow("down, full column") << 10 << true << QList<qint32>{9, 10, 11};
        QTest::newRow("down, to a gap") << 3 << true << QList<qint32>{3, 4};
        QTest::newRow("a gone cell") << 5 << true << QList<qint32>{};
        QTest::newRow("no such cell") << 12 << false << QList<qint32>{};
    }
    void runsGoAcrossAndDownToAGap()
    {
        QFETCH(int, cell);
        QFETCH(bool, down);
        QFETCH(QList<qint32>, run);
        // Cells 5 and 6 are the gaps drawn above. For example, across from cell 11: row 2 is cells
        // 2, 5, 8 and 11, and the run stops at gap 5, leaving 8 and 11. Cell 12 lies past the
        // twelve cells, so, like a gone cell, it gives an empty run.
        const auto exists = [](qint32 c) { return c != 5 && c != 6; };
        const std::vector<qint32> cells
            = WordSlot::run(4, 3, cell, down ? WordSlot::Direction::Down : WordSlot::Direction::Across, exists);
        QCOMPARE(QList<qint32>(cells.begin(), cells.end()), run);
    }

    void wordsAreWrittenOnlyWhereTheyFit()
    {
        const std::vector<qint32> cells = {1, 4, 7, 10};
        // patternOf turns each empty cell into "?" and upper-cases the letters.
        QCOMPARE(WordSlot::patternOf({"", "о", "", "Ё"}), QStringLiteral("?О?Ё"));
        // Empty cells take letters; cells with the same letter keep theirs
        // (in any case, Е taking Ё).
        QCOMPARE(WordSlot::placement({"", "о", "", "е"}, cells, 3, "боБё"), std::vector<QString>({"Б", "", "Б", ""}));
        QCOMPARE(WordSlot::placement({"", "", "", ""}, cells, 3, "кот"), std::vector<QString>({"К", "О", "Т", ""}));
        const auto refused = [&](const QStringList& letters, const QString& word) {
            try {
                WordSlot::placement(letters, cells, 3, word);
            } catch (const GrivloError& error) {
                return error.message();
            }
            return QString();
        };
        // The clash is at the run's second cell, cell 4, named column 2, row 2, since cell numbers
        // run down columns of 3 rows. A word longer than the run is refused by its length before
        // any cell is compared.
        QCOMPARE(refused({"", "а", "", ""}, "кот"),
                 QStringLiteral("Слово КОТ не вписано: в клетке (столбец 2, ряд 2) стоит «а», а у слова там «О»"));
        QCOMPARE(refused({"", "", "", ""}, "котик"),
                 QStringLiteral("Слово КОТИК не вписано: в нём букв 5, а клеток в ряду 4"));
    }

    // hunspell-ru as Debian ships it (scripts/install-deps installs it), and
    // as the Windows program ships it beside itself.
    void realDictionaryHasNounsOnly()
    {
        QFile file(Dictionary::systemPath());
        // The test fails rather than skips when the installed dictionary cannot be opened.
        if (!file.open(QIODevice::ReadOnly))
            QFAIL("hunspell-ru is not installed: run scripts/install-deps");
        const SortedWords list = SortedWords::fromWords(Dictionary::nounStems(file.readAll()));
        // The noun count must fall between 40000 and 50000, and the failure message shows the
        // count found.
        QVERIFY2(list.size() > 40000 && list.size() < 50000, qPrintable(QString::number(list.size())));
        const WordIndex index(list);
        // has asks the index with the word itself as the pattern, so it is true when that word is
        // among the nouns; an Е in the word would also accept Ё.
        auto has = [&](const QString& word) { return !index.find(WordPattern::parse(word)).empty(); };
        for (const QString noun : {"КОТ", "ДОМ", "СТОЛ", "ЁЛКА", "ЗАРЯ", "МЫШЬ", "ТЕТРАДЬ", "ЧЕРНИЛА", "ШИНЕЛЬ",
                                   "ЧТЕНИЕ", "ЗВЕРОБОЙ"})
            QVERIFY2(has(noun), qPrintable(noun));
        // Verbs, adjectives, a comparative, a possessive, a case form, an adverb, an adjective
        // from a place name, a surname and an abbreviation must all be absent.
        for (const QString other : {"ЧИТАТЬ", "БЕЖАТЬ", "КРАСНЫЙ", "ХОРОШИЙ", "СИНИЙ", "ЧЕРНЕЕ", "ЛИСИЙ", "ЛАПШОЙ",
                                    "БЫСТРО", "ЧИТИНСКИЙ", "ЧЕХОВ", "ЧП"})
            QVERIFY2(!has(other), qPrintable(other));
        QCOMPARE(wordsAt(list, index.find(WordPattern::parse("к?т"))), QStringList({"КАТ", "КИТ", "КОТ"}));
        // Ordered with Ё as Е, each word once.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY(SortedWords::before(list.at(i - 1), list.at(i)));
    }
};

QTEST_GUILESS_MAIN(TestWords)
#include "test_words.moc"
