#pragma once

#include "Crossword.h"
#include "Model.h"

#include <QByteArray>
#include <QString>

class CrosswordDraft;
class QFile;
class QSaveFile;

// The slot files: ten line-oriented text files, each holding one crossword,
// kept scrambled on disk. These are the writer and the two readers that the
// maker, the player and the main menu call.
namespace SlotFile {

inline constexpr int SlotCount = 10;

// "DATA\CROSSWORDS\Crossword<N>.txt" for slot N (1 to 10).
QString slotPath(int slot);

// The plain text of a crossword: title, sizes, the number of committed words
// and a block per committed word (the first `committed` entries of `words`,
// each with its first `l` cells). Line breaks in texts become blanks and a
// character outside Windows-1251 becomes "?", so no text can break the lines.
QByteArray formatSlot(const QString& title, qint32 countX, qint32 countY, const WordList& words, qsizetype committed);

// Throws what creating the slot file would fail with (a missing folder, a
// read-only file), and changes nothing.
void checkSlotCreatable(const QString& path);

// Writes the crossword scrambled. The file is replaced in one step: it never
// lies on disk as plain text, and a failed write leaves the old one whole.
void storeSlot(const QString& path, const QByteArray& plainText);
// The same into a save file not yet open, named as the file system names it.
void storeSlot(QSaveFile& file, const QByteArray& plainText);

// The same into a slot believed empty: fails with SafeFile::AlreadyExists,
// leaving that file alone, when a crossword was stored there meanwhile (two
// imports at once, another copy of Grivlo).
void storeNewSlot(const QString& path, const QByteArray& plainText);

// What a reader builds as it reads, each value as soon as it is read.
class LoadTarget
{
public:
    virtual ~LoadTarget() = default;
    virtual void buildGrid(qint32 countX, qint32 countY) = 0;
    // May throw the cell list's index error.
    virtual void showCell(qint32 tag) = 0;
    virtual void wordLoaded(qsizetype index, const CW& word) = 0;
};

// The readers and the writer take either the program's path of a slot file
// or a file object not yet open, through which a test hands in a failing
// device.

// The player's reader: reads the file's bytes, descrambles them in memory
// and parses them into countX, countY and words, handing each step to
// `target`. The file is only opened for reading.
void readSlot(const QString& path, qint32& countX, qint32& countY, WordList& words, LoadTarget& target);
void readSlot(QFile& file, qint32& countX, qint32& countY, WordList& words, LoadTarget& target);
// The same, with the title read into `title` where it is not null.
void readSlot(QFile& file, QString* title, qint32& countX, qint32& countY, WordList& words, LoadTarget& target);

// The main menu's title reader: the first line of the descrambled file. The
// file is only opened for reading.
QString readSlotTitle(const QString& path);
QString readSlotTitle(QFile& file);

// Reads a slot file whole, as the player does, and fails where the player's
// load would stop (a missing or damaged file, a cell outside the grid): a
// crossword that leaves Grivlo is never half of one. Only reads.
Crossword readCrossword(const QString& path);
Crossword readCrossword(QFile& file);

// The slot file's plain text for a whole crossword (every word committed,
// each with all its cells).
QByteArray formatCrossword(const Crossword& crossword);

// The slot file's text of the maker's draft under `title`: the sizes and
// every committed word; the word in progress is never saved.
QByteArray formatDraft(const CrosswordDraft& draft, const QString& title);

} // namespace SlotFile
