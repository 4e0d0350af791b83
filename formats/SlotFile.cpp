/*
 * Reads and writes slot files, which are CRLF text lines in the ANSI code page, scrambled as a
 * whole with the slot file key. A slot holds the title, then countX and countY on one line, then
 * the word count. For each word it then holds the cell count, one tag per line, the answer and the
 * clue. formatSlot builds the plain text, and storeSlot or storeNewSlot scramble and write it.
 * readSlot descrambles in memory, checks every count against Limits, and reports the grid and each
 * cell and word to a LoadTarget as it reads them.
 */
#include "SlotFile.h"

#include "AnsiCodec.h"
#include "GrivloError.h"
#include "Limits.h"
#include "SafeFile.h"
#include "Scrambler.h"
#include "TextReader.h"
#include "WinPath.h"

#include <QFile>
#include <QSaveFile>

namespace SlotFile {
namespace {

    const QByteArray LineEnd("\r\n");

    // CR and LF become spaces so a text can never split into two lines and shift every field after
    // it.
    QByteArray textLine(const QString& text)
    {
        QByteArray bytes = AnsiCodec::encode(text);
        for (char& c : bytes) {
            if (c == '\r' || c == '\n')
                c = ' ';
            else if (c == 0x1A) // a reader takes it for the end of the file
                c = '?';
        }
        return bytes + LineEnd;
    }

    QByteArray numberLine(qint64 value)
    {
        return QByteArray::number(value) + LineEnd;
    }

    void checkGridSize(qint32 countX, qint32 countY)
    {
        // A side of zero or less passes here; only positive sizes above the bound are refused.
        if (countX > 0 && countY > 0 && (countX > Limits::MaxGridSide || countY > Limits::MaxGridSide)) {
            throw GrivloError(
                QStringLiteral("Размер сетки %1 × %2 больше допустимого: не более %3 клеток по каждой оси")
                    .arg(countX)
                    .arg(countY)
                    .arg(Limits::MaxGridSide));
        }
    }

    [[noreturn]] void throwRangeCheck()
    {
        throw GrivloError(QStringLiteral("Range check error"));
    }

    // The slot file's text, descrambled in memory. A file that cannot be
    // read fails naming the file and the cause, or the size bound.
    TextReader openSlot(QFile& file)
    {
        // At most MaxSlotFileBytes are read before descrambling.
        return TextReader(descrambleSlotBytes(SafeFile::readAll(file, Limits::MaxSlotFileBytes)));
    }

} // namespace

QString slotPath(int slot)
{
    // The separators are backslashes; for slot 3 the path ends in Crossword3.txt.
    return QStringLiteral("DATA\\CROSSWORDS\\Crossword%1.txt").arg(slot);
}

QByteArray formatSlot(const QString& title, qint32 countX, qint32 countY, const WordList& words, qsizetype committed)
{
    // For example, committed −1 writes no words, and 7 with 5 words writes 5.
    committed = qBound<qsizetype>(0, committed, words.size());
    QByteArray out = textLine(title);
    out += QByteArray::number(countX) + ' ' + QByteArray::number(countY) + LineEnd;
    out += numberLine(committed);
    for (qsizetype i = 0; i < committed; ++i) {
        const CW& word = words.at(i);
        // Only the first l cells are written, bounded to the cells the word has, so the count line
        // always matches the tag lines that follow it.
        const qint32 count = qBound<qint32>(0, word.l, qint32(word.Cells.size()));
        out += numberLine(count);
        for (qint32 j = 0; j < count; ++j)
            out += numberLine(word.Cells.at(j).tag);
        out += textLine(word.Word);
        out += textLine(word.Help);
    }
    return out;
}

void checkSlotCreatable(const QString& path)
{
    SafeFile::checkCreatable(WinPath::resolve(path));
}

void storeSlot(const QString& path, const QByteArray& plainText)
{
    QSaveFile file(WinPath::resolve(path));
    storeSlot(file, plainText);
}

void storeSlot(QSaveFile& file, const QByteArray& plainText)
{
    // The whole content is scrambled before it reaches the file.
    SafeFile::replaceContents(file, scrambleSlotBytes(plainText));
}

void storeNewSlot(const QString& path, const QByteArray& plainText)
{
    SafeFile::createNew(WinPath::resolve(path), scrambleSlotBytes(plainText));
}

void readSlot(const QString& path, qint32& countX, qint32& countY, WordList& words, LoadTarget& target)
{
    QFile file(WinPath::resolve(path));
    readSlot(file, countX, countY, words, target);
}

void readSlot(QFile& slotFile, qint32& countX, qint32& countY, WordList& words, LoadTarget& target)
{
    readSlot(slotFile, nullptr, countX, countY, words, target);
}

void readSlot(QFile& slotFile, QString* title, qint32& countX, qint32& countY, WordList& words, LoadTarget& target)
{
    // words is cleared first, so if a later check throws, it keeps only what was read up to that
    // point.
    words.clear();
    TextReader file = openSlot(slotFile);
    if (title)
        *title = file.readText();
    else
        file.skipLine(); // the title is the menu's

    // After x and y the rest of their shared line is skipped, as it is after every integer below.
    const qint32 x = file.readInteger();
    const qint32 y = file.readInteger();
    file.skipLine();
    checkGridSize(x, y);
    // countX and countY change only after the size check passes. buildGrid runs before any
    // showCell, which CheckedLoad depends on for its bound.
    countX = x;
    countY = y;
    target.buildGrid(countX, countY);

    const qint32 wordCount = file.readInteger();
    file.skipLine();
    if (wordCount < 0)
        throwRangeCheck();
    if (wordCount > Limits::MaxWords) {
        throw GrivloError(
            QStringLiteral("Слишком много слов в кроссворде: %1 (не более %2)").arg(wordCount).arg(Limits::MaxWords));
    }
    words.resize(wordCount);

    // The running total is 64-bit and covers all words. Each count is checked before resize, so an
    // oversized count never allocates.
    qint64 totalCells = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        CW& word = words[i];
        const qint32 cellCount = file.readInteger();
        file.skipLine();
        if (cellCount < 0)
            throwRangeCheck();
        totalCells += cellCount;
        if (cellCount > Limits::MaxWordCells || totalCells > Limits::MaxTotalWordCells) {
            throw GrivloError(
                QStringLiteral("Слишком много клеток в словах кроссворда: не более %1 в слове и %2 во всех")
                    .arg(Limits::MaxWordCells)
                    .arg(Limits::MaxTotalWordCells));
        }
        word.Cells.resize(cellCount);
        for (XY& cell : word.Cells) {
            cell.tag = file.readInteger();
            file.skipLine();
            // The target sees each tag as it is read and may throw before the word is finished.
            target.showCell(cell.tag);
        }
        word.Word = file.readText();
        file.skipLine();
        word.Help = file.readText();
        file.skipLine();
        target.wordLoaded(i, word);
    }
}

QString readSlotTitle(const QString& path)
{
    QFile file(WinPath::resolve(path));
    return readSlotTitle(file);
}

QString readSlotTitle(QFile& file)
{
    // The whole file is read and descrambled, but only its first line is parsed.
    return openSlot(file).readText();
}

} // namespace SlotFile
