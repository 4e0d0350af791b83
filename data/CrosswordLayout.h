#pragma once

#include "Crossword.h"

#include <QChar>
#include <QString>
#include <QVarLengthArray>

#include <span>
#include <vector>

// What every view of a crossword shows, worked out once from its words: the
// cells in use with their letters, the words through each cell and the
// numbers of those starting there, each word's clue line, the reading order,
// and whether the words are the straight runs that any crossword reader
// numbers for itself. A word's number is its position in the list plus one,
// as the player numbers it; the standard numbering of a grid of straight
// runs is there beside it for formats whose readers number the grid anew.
class CrosswordLayout
{
public:
    // How a word's cells run: one column to the right at a time, one row
    // down at a time, or neither (bent, backwards, a single cell, none).
    enum class Run { None, Across, Down };

    struct Cell
    {
        qint32 tag = 0;
        qint32 column = 0;
        qint32 row = 0;
        QChar letter; // the later word's where two disagree; null where no word has one
        // Most cells lie in one or two words: held in place, not on the heap.
        QVarLengthArray<qint32, 2> words; // indexes of the words through it, in word order, each once
        QVarLengthArray<qint32, 1> starts; // indexes of the words whose first cell it is, in word order
        qint32 standardNumber = 0; // the number a reader gives it, 0 for none
    };

    struct Word
    {
        qint32 start = -1; // the first cell's tag, -1 for a word without cells
        qint32 last = -1; // the last cell's
        Run run = Run::None;
        qsizetype prefixLength = 0; // of "N) " at the start of the lines
        QString clueLine; // "N) clue", as the player lists it
    };

    CrosswordLayout() = default;
    explicit CrosswordLayout(const Crossword& crossword);
    // Cells outside the grid are left out: a slot read whole has none.
    CrosswordLayout(qint32 countX, qint32 countY, std::span<const CW> words);

    qint32 countX() const { return countX_; }
    qint32 countY() const { return countY_; }

    // The cells in use in number order: column after column, as Tab goes.
    const std::vector<Cell>& cells() const { return cells_; }
    // The cell with this number, or null when no word holds it.
    const Cell* cell(qint64 tag) const;
    // Indexes into cells(), row after row, each row left to right.
    const std::vector<qint32>& readingOrder() const { return readingOrder_; }

    const std::vector<Word>& words() const { return words_; }
    static qint32 numberOf(qsizetype wordIndex) { return qint32(wordIndex + 1); }
    // The numbers of the words starting in a cell, "1,4"; empty for none.
    static QString startCaption(const Cell& cell);
    // "N) " and another text of the word (its answer, for a key).
    QString line(qsizetype wordIndex, const QString& text) const;

    // Every word is a whole straight run across or down (no cell of a word
    // just before or after it that way), and no two run the same way from
    // one cell: a reader that knows only Across and Down finds each from its
    // numbered cell. A crossword without words is not one.
    bool straight() const { return straight_; }
    // The number a reader gives the word's first cell (0 without cells).
    qint32 standardNumber(qsizetype wordIndex) const;

    // The cells in use span these columns and rows (max below min: none).
    qint32 minColumn() const { return minColumn_; }
    qint32 maxColumn() const { return maxColumn_; }
    qint32 minRow() const { return minRow_; }
    qint32 maxRow() const { return maxRow_; }

private:
    // The steps of the constructor, in the order they run. findCells gives
    // how many cells in use each row holds.
    std::vector<qint32> findCells(std::span<const CW> words);
    void orderForReading(const std::vector<qint32>& perRow);
    void layWords(std::span<const CW> words);
    // A number within the grid, once findCells has sized it.
    bool onGrid(qint64 tag) const;
    void numberStandard();
    bool wholeRuns() const;
    bool inUse(qint32 column, qint32 row) const;

    qint32 countX_ = 0;
    qint32 countY_ = 0;
    std::vector<Cell> cells_;
    std::vector<qint32> indexByTag_; // into cells_, -1 for a cell no word holds
    std::vector<qint32> readingOrder_;
    std::vector<Word> words_;
    bool straight_ = false;
    qint32 minColumn_ = 0, maxColumn_ = -1, minRow_ = 0, maxRow_ = -1;
};
