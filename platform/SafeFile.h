#pragma once

#include <QByteArray>
#include <QString>

#include "GrivloError.h"

class QFile;
class QSaveFile;

// Whole-file reads and writes. A file is only ever replaced once every byte of
// its new content is on disk (temporary file, then rename), so a full disk or
// a failing device leaves the old file as it was.
namespace SafeFile {

// Every failure is a GrivloError that names the file and says the cause in
// Russian («Не удалось создать файл «…»: нет папки «…»»).

// Reads the whole file at a resolved path. A file larger than maxBytes is
// refused with a message that names the limit.
QByteArray readAll(const QString& path, qint64 maxBytes);
// The same through a file object not yet open, so that a test can hand in a
// device that fails as a real one can.
QByteArray readAll(QFile& file, qint64 maxBytes);

// Throws the error that creating or replacing the file would give, and
// changes nothing.
void checkCreatable(const QString& path);

// Replaces (or creates) the file at a resolved path with exactly `data`.
void replaceContents(const QString& path, const QByteArray& data);
// The same through a save file not yet open (a failing one in the tests).
void replaceContents(QSaveFile& file, const QByteArray& data);

// What createNew throws when a file of that name came into being meanwhile.
class AlreadyExists : public GrivloError
{
public:
    using GrivloError::GrivloError;
};

// Creates the file at a resolved path with exactly `data`, where no file of
// that name exists: the content is written whole to a temporary file, then
// put in place by a step that fails when the name has been taken meanwhile
// (renameat2 with RENAME_NOREPLACE, or a hard link where the file system
// lacks it). Throws AlreadyExists then, and leaves that file alone.
void createNew(const QString& path, const QByteArray& data);

} // namespace SafeFile
