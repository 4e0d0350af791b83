#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The cells a word is sought for and written into: the run of cells across
// (or down) through one cell of the maker's grid, which numbers its cells
// column by column (cell c × CountY + r in column c, row r) and may have
// lost some (the empty ones, once the base is made).
namespace WordSlot {

enum class Direction { Across, Down };

// The cells of the run through `cell`, in reading order: the cells next to
// each other along the row (or column) that exist, up to the first gap or
// the grid's edge. Empty when `cell` itself does not exist.
std::vector<qint32> run(qint32 countX, qint32 countY, qint32 cell, Direction direction,
                        const std::function<bool(qint32)>& exists);

// The pattern the run's letters make: each letter as it stands, "?" for an
// empty cell. A cell holding something else (a digit) puts it there, and
// the pattern says what is wrong with it.
QString patternOf(const QStringList& letters);

// The cell of a grid named as the author sees it: «столбец 3, ряд 2».
QString cellName(qint32 cell, qint32 countY);

// What writing `word` from the run's first cell does: the letter for each
// cell (empty where the cell keeps its own). A word that does not fit (it
// is longer than the run, or a cell already holds another letter) is
// refused with GrivloError naming the cell; Е in a cell takes Ё and the
// other way round, and letter case does not count.
std::vector<QString> placement(const QStringList& letters, const std::vector<qint32>& cells, qint32 countY,
                               const QString& word);

} // namespace WordSlot
