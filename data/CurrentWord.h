#pragma once

#include "CrosswordLayout.h"
#include "GridLetters.h"
#include "Model.h"

#include <QVector>

// The word the solver is writing in the player, and where typing leads
// within it. A word is known by its position in the crossword's word list,
// so the lowest position is the lowest number.
class CurrentWord
{
public:
    CurrentWord() = default;
    // Which words run through a cell is the crossword's layout's: the one
    // the player has already made of `words` for its numbers and clues, or
    // one made here of a `countX` x `countY` grid.
    CurrentWord(const WordList& words, CrosswordLayout layout);
    CurrentWord(const WordList& words, qint32 countX, qint32 countY);

    // The current word's position, or -1 before any cell of a word was entered.
    qsizetype word() const { return word_; }
    // Where the focused cell stands in the current word's cell list, or -1.
    qsizetype position() const { return position_; }

    // The words through a cell, lowest number first; each word once.
    QVector<qsizetype> wordsThrough(qint32 tag) const;

    // The focus entered a cell (a click, an arrow, typing): the current word
    // stays if it runs through the cell, otherwise the lowest-numbered word
    // through it becomes current. A cell of no word leaves no word current.
    // Returns whether the current word changed.
    bool enterCell(qint32 tag);
    // The focused cell was clicked again: the next word through it, after
    // the last one the first again. Returns whether the word changed.
    bool switchWordAt(qint32 tag);
    // A clue was chosen: that word becomes current at its first standing
    // cell without a letter in `letters`, or at its first cell when all are
    // filled. Returns the cell to focus, or -1 for a word without cells.
    qint32 chooseWord(qsizetype index, const GridLetters& letters);

    // Steps to the cell after the focused one in the current word's own
    // order and returns it; at its last cell (or with no word current) stays
    // and returns -1. The focus given to the cell then keeps this place,
    // also where a bent word passes the cell twice.
    qint32 stepForward() { return step(1); }
    // Steps to the cell before the focused one; -1 at its first cell.
    qint32 stepBack() { return step(-1); }

private:
    // Puts the focus on `tag` in the current word: at `hint` when the word
    // holds the cell there (a word may pass one cell twice), else at its
    // first place.
    void placeAt(qint32 tag, qsizetype hint);
    qint32 cellAt(qsizetype position) const;
    qint32 step(int by);

    WordList words_;
    CrosswordLayout layout_;
    qsizetype word_ = -1;
    qsizetype position_ = -1;
};
