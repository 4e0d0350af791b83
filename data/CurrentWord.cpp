#include "CurrentWord.h"

#include <span>
#include <utility>

CurrentWord::CurrentWord(const WordList& words, CrosswordLayout layout)
    : words_(words)
    , layout_(std::move(layout))
{ }

CurrentWord::CurrentWord(const WordList& words, qint32 countX, qint32 countY)
    : CurrentWord(words, CrosswordLayout(countX, countY, std::span<const CW>(words.constData(), size_t(words.size()))))
{ }

QVector<qsizetype> CurrentWord::wordsThrough(qint32 tag) const
{
    QVector<qsizetype> through;
    if (const CrosswordLayout::Cell* cell = layout_.cell(tag)) {
        for (const qint32 word : cell->words)
            through.append(word);
    }
    return through;
}

bool CurrentWord::enterCell(qint32 tag)
{
    const QVector<qsizetype> through = wordsThrough(tag);
    const qsizetype before = word_;
    if (through.isEmpty()) {
        word_ = -1;
        position_ = -1;
    } else if (through.contains(word_)) {
        placeAt(tag, position_);
    } else {
        word_ = through.first();
        placeAt(tag, -1);
    }
    return word_ != before;
}

bool CurrentWord::switchWordAt(qint32 tag)
{
    const QVector<qsizetype> through = wordsThrough(tag);
    if (through.isEmpty())
        return enterCell(tag);
    const qsizetype before = word_;
    const qsizetype at = through.indexOf(word_);
    word_ = through[(at + 1) % through.size()]; // not there (-1): the first
    placeAt(tag, -1);
    return word_ != before;
}

void CurrentWord::placeAt(qint32 tag, qsizetype hint)
{
    if (cellAt(hint) == tag) {
        position_ = hint;
        return;
    }
    const QVector<XY>& cells = words_[word_].Cells;
    position_ = -1;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].tag == tag) {
            position_ = i;
            return;
        }
    }
}

qint32 CurrentWord::cellAt(qsizetype position) const
{
    if (word_ < 0 || position < 0 || position >= words_[word_].Cells.size())
        return -1;
    return words_[word_].Cells[position].tag;
}

qint32 CurrentWord::step(int by)
{
    const qint32 tag = position_ < 0 ? -1 : cellAt(position_ + by);
    if (tag >= 0)
        position_ += by;
    return tag;
}

qint32 CurrentWord::chooseWord(qsizetype index, const GridLetters& letters)
{
    if (index < 0 || index >= words_.size() || words_[index].Cells.isEmpty())
        return -1;
    const QVector<XY>& cells = words_[index].Cells;
    word_ = index;
    position_ = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (letters.stands(cells[i].tag) && !letters.hasLetter(cells[i].tag)) {
            position_ = i;
            break;
        }
    }
    return cells[position_].tag;
}
