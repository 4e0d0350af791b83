/*
 * Turns a crossword into an indented ipuz JSON document, or throws a GrivloError for any crossword
 * whose words, cells or letters an ipuz reader could not take back. write first builds a
 * CrosswordLayout and runs checkExportable on it. It then walks the grid row by row to fill the
 * puzzle and solution arrays, and writes the clues in one of two forms. A straight layout gets
 * Across and Down lists keyed by standard numbers. Any other layout gets one explicit list in
 * which each clue names its cells. clueFormFor makes the same choice for callers, from the same
 * straight() test.
 */
#include "Ipuz.h"

#include "CrosswordLayout.h"
#include "GrivloError.h"
#include "IpuzHtmlText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>
#include <vector>

namespace Ipuz {
namespace {

    const QString Version = QStringLiteral("http://ipuz.org/v2");
    const QString CrosswordKind = QStringLiteral("http://ipuz.org/crossword#1");
    const QString ExplicitList = QStringLiteral("Clues");

    // Tags number cells column by column. With countY = 5, tag 12 is column 12 / 5 = 2 and row 12
    // % 5 = 2, and tag(2, 2) = 2 × 5 + 2 gives 12 again.
    struct Grid
    {
        qint32 countX;
        qint32 countY;
        qint32 column(qint32 tag) const { return tag / countY; }
        qint32 row(qint32 tag) const { return tag % countY; }
        qint32 tag(qint32 column, qint32 row) const { return column * countY + row; }
    };

} // namespace

ClueForm clueFormFor(const Crossword& crossword)
{
    return CrosswordLayout(crossword).straight() ? ClueForm::AcrossDown : ClueForm::ExplicitCells;
}

namespace {

    // It throws rather than returns, so each check in checkExportable stops the export at the
    // first problem it finds.
    [[noreturn]] void refuseExport(const QString& reason)
    {
        throw GrivloError(QStringLiteral("Кроссворд не записан в ipuz: %1").arg(reason));
    }

    // What Grivlo writes, Grivlo must read back: an ipuz crossword has words,
    // each on cells of the grid, and a letter in every cell of its solution.
    void checkExportable(const Crossword& crossword, const CrosswordLayout& layout)
    {
        if (crossword.words.isEmpty())
            refuseExport(QStringLiteral("в нём нет ни одного слова"));
        for (qsizetype i = 0; i < crossword.words.size(); ++i) {
            const CW& word = crossword.words.at(i);
            const QString number = QString::number(CrosswordLayout::numberOf(i));
            if (word.Cells.isEmpty())
                refuseExport(QStringLiteral("у слова %1 нет клеток").arg(number));
            for (const XY& cell : word.Cells) {
                // A null cell means the tag lies outside the layout's grid. laid is used only
                // after that refusal, since refuseExport never returns.
                const CrosswordLayout::Cell* laid = layout.cell(cell.tag);
                if (!laid)
                    refuseExport(QStringLiteral("клетка слова %1 лежит вне сетки").arg(number));
                const QChar letter = laid->letter;
                if (letter.isNull()) {
                    refuseExport(
                        QStringLiteral("в ответе слова %1 («%2») букв меньше, чем клеток (%3), а в ipuz у каждой "
                                       "клетки должна быть буква")
                            .arg(number, word.Word, QString::number(word.Cells.size())));
                }
                if (letter.isSpace() || !letter.isPrint()) {
                    refuseExport(QStringLiteral("в ответе слова %1 («%2») пробел или невидимый знак там, где ipuz "
                                                "ждёт букву")
                                     .arg(number, word.Word));
                }
            }
        }
    }

} // namespace

QByteArray write(const Crossword& crossword)
{
    const Grid grid{crossword.countX, crossword.countY};
    const CrosswordLayout layout(crossword);
    checkExportable(crossword, layout);
    // Readers that know Across and Down number the grid themselves, the
    // standard way, and look a clue's number up in theirs: the file carries
    // that numbering. Only the explicit form can keep Grivlo's own.
    const bool standard = layout.straight();

    QJsonArray puzzle;
    QJsonArray solution;
    // The dimension test in the loop condition leaves puzzle and solution empty when either side
    // is zero or negative. This matches the dimensions, which are clamped to zero below.
    for (qint32 row = 0; grid.countX > 0 && grid.countY > 0 && row < grid.countY; ++row) {
        QJsonArray puzzleRow;
        QJsonArray solutionRow;
        // ipuz arrays go row by row while tags go column by column, so each position is turned
        // into a tag through grid.tag.
        for (qint32 column = 0; column < grid.countX; ++column) {
            const CrosswordLayout::Cell* cell = layout.cell(grid.tag(column, row));
            // A position the layout holds no cell for is written as null in both arrays.
            if (!cell) {
                puzzleRow.append(QJsonValue::Null);
                solutionRow.append(QJsonValue::Null);
                continue;
            }
            // Otherwise the number of the first word starting there.
            const qint32 number = standard ? cell->standardNumber
                : cell->starts.empty()     ? 0
                                           : CrosswordLayout::numberOf(cell->starts.front());
            puzzleRow.append(number);
            // The letter is written as a one-character string. checkExportable has already refused
            // null, blank and unprintable letters in every word cell.
            solutionRow.append(QString(cell->letter));
        }
        puzzle.append(puzzleRow);
        solution.append(solutionRow);
    }

    QJsonObject clues;
    if (standard) {
        // Each list in the order of its numbers, as readers show it.
        std::vector<std::pair<qint32, qsizetype>> across;
        std::vector<std::pair<qint32, qsizetype>> down;
        for (qsizetype i = 0; i < crossword.words.size(); ++i) {
            // Any run other than Across goes to the Down list.
            auto& list = layout.words()[size_t(i)].run == CrosswordLayout::Run::Across ? across : down;
            list.emplace_back(layout.standardNumber(i), i);
        }
        const auto listed = [&crossword](std::vector<std::pair<qint32, qsizetype>>& entries) {
            std::sort(entries.begin(), entries.end());
            QJsonArray list;
            for (const auto& [number, i] : entries)
                list.append(QJsonArray{number, escapeHtml(crossword.words.at(i).Help)});
            return list;
        };
        clues.insert(QStringLiteral("Across"), listed(across));
        clues.insert(QStringLiteral("Down"), listed(down));
    } else {
        QJsonArray list;
        // Words keep their own order and numbering here, and each one names its cells, so a reader
        // needs no numbering of its own. For example, with countY = 5, tag 12 is written as [3,
        // 3].
        for (qsizetype i = 0; i < crossword.words.size(); ++i) {
            const CW& word = crossword.words.at(i);
            QJsonArray wordCells;
            for (const XY& cell : word.Cells) // [column, row], the top left cell [1, 1]
                wordCells.append(QJsonArray{grid.column(cell.tag) + 1, grid.row(cell.tag) + 1});
            list.append(QJsonObject{{QStringLiteral("number"), CrosswordLayout::numberOf(i)},
                                    {QStringLiteral("clue"), escapeHtml(word.Help)},
                                    {QStringLiteral("cells"), wordCells}});
        }
        clues.insert(ExplicitList, list);
    }

    // kind is an array holding the one crossword kind. width and height are clamped to zero so a
    // negative size never reaches the file.
    const QJsonObject root{
        {QStringLiteral("version"), Version},
        {QStringLiteral("kind"), QJsonArray{CrosswordKind}},
        {QStringLiteral("origin"), QStringLiteral("Grivlo")},
        {QStringLiteral("title"), escapeHtml(crossword.title)},
        {QStringLiteral("dimensions"),
         QJsonObject{{QStringLiteral("width"), qMax(grid.countX, 0)},
                     {QStringLiteral("height"), qMax(grid.countY, 0)}}},
        {QStringLiteral("puzzle"), puzzle},
        {QStringLiteral("solution"), solution},
        {QStringLiteral("clues"), clues},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace Ipuz
