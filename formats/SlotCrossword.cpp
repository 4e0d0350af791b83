/*
 * Reads and writes whole crosswords in the slot format through SlotFile's readSlot and formatSlot.
 * Reading goes through CheckedLoad, which refuses any cell tag outside the grid the file declares,
 * and then sets each word's length to its cell count. Writing sets the same lengths on a copy
 * before formatting.
 */
#include "SlotFile.h"

#include "CrosswordDraft.h"
#include "GrivloError.h"
#include "WinPath.h"

#include <QFile>

namespace SlotFile {
namespace {

    // Checks each cell as the player's grid would when it shows it.
    class CheckedLoad : public LoadTarget
    {
    public:
        void buildGrid(qint32 countX, qint32 countY) override
        {
            // The product is taken in 64 bits so two large sides cannot overflow. A non-positive
            // side gives no cells, so every later tag is refused.
            cellCount_ = countX > 0 && countY > 0 ? qint64(countX) * countY : 0;
        }
        void showCell(qint32 tag) override
        {
            if (tag < 0 || tag >= cellCount_)
                throwListIndexError(tag);
        }
        void wordLoaded(qsizetype, const CW&) override { }

    private:
        qint64 cellCount_ = 0;
    };

    Crossword read(QFile& file)
    {
        Crossword crossword;
        CheckedLoad target;
        readSlot(file, &crossword.title, crossword.countX, crossword.countY, crossword.words, target);
        // A word's length is taken from the cells actually read.
        for (CW& word : crossword.words)
            word.l = qint32(word.Cells.size());
        return crossword;
    }

} // namespace

Crossword readCrossword(const QString& path)
{
    QFile file(WinPath::resolve(path));
    return read(file);
}

Crossword readCrossword(QFile& file)
{
    return read(file);
}

QByteArray formatCrossword(const Crossword& crossword)
{
    // The words are copied so the lengths can be reset without changing the caller's crossword.
    WordList words = crossword.words;
    for (CW& word : words)
        word.l = qint32(word.Cells.size());
    return formatSlot(crossword.title, crossword.countX, crossword.countY, words, words.size());
}

QByteArray formatDraft(const CrosswordDraft& draft, const QString& title)
{
    // The draft's last word is left out of the written count. formatSlot bounds the count, so a
    // draft with no words writes none.
    return formatSlot(title, draft.countX(), draft.countY(), draft.words(), draft.words().size() - 1);
}

} // namespace SlotFile
