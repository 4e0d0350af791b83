#include "CrosswordDraft.h"

#include "SlotFile.h"

void CrosswordDraft::startGrid(const MakerRules::GridSizes& sizes)
{
    countX_ = sizes.countX;
    countY_ = sizes.countY;
    totalCells_ = sizes.totalCells;
    words_ = WordList(1);
    currentWord_ = 0;
    currentCell_ = 0;
}

void CrosswordDraft::clear()
{
    *this = CrosswordDraft();
}

bool CrosswordDraft::markCell(qint32 tag)
{
    if (words_.isEmpty())
        return false;
    currentWord_ = qint32(words_.size() - 1);
    CW& word = words_[currentWord_];
    word.Cells.append(XY{tag});
    currentCell_ = qint32(word.Cells.size() - 1);
    return true;
}

const CW* CrosswordDraft::commitWord(const QString& answer, const QString& clue)
{
    if (words_.isEmpty())
        return nullptr;
    currentWord_ = qint32(words_.size() - 1);
    CW& word = words_[currentWord_];
    currentCell_ = qint32(word.Cells.size() - 1);
    word.Word = answer;
    word.Help = clue;
    word.l = currentCell_ + 1;
    words_.append(CW{});
    return &words_[currentWord_];
}

void CrosswordDraft::pointAtWordInProgress()
{
    currentWord_ = qint32(words_.size() - 1);
    currentCell_ = words_.isEmpty() ? -1 : qint32(words_.last().Cells.size() - 1);
}

QByteArray CrosswordDraft::slotText(const QString& title) const
{
    return SlotFile::formatSlot(title, countX_, countY_, words_, words_.size() - 1);
}
