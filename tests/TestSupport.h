#pragma once

#include "Crossword.h"
#include "Model.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary working folder holding a copy of the program's DATA/ tree
// (with an empty CROSSWORDS/), made the current directory for its lifetime.
class TempWorkspace
{
public:
    TempWorkspace();
    ~TempWorkspace();
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    QString path() const { return dir_.path(); }
    // A file below the workspace, by its path on disk ("DATA/CROSSWORDS/...").
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A fixture from tests/data.
QByteArray fixture(const QString& name);

// Scrambled with the slot file key, as the program stores it.
QByteArray scrambled(const QByteArray& plain);
QByteArray descrambled(const QByteArray& bytes);

// Slot N's file on disk in the current workspace.
QString slotFileOnDisk(int slot);

// A path as the program's messages name it: absolute, with the system's
// separators.
QString messagePath(const QString& path);

// A path as the file system tells it from others: letter case counts on
// Linux and not on Windows, where "DATA" and "Data" are one folder.
QString asTheFileSystemSees(const QString& path);

// Whether this Windows program runs under Wine, where a few limits are the
// Linux file system's below it.
bool runsUnderWine();

// Devices that fail as real ones do, handed to the code under test in place
// of its own file objects (compare KeePassXC's FailDevice).

// A save to a disk that fills up after `room` bytes: what comes after is
// refused with ENOSPC, what came before is in the temporary file.
class FullDiskFile : public QSaveFile
{
public:
    FullDiskFile(const QString& path, qint64 room);

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 room_;
};

// A save file that cannot be created (EACCES), as a read-only file cannot
// even by root, for whom chmod proves nothing.
class UncreatableFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;
    bool open(OpenMode mode) override;
};

// A file that opens but whose every read fails with EIO, as on a failing disk.
class UnreadableFile : public QFile
{
public:
    using QFile::QFile;

protected:
    qint64 readData(char* data, qint64 length) override;
};

// Replaces the file at `path` with one whose every read fails with EIO, for
// code that opens the file itself (the main menu's refresh): a link to
// /proc/self/mem, whose first byte is address 0, which no process maps.
void makeUnreadable(const QString& path);

// A committed word: its answer, its cells in letter order and its clue.
CW makeWord(const QString& answer, const QList<qint32>& cells, const QString& clue);

// Committed words written "0 2 4=КОТ" (the cell numbers, then the answer),
// with no clue.
WordList wordsFromEntries(const QStringList& entries);

// The letters that a word's cells hold in its crossword, in the word's order.
QString lettersOf(const Crossword& crossword, const CW& word);

// Two ipuz files in the workspace, of one-word crosswords alike but for their
// titles («Первый», «Второй»): what two imports racing into one slot bring.
QStringList rivalImports(const TempWorkspace& ws);

// A word pattern read independently of compose/: the plain scan that a
// program without an index would make ("?" or "." one letter, "*" any run,
// Е standing for Ё as well; case ignored).
QRegularExpression patternAsRegex(const QString& pattern);
