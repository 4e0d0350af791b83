/*
 * Checks a finished layout from its placements alone, on a sparse grid of cells keyed by row and
 * column, and returns the first broken rule as a message, or an empty string when none is broken.
 * placementFault fills the grid as it checks each word, and the neighbour, edge and join checks
 * only read it, so it must run first. The reading-order check needs just the placement list.
 */
#include "ListLayout.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ListLayout {

namespace {

    // Each cell: its letter and which word holds it in each direction.
    struct Cell
    {
        // Null until a word writes a letter here; any word crossing later must bring the same
        // letter.
        QChar letter;
        // The word holding the cell in this direction, or -1 for none; a second word the same way
        // on one cell is an overlap.
        int across = -1;
        int down = -1;
    };
    using Grid = QHash<qint64, Cell>;

    qint64 key(int column, int row)
    {
        // Row times 100000 plus column, so sorted keys run in reading order and / and % give row
        // and column back. That holds for columns from 0 to 99999, and cells outside the grid are
        // refused before a key is made. Row 2, column 5 gives 200005.
        return qint64(row) * 100000 + column;
    }

    // Every word placed once, inside the grid, over no other word that way
    // and on the same letters where it crosses one; every other word left out.
    QString placementFault(const QStringList& words, const Layout& layout, Grid& grid)
    {
        QSet<int> seen;
        for (const Placement& p : layout.placed) {
            // The index is tested before words.at, so an unknown index never reads past the list.
            if (p.word < 0 || p.word >= words.size() || seen.contains(p.word))
                return QStringLiteral("word %1 placed twice or unknown").arg(p.word);
            seen.insert(p.word);
            const QString& word = words.at(p.word);
            for (int i = 0; i < word.size(); ++i) {
                const int column = p.column + (p.across ? i : 0);
                const int row = p.row + (p.across ? 0 : i);
                if (column < 0 || row < 0 || column >= layout.width || row >= layout.height)
                    return QStringLiteral("%1 leaves the grid").arg(word);
                // operator[] inserts an empty cell when absent, so every letter of every placed
                // word becomes a key.
                Cell& cell = grid[key(column, row)];
                int& holder = p.across ? cell.across : cell.down;
                if (holder >= 0)
                    return QStringLiteral("%1 overlaps %2").arg(word, words.at(holder));
                // A null letter means the cell was empty; a crossing is kept only on the same
                // letter.
                if (!cell.letter.isNull() && cell.letter != word.at(i))
                    return QStringLiteral("%1 crosses on another letter").arg(word);
                cell.letter = word.at(i);
                holder = p.word;
            }
        }
        for (int index : layout.leftOut) {
            if (seen.contains(index))
                return QStringLiteral("word %1 both placed and left out").arg(index);
            seen.insert(index);
        }
        // seen holds the placed and left-out indices, each once; its size must match the word
        // count.
        if (seen.size() != words.size())
            return QStringLiteral("a word is neither placed nor left out");
        return {};
    }

    // Neighbours side by side belong to one word running that way. Cells in
    // reading order, so that the message names the first fault.
    QString neighbourFault(const Layout& layout, const Grid& grid)
    {
        QList<qint64> keys = grid.keys();
        std::sort(keys.begin(), keys.end());
        int crossings = 0;
        for (const qint64 at : keys) {
            const int row = int(at / 100000);
            const int column = int(at % 100000);
            const Cell& cell = grid[at];
            if (cell.across >= 0 && cell.down >= 0)
                ++crossings;
            const auto right = grid.constFind(key(column + 1, row));
            // A letter to the right must belong to this cell's across word. Two down words side by
            // side, say in columns 3 and 4, fail here.
            if (right != grid.cend() && (cell.across < 0 || right->across != cell.across))
                return QStringLiteral("stray letters side by side at row %1, column %2").arg(row).arg(column);
            const auto below = grid.constFind(key(column, row + 1));
            if (below != grid.cend() && (cell.down < 0 || below->down != cell.down))
                return QStringLiteral("stray letters one above another at row %1, column %2").arg(row).arg(column);
        }
        // filledCells must equal the distinct cells, and crossings the cells held both ways.
        if (crossings != layout.crossings || grid.size() != layout.filledCells)
            return QStringLiteral("the counts of crossings or letters are wrong");
        return {};
    }

    // Cut to the words: every edge row and column holds a letter.
    bool cutToWords(const Layout& layout, const Grid& grid)
    {
        // Every letter lies inside the grid already, so a letter on each edge means the width and
        // height are as small as the words allow.
        bool top = false, bottom = false, left = false, right = false;
        for (auto it = grid.cbegin(); it != grid.cend(); ++it) {
            const int row = int(it.key() / 100000);
            const int column = int(it.key() % 100000);
            top |= row == 0;
            bottom |= row == layout.height - 1;
            left |= column == 0;
            right |= column == layout.width - 1;
        }
        return top && bottom && left && right;
    }

    // One piece: words joined through shared cells.
    QString joinFault(const QStringList& words, const Layout& layout, const Grid& grid)
    {
        std::vector<int> parent(static_cast<size_t>(words.size()));
        std::iota(parent.begin(), parent.end(), 0);
        auto find = [&](int a) {
            while (parent[size_t(a)] != a)
                a = parent[size_t(a)] = parent[size_t(parent[size_t(a)])];
            return a;
        };
        for (const Cell& cell : grid) {
            if (cell.across >= 0 && cell.down >= 0)
                parent[size_t(find(cell.across))] = find(cell.down);
        }
        // placed is not empty here, because brokenRule returns early for an empty list. Every
        // placed word must share the first word's root; left-out words are not checked.
        const int root = find(layout.placed.first().word);
        for (const Placement& p : layout.placed) {
            if (find(p.word) != root)
                return QStringLiteral("%1 is not joined to the rest").arg(words.at(p.word));
        }
        return {};
    }

    bool inReadingOrder(const Layout& layout)
    {
        for (int i = 1; i < layout.placed.size(); ++i) {
            const Placement& a = layout.placed.at(i - 1);
            const Placement& b = layout.placed.at(i);
            // By row, then column; at the same start cell the across word comes before the down
            // word, so two equal placements fail.
            const bool inOrder = a.row < b.row
                || (a.row == b.row && (a.column < b.column || (a.column == b.column && a.across && !b.across)));
            if (!inOrder)
                return false;
        }
        return true;
    }

} // namespace

// The rules of a layout checked on its own, from the placements alone, with
// none of the search's bookkeeping: what the tests and the fuzzer hold every
// layout to.
QString brokenRule(const QStringList& words, const Layout& layout)
{
    // Only the size of the left-out list is compared here.
    if (layout.placed.isEmpty())
        return layout.leftOut.size() == words.size() ? QString()
                                                     : QStringLiteral("words missing from the left-out list");
    Grid grid;
    if (const QString fault = placementFault(words, layout, grid); !fault.isEmpty())
        return fault;
    if (const QString fault = neighbourFault(layout, grid); !fault.isEmpty())
        return fault;
    if (!cutToWords(layout, grid))
        return QStringLiteral("an empty row or column at an edge");
    if (const QString fault = joinFault(words, layout, grid); !fault.isEmpty())
        return fault;
    if (!inReadingOrder(layout))
        return QStringLiteral("words out of reading order");
    return {};
}

} // namespace ListLayout
