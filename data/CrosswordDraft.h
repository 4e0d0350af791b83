#pragma once

#include "GridLetters.h"
#include "MakerRules.h"
#include "Model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct Crossword;

// The crossword a maker window builds: the grid's sizes and its words, the
// committed ones first and then exactly one word in progress. Before a grid
// is set up (no answer to the size prompts yet, or a refused one) there are
// no sizes and no words at all, not even one in progress.
class CrosswordDraft
{
public:
    // A new grid: its sizes, no committed word, an empty word in progress.
    void startGrid(const MakerRules::GridSizes& sizes);
    // A saved crossword taken up again where the base was made: its sizes,
    // its words committed in the file's order (each with all its cells), an
    // empty word in progress, and its title for the next save to propose.
    void loadCrossword(const Crossword& crossword);
    // Back to no grid: sizes 0 0, no words.
    void clear();

    qint32 countX() const { return countX_; }
    qint32 countY() const { return countY_; }
    qint32 totalCells() const { return totalCells_; }

    // The committed words, then the word in progress.
    const WordList& words() const { return words_; }
    bool hasWordInProgress() const { return !words_.isEmpty(); }
    // The index of the word last worked on, and of its last marked cell.
    qint32 currentWord() const { return currentWord_; }
    qint32 currentCell() const { return currentCell_; }

    // Appends a cell to the word in progress (a cell may be marked twice,
    // and then counts twice); `letter` is what the mark added to the word
    // box, so that taking the mark back can take exactly that away. Without a
    // grid there is no word to mark and nothing changes: returns false.
    bool markCell(qint32 tag, const QString& letter = QString());

    // The last mark of the word in progress, taken back.
    struct TakenBack
    {
        qint32 tag = 0;
        QString letter; // what its mark added to the word box
        bool stillMarked = false; // the cell was marked more than once
        bool noCellLeft = false; // the word in progress has no cell now
    };
    // Nothing when the word in progress has no cell (or there is no grid).
    std::optional<TakenBack> takeBackLastMark();

    // Removes the committed word at `index` (0 for the first); the words
    // after it move up, so their numbers follow the order as before. The word
    // in progress cannot be removed: returns false for it and past it.
    bool removeWord(qsizetype index);
    qsizetype committedCount() const { return words_.isEmpty() ? 0 : words_.size() - 1; }

    // Commits the word in progress with its answer and clue; its cell count
    // `l` is the number of cells marked so far. A new, empty word in progress
    // follows. Returns the committed word, or nullptr without a grid.
    const CW* commitWord(const QString& answer, const QString& clue);

    // Replaces the clue of committed word `index`, which keeps its place
    // and so its number. Returns false for no committed word.
    bool setClue(qsizetype index, const QString& clue);

    // A cell's letter changed in `letters`: every committed word through the
    // cell reads its answer from its cells there again. A cell of a
    // committed word cannot be left without a letter: then nothing changes
    // and `refusedBy` names the first word holding it.
    struct LetterChange
    {
        std::optional<qsizetype> refusedBy;
        QList<qsizetype> changed; // the words whose answer now reads differently
    };
    LetterChange letterChanged(qint32 tag, const GridLetters& letters);

    // Notes the word in progress as the one last worked on, as a save does.
    void pointAtWordInProgress();

    // The title a save proposes: a reopened crossword's own, otherwise
    // "Кроссворд " with the date and time.
    QString proposedTitle(const QDateTime& now, const QLocale& locale = QLocale::system()) const;

private:
    qint32 countX_ = 0;
    qint32 countY_ = 0;
    qint32 totalCells_ = 0;
    qint32 currentWord_ = 0;
    qint32 currentCell_ = 0;
    WordList words_;
    QStringList marks_; // per cell of the word in progress: the letter it added
    std::optional<QString> title_; // of the crossword reopened
};
