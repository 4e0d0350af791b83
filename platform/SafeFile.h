#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes. A file is only ever replaced once every byte of
// its new content is on disk (temporary file, then rename), so a full disk or
// a failing device leaves the old file as it was.
namespace SafeFile {

// Which family of messages a failure gets: the stream one ("Cannot open file
// "%s". %s", "Cannot create file "%s". %s", "Stream write error") or the text
// file one ("The specified file was not found", "File access denied", ...).
enum class Style { Stream, TextFile };

// Reads the whole file at a resolved path. A file larger than maxBytes is
// refused with a message that names the limit.
QByteArray readAll(const QString& path, qint64 maxBytes, Style style);

// Throws the error that creating or replacing the file would give, and
// changes nothing.
void checkCreatable(const QString& path, Style style);

// Replaces (or creates) the file at a resolved path with exactly `data`.
void replaceContents(const QString& path, const QByteArray& data, Style style);

// The text file message for a system error code met while using `path`.
QString textFileMessage(int systemError, const QString& path);

// One-shot faults for the tests: the next replaceContents meets a device
// that stops after so many bytes (as a full disk does) or that cannot be
// created (as a read-only file cannot, even for root); the n-th readAll from
// now meets a read error of the device.
struct Faults
{
    qint64 failAfterBytes = -1;
    int writesBeforeFailure = 0; // replacements that go through before the failing one
    bool failCreate = false;
    int failNthRead = 0;
};
Faults& testFaults();

} // namespace SafeFile
