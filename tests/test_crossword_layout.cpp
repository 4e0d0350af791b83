// The one layout of a crossword that every view reads: its cells, the words
// through them and starting in them, reading order, clue lines and runs.
#include "CrosswordLayout.h"
#include "IpuzFixtures.h"
#include "TestSupport.h"

#include <QTest>

#include <algorithm>

namespace {

Crossword grid(qint32 countX, qint32 countY, const QStringList& entries)
{
    Crossword c;
    c.countX = countX;
    c.countY = countY;
    c.words = wordsFromEntries(entries);
    return c;
}

template <typename List> QString joined(const List& values)
{
    QStringList texts;
    for (const qint32 value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(','));
}

// "tag letter words starts", as a table row shows a cell.
QString describe(const CrosswordLayout::Cell& cell)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::number(cell.tag), cell.letter.isNull() ? QStringLiteral("_") : QString(cell.letter),
             joined(cell.words), joined(cell.starts));
}

QString runs(const CrosswordLayout& layout)
{
    QString text;
    for (const CrosswordLayout::Word& word : layout.words()) {
        switch (word.run) {
        case CrosswordLayout::Run::Across:
            text += QLatin1Char('A');
            break;
        case CrosswordLayout::Run::Down:
            text += QLatin1Char('D');
            break;
        case CrosswordLayout::Run::None:
            text += QLatin1Char('-');
            break;
        }
    }
    return text;
}

} // namespace

class TestCrosswordLayout : public QObject
{
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<int>("countX");
        QTest::addColumn<int>("countY");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("cells"); // in number order
        QTest::addColumn<QList<int>>("reading"); // tags, row after row

        // 5 x 4, cell = column * 4 + row: ДОМ across and ДУБ down from 0.
        QTest::newRow("an across and a down word start in one cell")
            << 5 << 4 << QStringList{"0 4 8=ДОМ", "0 1 2=ДУБ"}
            << QStringList{"0 Д 0,1 0,1", "1 У 1 ", "2 Б 1 ", "4 О 0 ", "8 М 0 "} << QList<int>{0, 4, 8, 1, 2};
        // Cell 4 (column 1, row 1 of a 3 x 3) lies in three words; two
        // words start in cell 1, one of them the later.
        QTest::newRow("a cell in three words")
            << 3 << 3 << QStringList{"1 4 7=ОКО", "3 4 5=ТКТ", "1 4=ОК", "0 4 8=АКЯ"}
            << QStringList{"0 А 3 3", "1 О 0,2 0,2", "3 Т 1 1", "4 К 0,1,2,3 ", "5 Т 1 ", "7 О 0 ", "8 Я 3 "}
            << QList<int>{0, 3, 1, 4, 7, 5, 8};
        // A word bent at a corner and one backwards over the same cells:
        // where the letters disagree, the later word's stands.
        QTest::newRow("bent words") << 3 << 3 << QStringList{"0 3 6 7 8=ЛЕСОК", "8 7 6 3 0=КОСЕЛ"}
                                    << QStringList{"0 Л 0,1 0", "3 Е 0,1 ", "6 С 0,1 ", "7 О 0,1 ", "8 К 0,1 1"}
                                    << QList<int>{0, 3, 6, 7, 8};
        QTest::newRow("one-cell words")
            << 2 << 2 << QStringList{"3=Я", "0=А", "0=О"} << QStringList{"0 О 1,2 1,2", "3 Я 0 0"} << QList<int>{0, 3};
        // A word that lists a cell twice is one word through it; an answer
        // shorter than its cells leaves the rest without a letter; a word
        // without cells starts nowhere.
        QTest::newRow("a cell twice, a short answer, no cells")
            << 2 << 2 << QStringList{"0 2 0=АБ", "=", "3 1=Я"} << QStringList{"0 А 0 0", "1 _ 2 ", "2 Б 0 ", "3 Я 2 2"}
            << QList<int>{0, 2, 1, 3};
        QTest::newRow("no words") << 3 << 3 << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("cells off the grid left out")
            << 2 << 1 << QStringList{"0 1 7=КОТ", "-1=Ь"} << QStringList{"0 К 0 0", "1 О 0 "} << QList<int>{0, 1};
    }

    void cells()
    {
        QFETCH(int, countX);
        QFETCH(int, countY);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, reading);
        const CrosswordLayout layout(grid(countX, countY, entries));

        QStringList described;
        for (const CrosswordLayout::Cell& cell : layout.cells()) {
            described << describe(cell);
            QCOMPARE(cell.column, cell.tag / countY);
            QCOMPARE(cell.row, cell.tag % countY);
            QCOMPARE(layout.cell(cell.tag), &cell);
        }
        QCOMPARE(described, cells);

        QList<int> order;
        for (const qint32 index : layout.readingOrder())
            order << layout.cells().at(size_t(index)).tag;
        QCOMPARE(order, reading);

        // A cell that no word holds, or none at all, is not in use.
        for (qint32 tag = -1; tag <= countX * countY; ++tag) {
            const bool used = std::any_of(cells.begin(), cells.end(), [tag](const QString& cell) {
                return cell.section(QLatin1Char(' '), 0, 0).toInt() == tag;
            });
            QCOMPARE(layout.cell(tag) != nullptr, used);
        }
    }

    void runs_data()
    {
        QTest::addColumn<int>("countX");
        QTest::addColumn<int>("countY");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("runs"); // A across, D down, - neither
        QTest::addColumn<bool>("straight");
        QTest::addColumn<QList<int>>("standard"); // the number a reader gives each word

        // 5 x 4: ДОМ across and ДУБ down from one cell (1), МАРТ down (2),
        // БЕРЕГ across (3), in reading order of their first cells.
        QTest::newRow("straight across and down, a start shared")
            << 5 << 4 << QStringList{"0 4 8=ДОМ", "0 1 2=ДУБ", "8 9 10 11=МАРТ", "2 6 10 14 18=БЕРЕГ"} << "ADDA"
            << true << QList<int>{1, 1, 2, 3};
        // Words in file order far from reading order: numbers follow the grid.
        QTest::newRow("file order against reading order")
            << 5 << 4 << QStringList{"2 6 10 14 18=БЕРЕГ", "8 9 10 11=МАРТ", "0 1 2=ДУБ", "0 4 8=ДОМ"} << "ADDA"
            << true << QList<int>{3, 2, 1, 1};
        // Cells 3 and 4 of a 2-column, 4-row grid follow in number, yet 3 is
        // the bottom of the first column and 4 the top of the second.
        QTest::newRow("down does not wrap into the next column")
            << 2 << 4 << QStringList{"2 3 4 5=ЛОСЬ"} << "-" << false << QList<int>{};
        QTest::newRow("bent, backwards and one-cell words")
            << 3 << 3 << QStringList{"0 3 6 7 8=ЛЕСОК", "8 7 6=КОС", "2 1 0=ЯРЛ", "4=Ы"} << "----" << false
            << QList<int>{};
        // The reader would take ДО on to the М after it.
        QTest::newRow("a word shorter than its run")
            << 5 << 4 << QStringList{"0 4=ДО", "0 1 2=ДУБ", "8 9 10 11=МАРТ", "2 6 10 14 18=БЕРЕГ"} << "ADDA" << false
            << QList<int>{};
        QTest::newRow("two across words from one cell")
            << 3 << 1 << QStringList{"0 1 2=ДОМ", "0 1 2=ДЫМ"} << "AA" << false << QList<int>{};
        // Two across words side by side make down runs of two that no word
        // holds: a reader numbers them all the same.
        QTest::newRow("runs that are no word are numbered too")
            << 2 << 2 << QStringList{"0 2=ДА", "1 3=ОН"} << "AA" << true << QList<int>{1, 3};
        QTest::newRow("no words") << 3 << 3 << QStringList{} << "" << false << QList<int>{};
    }

    void runs()
    {
        QFETCH(int, countX);
        QFETCH(int, countY);
        QFETCH(QStringList, entries);
        QFETCH(QString, runs);
        QFETCH(bool, straight);
        QFETCH(QList<int>, standard);
        const CrosswordLayout layout(grid(countX, countY, entries));
        QCOMPARE(::runs(layout), runs);
        QCOMPARE(layout.straight(), straight);
        if (!straight)
            return;
        QList<int> numbers;
        for (qsizetype i = 0; i < qsizetype(layout.words().size()); ++i)
            numbers << layout.standardNumber(i);
        QCOMPARE(numbers, standard);
    }

    void linesAndCaptions()
    {
        Crossword c = houseByTheRiver();
        c.words[1].Help.clear();
        for (int i = 0; i < 8; ++i)
            c.words.append(makeWord(QStringLiteral("Я"), {19}, QStringLiteral(" два  пробела ")));
        const CrosswordLayout layout(c);
        QCOMPARE(layout.words().size(), size_t(12));
        QCOMPARE(layout.words()[0].clueLine, QStringLiteral("1) Жилище"));
        QCOMPARE(layout.words()[1].clueLine, QStringLiteral("2) ")); // an empty clue keeps its line
        QCOMPARE(layout.words()[11].clueLine, QStringLiteral("12)  два  пробела "));
        QCOMPARE(layout.words()[0].prefixLength, 3);
        QCOMPARE(layout.words()[11].prefixLength, 4);
        QCOMPARE(layout.line(3, c.words[3].Word), QStringLiteral("4) БЕРЕГ"));
        QCOMPARE(CrosswordLayout::startCaption(*layout.cell(0)), QStringLiteral("1,2"));
        QCOMPARE(CrosswordLayout::startCaption(*layout.cell(19)), QStringLiteral("5,6,7,8,9,10,11,12"));
        QCOMPARE(CrosswordLayout::startCaption(*layout.cell(4)), QString());
        QCOMPARE(layout.minColumn(), 0);
        QCOMPARE(layout.maxColumn(), 4);
        QCOMPARE(layout.minRow(), 0);
        QCOMPARE(layout.maxRow(), 3);
    }
};

QTEST_APPLESS_MAIN(TestCrosswordLayout)
#include "test_crossword_layout.moc"
