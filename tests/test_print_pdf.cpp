// A crossword saved as PDF by the real program from a terminal with no
// display, read back by an independent reader (Debian's poppler-utils): the
// text a solver and a search see, the fonts embedded, the pages, and the
// grid's squares where the crossword's cells are, found on a rendered page.
#include "Crossword.h"
#include "GrivloError.h"
#include "SlotFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QString& program, const QStringList& arguments, const QString& folder = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (!folder.isEmpty()) {
        env.insert(QStringLiteral("HOME"), folder);
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/share"));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Run grivlo(const QStringList& arguments, const QString& folder)
{
    return runProgram(QStringLiteral(GRIVLO_EXECUTABLE), arguments, folder);
}

CW word(qint32 countY, const QString& answer, const QString& clue, qint32 column, qint32 row, bool down)
{
    CW w;
    w.Word = answer;
    w.Help = clue;
    for (qsizetype i = 0; i < answer.size(); ++i)
        w.Cells << XY{(column + (down ? 0 : qint32(i))) * countY + row + (down ? qint32(i) : 0)};
    w.l = qint32(w.Cells.size());
    return w;
}

// A small crossword that fills a 9 × 7 block: a word along the whole top
// row and one down the whole left column, a cell where two words start,
// and crossings.
Crossword schoolCrossword()
{
    Crossword c;
    c.title = QStringLiteral("Разминка для 5 «Б» класса");
    c.countX = 11; // a column and a row left empty on each side: not drawn
    c.countY = 9;
    const auto at = [&](const QString& a, const QString& h, int col, int row, bool down) {
        c.words << word(c.countY, a, h, col + 1, row + 1, down);
    };
    at(QStringLiteral("КРОССВОРД"), QStringLiteral("Головоломка из клеток, которую решают карандашом"), 0, 0, false);
    at(QStringLiteral("КАРТИНА"), QStringLiteral("Её пишет художник маслом на холсте"), 0, 0, true);
    at(QStringLiteral("СЛОВО"), QStringLiteral("Из таких складывается фраза"), 4, 0, true);
    at(QStringLiteral("ДОМ"), QStringLiteral("Жилище с крышей и окнами"), 6, 2, false);
    at(QStringLiteral("ДУБ"), QStringLiteral("Могучее дерево с желудями"), 6, 2, true);
    at(QStringLiteral("АРБУЗ"), QStringLiteral("Полосатая ягода с красной мякотью"), 0, 6, false);
    return c;
}

void storeCrossword(int slot, const Crossword& crossword)
{
    SlotFile::storeSlot(slotFileOnDisk(slot), SlotFile::formatCrossword(crossword));
}

QString squeezed(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

QString pageText(const QString& pdf, int page)
{
    const Run run = runProgram(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                QStringLiteral("-")});
    return run.exitCode == 0 ? squeezed(run.out) : QString();
}

int pageCount(const QString& pdf)
{
    const Run run = runProgram(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run.out);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfInfo(const QString& pdf)
{
    return runProgram(QStringLiteral("pdfinfo"), {pdf}).out;
}

// Each of `parts` in `text`, one after the other; the first missing or out
// of order is named.
// With `compact`, blanks count for nothing: a word longer than a line is cut
// where the line ends.
QString firstOutOfOrder(const QString& text, const QStringList& parts, bool compact = false)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString haystack = compact ? QString(text).remove(blanks) : text;
    qsizetype from = 0;
    for (const QString& part : parts) {
        const QString needle = compact ? QString(part).remove(blanks) : squeezed(part);
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            return part;
        from = at + needle.size();
    }
    return QString();
}

QImage renderPage(const QString& pdf, int page, int dpi, const QString& folder)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    // No smoothing: a line is black pixels, a square's inside white.
    const Run run = runProgram(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                QStringLiteral("-gray"), QStringLiteral("-aa"), QStringLiteral("no"),
                                QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
                                pdf, stem});
    if (run.exitCode != 0)
        return {};
    return QImage(stem + QStringLiteral(".pgm"));
}

bool dark(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
}

// The longest run of dark pixels along a row: its length and start.
std::pair<int, int> longestRun(const QImage& image, int y)
{
    int best = 0, bestStart = 0, run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = dark(image, x, y) ? run + 1 : 0;
        if (run > best) {
            best = run;
            bestStart = x - run + 1;
        }
    }
    return {best, bestStart};
}

// Whether a line runs along the middle of an edge (within `slack` pixels of
// where it should be), and whether anything at all is drawn there.
bool lineAt(const QImage& image, double x0, double y0, double x1, double y1, int slack)
{
    const bool horizontal = std::abs(y1 - y0) < 1;
    for (int d = -slack; d <= slack; ++d) {
        int total = 0, black = 0;
        for (double t = 0.3; t <= 0.7; t += 0.02) {
            const double x = x0 + (x1 - x0) * t + (horizontal ? 0 : d);
            const double y = y0 + (y1 - y0) * t + (horizontal ? d : 0);
            ++total;
            black += dark(image, int(std::lround(x)), int(std::lround(y))) ? 1 : 0;
        }
        if (black * 10 >= total * 9)
            return true;
    }
    return false;
}

bool anythingAt(const QImage& image, double x0, double y0, double x1, double y1, int slack)
{
    const bool horizontal = std::abs(y1 - y0) < 1;
    for (int d = -slack; d <= slack; ++d) {
        for (double t = 0.3; t <= 0.7; t += 0.02) {
            const double x = x0 + (x1 - x0) * t + (horizontal ? 0 : d);
            const double y = y0 + (y1 - y0) * t + (horizontal ? d : 0);
            if (dark(image, int(std::lround(x)), int(std::lround(y))))
                return true;
        }
    }
    return false;
}

// Finds the grid on a rendered page by its longest line (the top edge of a
// word that spans the grid's whole width) and checks every edge between
// two cells of the block that holds the words: a line where a word's cell
// is on either side, nothing where neither is. Empty when all is right.
QString checkSquares(const QImage& image, const Crossword& crossword)
{
    std::vector<bool> word(size_t(crossword.countX) * crossword.countY, false);
    int minC = crossword.countX, maxC = -1, minR = crossword.countY, maxR = -1;
    for (const CW& w : crossword.words) {
        for (const XY& cell : w.Cells) {
            word[size_t(cell.tag)] = true;
            minC = std::min(minC, cell.tag / crossword.countY);
            maxC = std::max(maxC, cell.tag / crossword.countY);
            minR = std::min(minR, cell.tag % crossword.countY);
            maxR = std::max(maxR, cell.tag % crossword.countY);
        }
    }
    const int columns = maxC - minC + 1;
    const int rows = maxR - minR + 1;
    const auto isWord = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < columns && r < rows && word[size_t(c + minC) * crossword.countY + r + minR];
    };

    int length = 0, top = -1, left = 0;
    for (int y = 0; y < image.height(); ++y)
        length = std::max(length, longestRun(image, y).first);
    for (int y = 0; y < image.height() && top < 0; ++y) {
        const auto [run, start] = longestRun(image, y);
        if (run >= length - 2) {
            top = y;
            left = start;
        }
    }
    if (top < 0 || length < columns * 10)
        return QStringLiteral("no grid line found (longest %1 px)").arg(length);
    const double cell = double(length) / columns;
    // The left edge of the grid runs down the whole left column.
    int leftRun = 0;
    for (int y = top; y < image.height() && dark(image, left, y); ++y)
        ++leftRun;
    if (std::abs(leftRun - cell * rows) > 3)
        return QStringLiteral("the left edge is %1 px long, not %2").arg(leftRun).arg(cell * rows);

    const int slack = 2;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r <= rows; ++r) { // horizontal edges, above row r
            const bool expected = isWord(c, r - 1) || isWord(c, r);
            const double x0 = left + c * cell, x1 = x0 + cell, y = top + r * cell;
            if (expected ? !lineAt(image, x0, y, x1, y, slack) : anythingAt(image, x0, y, x1, y, slack))
                return QStringLiteral("edge above column %1, row %2: %3").arg(c).arg(r).arg(expected ? "missing" : "stray");
        }
    }
    for (int c = 0; c <= columns; ++c) {
        for (int r = 0; r < rows; ++r) { // vertical edges, left of column c
            const bool expected = isWord(c - 1, r) || isWord(c, r);
            const double x = left + c * cell, y0 = top + r * cell, y1 = y0 + cell;
            if (expected ? !lineAt(image, x, y0, x, y1, slack) : anythingAt(image, x, y0, x, y1, slack))
                return QStringLiteral("edge left of column %1, row %2: %3").arg(c).arg(r).arg(expected ? "missing" : "stray");
        }
    }
    // Nothing inside a cell of no word.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (isWord(c, r))
                continue;
            for (double fx = 0.2; fx <= 0.8; fx += 0.1) {
                for (double fy = 0.2; fy <= 0.8; fy += 0.1) {
                    if (dark(image, int(left + (c + fx) * cell), int(top + (r + fy) * cell)))
                        return QStringLiteral("something drawn in the empty cell %1, %2").arg(c).arg(r);
                }
            }
        }
    }
    return QString();
}

QStringList answersOf(const Crossword& crossword)
{
    QStringList answers;
    for (const CW& w : crossword.words)
        answers << w.Word;
    return answers;
}

// The list as paper shows it: where every word runs straight across or
// down, the words across under «По горизонтали» and then the words down.
QStringList linesOf(const Crossword& crossword, bool answers)
{
    const auto runs = [&](const CW& w, qint32 step) {
        for (qsizetype k = 1; k < w.Cells.size(); ++k) {
            if (w.Cells[k].tag - w.Cells[k - 1].tag != step)
                return false;
        }
        return w.Cells.size() > 1;
    };
    const auto line = [&](qsizetype i) {
        return QStringLiteral("%1) %2").arg(i + 1).arg(answers ? crossword.words[i].Word : crossword.words[i].Help);
    };
    QSet<qint32> used;
    for (const CW& w : crossword.words) {
        for (const XY& cell : w.Cells)
            used << cell.tag;
    }
    QStringList across{QStringLiteral("По горизонтали")};
    QStringList down{QStringLiteral("По вертикали")};
    QStringList all;
    QSet<QPair<qint32, qint32>> starts; // two words one way from one cell: a reader finds only one
    bool straight = true;
    for (qsizetype i = 0; i < crossword.words.size(); ++i) {
        const CW& w = crossword.words[i];
        const qint32 step = runs(w, crossword.countY) ? crossword.countY : runs(w, 1) ? 1 : 0;
        (step == crossword.countY ? across : down) << line(i);
        all << line(i);
        if (step == 0 || starts.contains({w.Cells.first().tag, step})) {
            straight = false;
            continue;
        }
        starts << QPair<qint32, qint32>{w.Cells.first().tag, step};
        // A whole run: no cell in use just before or after it.
        const qint32 before = w.Cells.first().tag - step;
        const qint32 after = w.Cells.last().tag + step;
        const bool sameColumn = step != 1 || (before / crossword.countY == w.Cells.first().tag / crossword.countY);
        const bool sameColumnAfter = step != 1 || (after / crossword.countY == w.Cells.last().tag / crossword.countY);
        if ((sameColumn && used.contains(before)) || (sameColumnAfter && used.contains(after)))
            straight = false;
    }
    return straight ? across + down : all;
}

} // namespace

class TestPrintPdf : public QObject
{
    Q_OBJECT

private slots:
    void puzzleAndKeyReadBack_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("puzzle") << false;
        QTest::newRow("puzzle and key") << true;
    }

    void puzzleAndKeyReadBack()
    {
        QFETCH(bool, answers);
        TempWorkspace ws;
        const Crossword crossword = schoolCrossword();
        storeCrossword(3, crossword);
        const QByteArray slotBefore = readBytes(slotFileOnDisk(3));
        const QString pdf = ws.file(QStringLiteral("Для класса.pdf"));
        QStringList arguments{QStringLiteral("--data-folder"), ws.file(QStringLiteral("DATA")),
                              QStringLiteral("--export"), QStringLiteral("3"), pdf};
        if (answers)
            arguments << QStringLiteral("--answers");
        const Run run = grivlo(arguments, ws.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(readBytes(slotFileOnDisk(3)), slotBefore); // the slot was only read

        // Everything on one page, the key on one more.
        QCOMPARE(pageCount(pdf), answers ? 2 : 1);
        const QString info = pdfInfo(pdf);
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info)); // the locale's paper (C: A4)
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + crossword.title)), qPrintable(info));

        // The puzzle: the title first, then the clues as the player lists them.
        const QString puzzle = pageText(pdf, 1);
        QVERIFY2(puzzle.startsWith(crossword.title), qPrintable(puzzle));
        const QString missing = firstOutOfOrder(puzzle, QStringList{crossword.title} + linesOf(crossword, false));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("«%1» not in order in: %2").arg(missing, puzzle)));
        for (const QString& answer : answersOf(crossword))
            QVERIFY2(!puzzle.contains(answer, Qt::CaseInsensitive), qPrintable(answer));
        // The word numbers on the grid: both where two words start together.
        QVERIFY2(puzzle.contains(QStringLiteral("1,2")) && puzzle.contains(QStringLiteral("4,5")), qPrintable(puzzle));

        if (answers) {
            const QString key = pageText(pdf, 2);
            const QString heading = crossword.title + QStringLiteral(" — Ответы");
            QVERIFY2(key.startsWith(heading), qPrintable(key));
            const QString outOfOrder = firstOutOfOrder(key, linesOf(crossword, true));
            QVERIFY2(outOfOrder.isEmpty(), qPrintable(QStringLiteral("«%1» not in: %2").arg(outOfOrder, key)));
            for (const QString& clue : linesOf(crossword, false)) {
                if (clue.contains(QStringLiteral(") "))) // not the headings, which the key has too
                    QVERIFY2(!key.contains(clue), qPrintable(clue));
            }
        }

        // Real fonts, embedded, with the Cyrillic letters in them.
        const Run fonts = runProgram(QStringLiteral("pdffonts"), {pdf});
        QCOMPARE(fonts.exitCode, 0);
        const QStringList rows = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!rows.isEmpty(), qPrintable(fonts.out));
        for (const QString& row : rows) {
            const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 5, qPrintable(row));
            QVERIFY2(row.contains(QStringLiteral("Liberation")), qPrintable(row));
            // …, emb, sub, uni, object number, generation
            const qsizetype emb = columns.size() - 5;
            QVERIFY2(emb >= 0 && columns.at(emb) == QStringLiteral("yes"), qPrintable(row));
        }
    }

    void gridSquaresStandWhereTheCellsAre_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("puzzle") << 1;
        QTest::newRow("key") << 2;
    }

    void gridSquaresStandWhereTheCellsAre()
    {
        QFETCH(int, page);
        TempWorkspace ws;
        const Crossword crossword = schoolCrossword();
        storeCrossword(5, crossword);
        const QString pdf = ws.file(QStringLiteral("grid.pdf"));
        const Run run = grivlo({QStringLiteral("--export"), QStringLiteral("5"), pdf, QStringLiteral("--answers")},
                               ws.path());
        QCOMPARE(run.exitCode, 0);
        const QImage image = renderPage(pdf, page, 150, ws.path());
        QVERIFY(!image.isNull());
        const QString fault = checkSquares(image, crossword);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // More clues than a page holds: the grid and the first clues on the
    // first page, the rest in order on the pages after; nothing lost.
    void longListContinuesOnNextPages()
    {
        TempWorkspace ws;
        Crossword crossword;
        crossword.title = QStringLiteral("Длинный список");
        crossword.countX = 20;
        crossword.countY = 20;
        for (int i = 0; i < 160; ++i) {
            const int row = i % 20;
            crossword.words << word(crossword.countY, QStringLiteral("ЖЖЖ"),
                                    QStringLiteral("Вопрос номер %1, в котором довольно много слов, чтобы он не "
                                                   "поместился в одну строку колонки")
                                        .arg(i + 1),
                                    (i / 20) * 3 % 18, row, false);
        }
        storeCrossword(1, crossword);
        const QString pdf = ws.file(QStringLiteral("long.pdf"));
        const Run run = grivlo({QStringLiteral("--export"), QStringLiteral("1"), pdf}, ws.path());
        QCOMPARE(run.exitCode, 0);
        const int pages = pageCount(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QString all;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pageText(pdf, page);
            QVERIFY2(text.startsWith(crossword.title), qPrintable(text)); // each sheet says what it belongs to
            QVERIFY2(!text.contains(QStringLiteral("ЖЖЖ")), qPrintable(text));
            all += text + QLatin1Char(' ');
        }
        const QString missing = firstOutOfOrder(all, linesOf(crossword, false));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(pageText(pdf, 1).contains(linesOf(crossword, false).first()));
        QVERIFY(!pageText(pdf, 1).contains(linesOf(crossword, false).last()));
    }

    // A clue of a pasted paragraph goes on over columns and pages, read back
    // whole; a title of hundreds of words is cut to a few lines with "…"
    // and the rest of the paper still holds the grid and every clue.
    void longTextsReadBackWhole()
    {
        TempWorkspace ws;
        Crossword crossword = schoolCrossword();
        QStringList title;
        for (int i = 0; i < 400; ++i)
            title << QStringLiteral("название%1").arg(i);
        crossword.title = title.join(QLatin1Char(' '));
        QStringList paragraph;
        for (int i = 0; i < 2500; ++i)
            paragraph << QStringLiteral("абзац%1").arg(i);
        crossword.words[2].Help = paragraph.join(QLatin1Char(' '));
        storeCrossword(1, crossword);
        const QString pdf = ws.file(QStringLiteral("long.pdf"));
        const Run run = grivlo({QStringLiteral("--export"), QStringLiteral("1"), pdf}, ws.path());
        QCOMPARE(run.exitCode, 0);
        const int pages = pageCount(pdf);
        QVERIFY2(pages >= 2 && pages <= 10, qPrintable(QString::number(pages)));
        QString all;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pageText(pdf, page);
            QVERIFY2(text.startsWith(QStringLiteral("название0 название1 ")), qPrintable(text.left(200)));
            QVERIFY2(text.contains(QChar(0x2026)), qPrintable(text.left(200)));
            QVERIFY(!text.contains(title.last()));
            // What follows the heading, without the page's number at its foot.
            QString content = text.mid(text.indexOf(QChar(0x2026)) + 1);
            content.remove(QRegularExpression(QStringLiteral("\\s*\\d+\\s*/\\s*\\d+$")));
            all += content + QLatin1Char(' ');
        }
        const QString missing = firstOutOfOrder(all, linesOf(crossword, false), true);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.left(100)));
        QCOMPARE(all.count(QStringLiteral("абзац2499")), 1); // once
    }

    // A grid that does not fit a page at squares still usable with a pencil:
    // pieces of it page by page, the columns and rows numbered at the edges.
    void largeGridIsSplitWithNumberedEdges()
    {
        TempWorkspace ws;
        Crossword crossword;
        crossword.title = QStringLiteral("Большая сетка");
        crossword.countX = 70;
        crossword.countY = 70;
        crossword.words << word(crossword.countY, QString(70, QChar(u'А')), QStringLiteral("Первая строка"), 0, 0, false);
        crossword.words << word(crossword.countY, QString(70, QChar(u'А')), QStringLiteral("Левый столбец"), 0, 0, true);
        crossword.words << word(crossword.countY, QString(70, QChar(u'Б')), QStringLiteral("Последняя строка"), 0, 69,
                                false);
        storeCrossword(2, crossword);
        const QString pdf = ws.file(QStringLiteral("large.pdf"));
        const Run run = grivlo({QStringLiteral("--export"), QStringLiteral("2"), pdf, QStringLiteral("--answers")},
                               ws.path());
        QCOMPARE(run.exitCode, 0);
        const int pages = pageCount(pdf);
        // 70 × 6 mm = 420 mm: three pieces across and at least two down on
        // A4, for the puzzle and again for the key.
        QVERIFY2(pages >= 2 * 6, qPrintable(QString::number(pages)));
        const QString first = pageText(pdf, 1);
        // The first piece: columns and rows from 1; the last column (70)
        // is on a later piece.
        QVERIFY2(first.contains(QStringLiteral("1 2 3 4 5")), qPrintable(first));
        QVERIFY2(!first.contains(QStringLiteral("70")), qPrintable(first));
        QString all;
        for (int page = 1; page <= pages; ++page)
            all += pageText(pdf, page) + QLatin1Char(' ');
        QVERIFY(all.contains(QStringLiteral("68 69 70")));
        const QString missing = firstOutOfOrder(all, linesOf(crossword, false) + linesOf(crossword, true), true);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // Whatever goes wrong: status 1, one message naming the cause, and no
    // file, not even half of one, where the PDF was to go.
    void failuresLeaveNoFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("empty slot") << "empty";
        QTest::newRow("damaged slot file") << "damaged";
        QTest::newRow("cell outside the grid") << "outside";
        QTest::newRow("folder that cannot be written") << "folder";
        QTest::newRow("an old file kept when the slot is empty") << "keep";
    }

    void failuresLeaveNoFile()
    {
        QFETCH(QString, fault);
        TempWorkspace ws;
        QString target = ws.file(QStringLiteral("out/Кроссворд.pdf"));
        QDir().mkpath(ws.file(QStringLiteral("out")));
        QString expected;
        if (fault == QLatin1String("damaged") || fault == QLatin1String("outside")) {
            const QByteArray plain = fault == QLatin1String("damaged")
                                         ? QByteArray("Title\r\n5\r\nfive\r\n")
                                         : QByteArray("Title\r\n2\r\n2\r\n1\r\n1\r\n4\r\nA\r\nclue\r\n");
            writeBytes(slotFileOnDisk(7), scrambled(plain));
            try { // the message the player gives for the same file
                SlotFile::readCrossword(SlotFile::slotPath(7));
                QFAIL("the file was read whole");
            } catch (const GrivloError& error) {
                expected = error.message();
            }
        } else if (fault == QLatin1String("folder")) {
            storeCrossword(7, schoolCrossword());
            // A folder in the path that is a file: refused even to root.
            writeBytes(ws.file(QStringLiteral("out/notes")), "plain text");
            target = ws.file(QStringLiteral("out/notes/Кроссворд.pdf"));
            expected = QStringLiteral("Не удалось записать файл «%1»: ").arg(target);
        } else {
            expected = QStringLiteral("Слот 7 пуст: в нём нет кроссворда");
            if (fault == QLatin1String("keep"))
                writeBytes(target, "an older PDF");
        }
        const QStringList before = QDir(ws.file(QStringLiteral("out"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        const Run run = grivlo({QStringLiteral("--export"), QStringLiteral("7"), target, QStringLiteral("--answers")},
                               ws.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(QStringLiteral("grivlo: ") + expected), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.err.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))) || fault == QLatin1String("damaged")
                     || fault == QLatin1String("outside"),
                 qPrintable(run.err));
        // Nothing new beside the target, no temporary file left over.
        QCOMPARE(QDir(ws.file(QStringLiteral("out"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
        if (fault == QLatin1String("keep"))
            QCOMPARE(readBytes(target), QByteArray("an older PDF"));
        else
            QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_GUILESS_MAIN(TestPrintPdf)
#include "test_print_pdf.moc"
