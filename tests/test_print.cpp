// The pages planned for a crossword, without a printer: what stays readable
// and usable with a pencil, what goes on one page, where nothing may
// overlap, and what a grid too large for a page becomes.
#include "CrosswordPages.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTest>

namespace {

CW line(qint32 countY, int length, qint32 column, qint32 row, bool down, const QString& clue)
{
    CW w;
    for (int i = 0; i < length; ++i) {
        w.Cells << XY{(column + (down ? 0 : i)) * countY + row + (down ? i : 0)};
        w.Word += QChar(u'Ж');
    }
    w.l = length;
    w.Help = clue;
    return w;
}

// A grid of `columns` × `rows` with a word along its top row and one down
// its left column, and `words` words in all.
Crossword crossword(int columns, int rows, int words, int clueWords)
{
    Crossword c;
    c.title = QStringLiteral("Проверка раскладки");
    c.countX = columns;
    c.countY = rows;
    const QString clue = QStringList(clueWords, QStringLiteral("слово")).join(QLatin1Char(' '));
    c.words << line(rows, columns, 0, 0, false, clue) << line(rows, rows, 0, 0, true, clue);
    for (int i = 2; i < words; ++i)
        c.words << line(rows, 1, i % columns, (i / columns) % rows, false, clue);
    return c;
}

struct Device
{
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    Device(const QPageSize& size, QPageLayout::Orientation orientation)
    {
        writer.setPageSize(size);
        writer.setPageOrientation(orientation);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }
    double mm() const { return writer.logicalDpiX() / 25.4; }
    QRectF area() const { return QRectF(0, 0, writer.width(), writer.height()); }
};

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void pagesKeepToTheirRules_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("clueWords");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pages"); // of the puzzle; -1: more than one
        QTest::addColumn<bool>("split"); // the grid in pieces

        QTest::newRow("a class's crossword") << 15 << 15 << 40 << 6 << false << 1 << false;
        QTest::newRow("the same, landscape") << 15 << 15 << 40 << 6 << true << 1 << false;
        QTest::newRow("one word") << 3 << 1 << 1 << 2 << false << 1 << false;
        QTest::newRow("wide and flat") << 29 << 3 << 20 << 4 << false << 1 << false;
        QTest::newRow("many long clues") << 12 << 12 << 200 << 25 << false << -1 << false;
        QTest::newRow("too wide for a page") << 60 << 10 << 30 << 3 << false << -1 << true;
        QTest::newRow("too tall for a page") << 10 << 80 << 30 << 3 << false << -1 << true;
        QTest::newRow("the largest") << 200 << 200 << 2000 << 6 << false << -1 << true;
    }

    void pagesKeepToTheirRules()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, words);
        QFETCH(int, clueWords);
        QFETCH(bool, landscape);
        QFETCH(int, pages);
        QFETCH(bool, split);
        const Crossword c = crossword(columns, rows, words, clueWords);
        Device device(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        const CrosswordPages::Plan plan = CrosswordPages::plan(c, false, device.writer);

        if (pages > 0)
            QCOMPARE(plan.pages.size(), pages);
        else
            QVERIFY(plan.pages.size() > 1);
        QVERIFY2(plan.cellMm >= CrosswordPages::SmallestCellMm && plan.cellMm <= CrosswordPages::LargestCellMm,
                 qPrintable(QString::number(plan.cellMm)));

        const QRectF area = device.area().adjusted(-0.5, -0.5, 0.5, 0.5);
        QStringList listed;
        qint64 cellsShown = 0;
        for (const CrosswordPages::Page& page : plan.pages) {
            QVERIFY(!page.answers);
            QCOMPARE(page.heading, c.title);
            QVERIFY(page.grid.size() <= 1);
            QList<QRectF> taken;
            for (const CrosswordPages::TextLine& heading : page.headingLines)
                taken << heading.box;
            for (const CrosswordPages::GridPiece& piece : page.grid) {
                QVERIFY(area.contains(piece.bounds()));
                QCOMPARE(piece.edgeNumbers, split);
                QVERIFY(std::abs(piece.cell / device.mm() - plan.cellMm) < 1e-6);
                cellsShown += qint64(piece.columns) * piece.rows;
                taken << piece.bounds();
            }
            for (const CrosswordPages::TextLine& text : page.lines) {
                QVERIFY2(area.contains(text.box), qPrintable(text.text));
                for (const QRectF& other : taken) // nothing drawn over anything else
                    QVERIFY2(!other.intersects(text.box.adjusted(0.5, 0.5, -0.5, -0.5)), qPrintable(text.text));
                taken << text.box;
                listed << text.text;
            }
        }
        // Every cell of the block that holds the words, shown once.
        QCOMPARE(cellsShown, qint64(columns) * rows);
        // The list whole and in order, each clue's lines joined again.
        const QString joined = listed.join(QLatin1Char(' '));
        qsizetype from = 0;
        for (const QString& clue : CrosswordPages::clueLines(c)) {
            const qsizetype at = joined.indexOf(clue, from);
            QVERIFY2(at >= 0, qPrintable(clue));
            from = at + clue.size();
        }
        // The first page holds the grid (or its first piece) and the list
        // starts there unless the grid was split.
        QCOMPARE(plan.pages.first().grid.size(), 1);
        QCOMPARE(plan.pages.first().lines.isEmpty(), split);
    }

    // A clue longer than a column goes on in the next column or page, and a
    // title of hundreds of words takes a few lines on the first page and one
    // on the others: every clue is on paper whole, once.
    void nothingIsLeftOffThePaper_data()
    {
        QTest::addColumn<int>("titleWords");
        QTest::addColumn<int>("longClueWords"); // of word 3; 0: none
        QTest::addColumn<bool>("answers");
        QTest::newRow("a pasted paragraph for a clue") << 0 << 1500 << false;
        QTest::newRow("a clue longer than a page") << 0 << 6000 << false;
        QTest::newRow("a title of hundreds of words") << 800 << 0 << true;
        QTest::newRow("both") << 800 << 3000 << true;
    }

    void nothingIsLeftOffThePaper()
    {
        QFETCH(int, titleWords);
        QFETCH(int, longClueWords);
        QFETCH(bool, answers);
        Crossword c = crossword(15, 15, 40, 6);
        if (titleWords > 0) {
            QStringList words;
            for (int i = 0; i < titleWords; ++i)
                words << QStringLiteral("заголовок%1").arg(i);
            c.title = words.join(QLatin1Char(' '));
        }
        if (longClueWords > 0) {
            QStringList words;
            for (int i = 0; i < longClueWords; ++i)
                words << QStringLiteral("загадка%1").arg(i);
            c.words[3].Help = words.join(QLatin1Char(' '));
        }
        Device device(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        const CrosswordPages::Plan plan = CrosswordPages::plan(c, answers, device.writer);
        QVERIFY2(plan.pages.size() < 40, qPrintable(QString::number(plan.pages.size())));
        QVERIFY(plan.cellMm >= CrosswordPages::SmallestCellMm);

        const QRectF area = device.area().adjusted(-0.5, -0.5, 0.5, 0.5);
        QStringList listed;
        for (qsizetype i = 0; i < plan.pages.size(); ++i) {
            const CrosswordPages::Page& page = plan.pages[i];
            // The puzzle's first page and the key's have the longer heading.
            const bool firstOfPart = i == 0 || page.answers != plan.pages[i - 1].answers;
            QVERIFY(!page.headingLines.isEmpty());
            QVERIFY(page.headingLines.size() <= (firstOfPart ? 3 : 1));
            if (titleWords > 0 && page.headingLines.size() > 0) {
                QVERIFY(page.headingLines.last().text.contains(QChar(0x2026)));
                if (page.answers)
                    QVERIFY(page.headingLines.last().text.endsWith(QStringLiteral(" — Ответы")));
            }
            QList<QRectF> taken;
            for (const CrosswordPages::TextLine& heading : page.headingLines) {
                QVERIFY2(area.contains(heading.box), qPrintable(heading.text));
                taken << heading.box;
            }
            for (const CrosswordPages::GridPiece& piece : page.grid) {
                QVERIFY(area.contains(piece.bounds()));
                taken << piece.bounds();
            }
            for (const CrosswordPages::TextLine& text : page.lines) {
                QVERIFY2(area.contains(text.box), qPrintable(text.text));
                for (const QRectF& other : taken)
                    QVERIFY2(!other.intersects(text.box.adjusted(0.5, 0.5, -0.5, -0.5)), qPrintable(text.text));
                taken << text.box;
                if (!page.answers)
                    listed << text.text;
            }
        }
        // Each clue whole and in order, and nothing twice: the lines hold
        // exactly the clues' characters.
        const QString joined = listed.join(QLatin1Char(' '));
        qsizetype from = 0;
        qsizetype characters = 0;
        for (const QString& clue : CrosswordPages::clueLines(c)) {
            const qsizetype at = joined.indexOf(clue, from);
            QVERIFY2(at >= 0, qPrintable(clue.left(80)));
            from = at + clue.size();
            characters += QString(clue).remove(QLatin1Char(' ')).size();
        }
        QCOMPARE(QString(joined).remove(QLatin1Char(' ')).size(), characters);
    }

    // What fits on one page gets the largest squares that keep it there;
    // the answer key comes after the puzzle, with the answers' list.
    void largestSquaresAndTheKeyAfter()
    {
        const Crossword small = crossword(5, 5, 6, 3);
        Device device(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        const CrosswordPages::Plan plan = CrosswordPages::plan(small, true, device.writer);
        QCOMPARE(plan.cellMm, CrosswordPages::LargestCellMm);
        QCOMPARE(plan.pages.size(), 2);
        QVERIFY(!plan.pages[0].answers);
        QVERIFY(plan.pages[1].answers);
        QCOMPARE(plan.pages[1].heading, small.title + QStringLiteral(" — Ответы"));
        QStringList keyLines;
        for (const CrosswordPages::TextLine& text : plan.pages[1].lines)
            keyLines << text.text;
        QCOMPARE(keyLines, CrosswordPages::answerLines(small));

        const Crossword untitled = [&] {
            Crossword c = small;
            c.title.clear();
            return c;
        }();
        const CrosswordPages::Plan bare = CrosswordPages::plan(untitled, true, device.writer);
        QVERIFY(bare.pages[0].headingLines.isEmpty());
        QCOMPARE(bare.pages[1].heading, QStringLiteral("Ответы"));
    }

    // Nothing to draw but a title: one page; an empty clue keeps its line.
    void crosswordsWithLittleInThem()
    {
        Device device(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        Crossword empty;
        empty.title = QStringLiteral("Пусто");
        const CrosswordPages::Plan nothing = CrosswordPages::plan(empty, false, device.writer);
        QCOMPARE(nothing.pages.size(), 1);
        QVERIFY(nothing.pages[0].grid.isEmpty());
        QVERIFY(nothing.pages[0].lines.isEmpty());

        Crossword noCells = empty;
        noCells.countX = 4;
        noCells.countY = 4;
        noCells.words << CW{} << line(4, 2, 1, 1, false, QString());
        const CrosswordPages::Plan plan = CrosswordPages::plan(noCells, false, device.writer);
        QStringList texts;
        for (const CrosswordPages::TextLine& text : plan.pages[0].lines)
            texts << text.text;
        QCOMPARE(texts, QStringList({"1) ", "2) "}));
        QCOMPARE(plan.pages[0].grid.first().columns, 2);
        QCOMPARE(plan.pages[0].grid.first().rows, 1);
    }

    // A crossword of straight words lists its clues under «По горизонтали»
    // and «По вертикали», each heading in bold and never alone at a
    // column's foot; a crossword with one bent word keeps one list.
    void cluesUnderDirectionHeadings()
    {
        Device device(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        // 20 rows of three words across (columns 0-1, 3-4, 6-7) and words
        // down of two letters in column 9; clues of 1 to 30 words move the
        // headings through every place in the columns.
        for (int clueWords = 1; clueWords <= 30; ++clueWords) {
            Crossword c;
            c.title = QStringLiteral("По строкам и столбцам");
            c.countX = 10;
            c.countY = 20;
            const QString clue = QStringList(clueWords, QStringLiteral("слово")).join(QLatin1Char(' '));
            QStringList across;
            QStringList down;
            for (int row = 0; row < c.countY; ++row) {
                for (int column : {0, 3, 6}) {
                    c.words << line(c.countY, 2, column, row, false, clue + QString::number(c.words.size() + 1));
                    across << QStringLiteral("%1) %2").arg(c.words.size()).arg(c.words.last().Help);
                }
                if (row % 3 == 0 && row + 1 < c.countY) {
                    c.words << line(c.countY, 2, 9, row, true, clue + QString::number(c.words.size() + 1));
                    down << QStringLiteral("%1) %2").arg(c.words.size()).arg(c.words.last().Help);
                }
            }
            const CrosswordPages::Plan plan = CrosswordPages::plan(c, false, device.writer);
            QStringList listed;
            for (const CrosswordPages::Page& page : plan.pages) {
                for (qsizetype i = 0; i < page.lines.size(); ++i) {
                    const CrosswordPages::TextLine& text = page.lines[i];
                    if (!text.heading) {
                        listed << text.text;
                        continue;
                    }
                    listed << QLatin1Char('#') + text.text;
                    // The first line under it, in the same column.
                    QVERIFY2(i + 1 < page.lines.size(), qPrintable(QString::number(clueWords)));
                    const CrosswordPages::TextLine& next = page.lines[i + 1];
                    QVERIFY(!next.heading);
                    QCOMPARE(next.box.left(), text.box.left());
                    QVERIFY(next.box.top() > text.box.top());
                }
            }
            const QString expected = QStringList({QStringLiteral("#По горизонтали"), across.join(QLatin1Char(' ')),
                                                  QStringLiteral("#По вертикали"), down.join(QLatin1Char(' '))})
                                         .join(QLatin1Char(' '));
            QCOMPARE(listed.join(QLatin1Char(' ')), expected);
        }

        // КОТ across, then bent: right, down; no heading.
        Crossword bent;
        bent.countX = 3;
        bent.countY = 2;
        bent.words << line(2, 3, 0, 0, false, QStringLiteral("Мурлыка"));
        CW corner = line(2, 2, 1, 1, false, QStringLiteral("Угол"));
        corner.Cells.prepend(XY{1 * 2 + 0});
        corner.Word.prepend(QChar(u'Ж'));
        corner.l = 3;
        bent.words << corner;
        const CrosswordPages::Plan plan = CrosswordPages::plan(bent, false, device.writer);
        QStringList texts;
        for (const CrosswordPages::TextLine& text : plan.pages[0].lines) {
            QVERIFY(!text.heading);
            texts << text.text;
        }
        QCOMPARE(texts, QStringList({"1) Мурлыка", "2) Угол"}));
    }

    // The paper of the locale this test runs in: C's on Linux, a Russian
    // Windows' there (both A4).
    void localePaper() { QCOMPARE(CrosswordPages::localePaper().id(), QPageSize::A4); }
};

QTEST_MAIN(TestPrint)
#include "test_print.moc"
