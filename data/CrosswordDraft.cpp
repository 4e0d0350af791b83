/*
 * Keeps the maker's draft as one WordList whose last entry is the word in progress and whose
 * earlier entries are committed. startGrid and loadCrossword set up that shape; markCell and
 * takeBackLastMark grow and shrink the last word's cells while marks_ keeps one letter per mark
 * beside them; commitWord closes the word and appends a fresh empty one. currentWord_ and
 * currentCell_ follow the word last marked, taken back or committed.
 */
#include "CrosswordDraft.h"

#include "Crossword.h"

#include <algorithm>

void CrosswordDraft::startGrid(const MakerRules::GridSizes& sizes)
{
    countX_ = sizes.countX;
    countY_ = sizes.countY;
    totalCells_ = sizes.totalCells;
    words_ = WordList(1);
    marks_.clear();
    title_.reset();
    currentWord_ = 0;
    currentCell_ = 0;
}

void CrosswordDraft::loadCrossword(const Crossword& crossword)
{
    startGrid({crossword.countX, crossword.countY, qint32(quint32(crossword.countX) * quint32(crossword.countY))});
    words_ = crossword.words;
    // A reader may leave the count 0 (the player's way); a committed word
    // counts every cell it holds, or the save would drop some.
    for (CW& word : words_)
        word.l = qint32(word.Cells.size());
    // The appended empty word is the word in progress that the other calls expect at the end of
    // the list.
    words_.append(CW{});
    title_ = crossword.title;
    currentWord_ = qint32(words_.size() - 1);
}

void CrosswordDraft::clear()
{
    *this = CrosswordDraft();
}

bool CrosswordDraft::markCell(qint32 tag, const QString& letter)
{
    // Without a grid the list is empty, with not even a word in progress, so there is nothing to
    // mark.
    if (words_.isEmpty())
        return false;
    // The cell and its letter are appended together, so marks_ stays one entry per cell of the
    // word in progress.
    currentWord_ = qint32(words_.size() - 1);
    CW& word = words_[currentWord_];
    word.Cells.append(XY{tag});
    marks_.append(letter);
    currentCell_ = qint32(word.Cells.size() - 1);
    return true;
}

std::optional<CrosswordDraft::TakenBack> CrosswordDraft::takeBackLastMark()
{
    if (words_.isEmpty() || words_.last().Cells.isEmpty())
        return std::nullopt;
    currentWord_ = qint32(words_.size() - 1);
    CW& word = words_[currentWord_];
    TakenBack taken;
    taken.tag = word.Cells.takeLast().tag;
    taken.letter = marks_.isEmpty() ? QString() : marks_.takeLast();
    // Checked against the remaining cells, so a cell marked twice still reads as marked after one
    // take-back.
    taken.stillMarked
        = std::any_of(word.Cells.cbegin(), word.Cells.cend(), [&](const XY& xy) { return xy.tag == taken.tag; });
    taken.noCellLeft = word.Cells.isEmpty();
    currentCell_ = qint32(word.Cells.size() - 1);
    return taken;
}

bool CrosswordDraft::removeWord(qsizetype index)
{
    // committedCount leaves out the last word, so the word in progress is never removed here.
    if (index < 0 || index >= committedCount())
        return false;
    words_.remove(index);
    currentWord_ = qint32(words_.size() - 1);
    return true;
}

const CW* CrosswordDraft::commitWord(const QString& answer, const QString& clue)
{
    if (words_.isEmpty())
        return nullptr;
    currentWord_ = qint32(words_.size() - 1);
    CW& word = words_[currentWord_];
    // The index of the last marked cell, -1 when none was marked.
    currentCell_ = qint32(word.Cells.size() - 1);
    word.Word = answer;
    word.Help = clue;
    word.l = currentCell_ + 1;
    // The fresh empty word becomes the word in progress, and marks_ is emptied because its entries
    // belonged to the word just committed; currentWord_ still points at that committed word.
    words_.append(CW{});
    marks_.clear();
    return &words_[currentWord_];
}

bool CrosswordDraft::setClue(qsizetype index, const QString& clue)
{
    if (index < 0 || index >= committedCount())
        return false;
    words_[index].Help = clue;
    return true;
}

CrosswordDraft::LetterChange CrosswordDraft::letterChanged(qint32 tag, const GridLetters& letters)
{
    LetterChange change;
    const auto holds = [tag](const CW& word) {
        return std::any_of(word.Cells.cbegin(), word.Cells.cend(), [tag](const XY& xy) { return xy.tag == tag; });
    };
    const qsizetype committed = committedCount();
    // An emptied cell is refused at the first committed word holding it; words that do not hold it
    // are skipped, so no answer has been rewritten yet.
    const bool emptied = !letters.hasLetter(tag);
    for (qsizetype i = 0; i < committed; ++i) {
        if (!holds(words_[i]))
            continue;
        if (emptied) {
            change.refusedBy = i;
            return change;
        }
        // The answer is rebuilt from all the word's cells: cells reading К, О, Т with the middle
        // one changed to А give "КАТ", and the word joins `changed`.
        QString answer;
        for (const XY& xy : words_[i].Cells)
            answer += letters.letter(xy.tag);
        if (answer != words_[i].Word) {
            words_[i].Word = answer;
            change.changed.append(i);
        }
    }
    return change;
}

void CrosswordDraft::pointAtWordInProgress()
{
    currentWord_ = qint32(words_.size() - 1);
    currentCell_ = words_.isEmpty() ? -1 : qint32(words_.last().Cells.size() - 1);
}

QString CrosswordDraft::proposedTitle(const QDateTime& now, const QLocale& locale) const
{
    return title_ ? *title_ : MakerRules::defaultTitle(now, locale);
}
