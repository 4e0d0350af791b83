/*
 * Lays a crossword's words out on its grid for display: the cells in use, their reading order,
 * each cell's letter and words, each word's clue line and direction, and the usual grid numbers.
 * The constructor's steps depend on their order: findCells builds indexByTag_ and cells_ and
 * returns per-row counts, orderForReading needs those counts, layWords fills the cells, and
 * numberStandard reads them all and decides straight_. indexByTag_ holds each tag's position in
 * cells_, or -1 for a cell no word uses.
 */
#include "CrosswordLayout.h"

#include "GridGeometry.h"

#include <QHash>

CrosswordLayout::CrosswordLayout(const Crossword& crossword)
    : CrosswordLayout(crossword.countX, crossword.countY, std::span<const CW>(crossword.words))
{ }

CrosswordLayout::CrosswordLayout(qint32 countX, qint32 countY, std::span<const CW> words)
    : countX_(countX)
    , countY_(countY)
{
    const std::vector<qint32> perRow = findCells(words);
    orderForReading(perRow);
    layWords(words);
    numberStandard();
}

bool CrosswordLayout::onGrid(qint64 tag) const
{
    return tag >= 0 && tag < qint64(indexByTag_.size());
}

std::vector<qint32> CrosswordLayout::findCells(std::span<const CW> words)
{
    const qint64 cellCount = GridGeometry::cellCount(countX_, countY_);

    // The cells in use, in number order, found without sorting.
    indexByTag_.assign(size_t(cellCount), 0);
    size_t inUse = 0;
    for (const CW& word : words) {
        for (const XY& xy : word.Cells) {
            if (onGrid(xy.tag) && !indexByTag_[size_t(xy.tag)]) {
                indexByTag_[size_t(xy.tag)] = 1;
                ++inUse;
            }
        }
    }
    cells_.reserve(inUse);
    std::vector<qint32> perRow(size_t(qMax(countY_, 0)), 0);
    // Scanning every tag in order leaves cells_ sorted by tag: column after column, top row first
    // within each.
    for (qint64 tag = 0; tag < cellCount; ++tag) {
        qint32& index = indexByTag_[size_t(tag)];
        if (!index) {
            index = -1;
            continue;
        }
        index = qint32(cells_.size());
        Cell cell;
        cell.tag = qint32(tag);
        cell.column = qint32(tag / countY_);
        cell.row = qint32(tag % countY_);
        ++perRow[size_t(cell.row)];
        if (cells_.empty()) {
            minColumn_ = maxColumn_ = cell.column;
            minRow_ = maxRow_ = cell.row;
        }
        // Tags ascend, so the latest cell has the largest column and maxColumn_ is simply
        // overwritten, while rows need a minimum and a maximum.
        maxColumn_ = cell.column; // cells come column after column
        minRow_ = qMin(minRow_, cell.row);
        maxRow_ = qMax(maxRow_, cell.row);
        cells_.push_back(std::move(cell));
    }
    return perRow;
}

void CrosswordLayout::orderForReading(const std::vector<qint32>& perRow)
{
    // Row after row: each row's cells already lie in column order.
    std::vector<qint32> rowStart(perRow.size(), 0);
    // A prefix sum of the per-row counts: counts 2, 0, 3 give starts 0, 2, 2.
    for (size_t row = 1; row < perRow.size(); ++row)
        rowStart[row] = rowStart[row - 1] + perRow[row - 1];
    readingOrder_.resize(cells_.size());
    // A counting sort: cells_ in tag order is column order within each row, so each row's counter
    // places its cells left to right without comparing.
    for (size_t i = 0; i < cells_.size(); ++i)
        readingOrder_[size_t(rowStart[size_t(cells_[i].row)]++)] = qint32(i);
}

void CrosswordLayout::layWords(std::span<const CW> words)
{
    words_.resize(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const CW& word = words[i];
        Word& laid = words_[i];
        const QString number = QString::number(numberOf(qsizetype(i)));
        // The length of the number plus ") ", so 4 for "12) ".
        laid.prefixLength = number.size() + 2;
        laid.clueLine = number + QStringLiteral(") ") + word.Help;

        const qsizetype lettered = qMin(word.Cells.size(), word.Word.size());
        // Two or more cells are needed; each step must then move one column right (tag + countY_)
        // for across, or one row down (tag + 1) for down without wrapping: with countY_ 5, tags 4
        // then 5 leave column 0 and fail.
        bool across = word.Cells.size() >= 2;
        bool down = across;
        for (qsizetype k = 0; k < word.Cells.size(); ++k) {
            const qint32 tag = word.Cells.at(k).tag;
            if (k > 0) {
                const qint32 previous = word.Cells.at(k - 1).tag;
                across = across && tag == previous + countY_;
                down = down && tag == previous + 1 && tag % countY_ != 0;
            }
            if (!onGrid(tag)) {
                across = down = false;
                continue;
            }
            Cell& cell = cells_[size_t(indexByTag_[size_t(tag)])];
            // Words are laid one at a time, so a cell the same word lists twice records that word
            // once.
            if (cell.words.empty() || cell.words.back() != qint32(i))
                cell.words.push_back(qint32(i));
            // Where words share a cell, the later word's letter stays.
            if (k < lettered)
                cell.letter = word.Word.at(k);
        }
        if (!word.Cells.isEmpty()) {
            laid.start = word.Cells.first().tag;
            laid.last = word.Cells.last().tag;
            if (onGrid(laid.start))
                cells_[size_t(indexByTag_[size_t(laid.start)])].starts.push_back(qint32(i));
        }
        laid.run = across ? Run::Across : down ? Run::Down : Run::None;
    }
}

bool CrosswordLayout::inUse(qint32 column, qint32 row) const
{
    return column >= 0 && row >= 0 && column < countX_ && row < countY_
        && indexByTag_[size_t(qint64(column) * countY_ + row)] >= 0;
}

void CrosswordLayout::numberStandard()
{
    // As every reader numbers a grid: a cell that begins a run of two or
    // more across or down takes the next number, in reading order.
    qint32 next = 1;
    for (const qint32 index : readingOrder_) {
        Cell& cell = cells_[size_t(index)];
        // A cell starts a run when the cell before it is not in use and the cell after it is;
        // cells off the grid count as not in use, so edge cells can start runs.
        const bool across = !inUse(cell.column - 1, cell.row) && inUse(cell.column + 1, cell.row);
        const bool down = !inUse(cell.column, cell.row - 1) && inUse(cell.column, cell.row + 1);
        if (across || down)
            cell.standardNumber = next++;
    }

    straight_ = !words_.empty() && wholeRuns();
}

bool CrosswordLayout::wholeRuns() const
{
    QHash<qint32, int> startsAt; // per first cell: 1 across, 2 down
    for (const Word& word : words_) {
        // A word with a run has all its cells on the grid, so cell() below is never null once this
        // check passes.
        if (word.run == Run::None)
            return false;
        // The word must be the whole run: the reader takes it to the end.
        const Cell& first = *cell(word.start);
        const Cell& last = *cell(word.last);
        const bool across = word.run == Run::Across;
        const bool whole = across ? !inUse(first.column - 1, first.row) && !inUse(last.column + 1, last.row)
                                  : !inUse(first.column, first.row - 1) && !inUse(last.column, last.row + 1);
        const int way = across ? 1 : 2;
        // Bit 1 for across and 2 for down per start cell: a second word in the same direction from
        // the same cell makes the layout not straight.
        int& ways = startsAt[word.start];
        if (!whole || ways & way)
            return false;
        ways |= way;
    }
    return true;
}

qint32 CrosswordLayout::standardNumber(qsizetype wordIndex) const
{
    const Cell* first = cell(words_.at(size_t(wordIndex)).start);
    // A first cell that is not in use yields no cell, which reads as 0.
    return first ? first->standardNumber : 0;
}

const CrosswordLayout::Cell* CrosswordLayout::cell(qint64 tag) const
{
    if (tag < 0 || tag >= qint64(indexByTag_.size()))
        return nullptr;
    const qint32 index = indexByTag_[size_t(tag)];
    return index >= 0 ? &cells_[size_t(index)] : nullptr;
}

QString CrosswordLayout::startCaption(const Cell& cell)
{
    QString caption;
    for (const qint32 word : cell.starts) {
        // The numbers of every word starting here, comma-separated without spaces, such as "1,5".
        if (!caption.isEmpty())
            caption += QLatin1Char(',');
        caption += QString::number(numberOf(word));
    }
    return caption;
}

QString CrosswordLayout::line(qsizetype wordIndex, const QString& text) const
{
    return QString::number(numberOf(wordIndex)) + QStringLiteral(") ") + text;
}
