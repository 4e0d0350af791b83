#pragma once

#include <QByteArray>
#include <QString>

// A text file read the Pascal way, with exactly the three operations our
// readers need. The file is taken in whole when it is opened; a byte 1A
// (Ctrl-Z) is the end of the file for all of them.
class TextReader
{
public:
    // Opens the file at a resolved path, refusing one larger than maxBytes.
    // A failure names the file and its cause, as SafeFile says them.
    TextReader(const QString& path, qint64 maxBytes);

    // Reads a file's content already in memory (a slot file descrambled
    // there, so that the file itself is only ever read).
    explicit TextReader(QByteArray content);

    // Skips bytes up to code 32, then takes at most 32 bytes above 32 as one
    // token: a 32-bit integer, decimal or hexadecimal ("$", "x" or "0x").
    // Anything else is "Invalid numeric input"; at the end of the file: 0.
    qint32 readInteger();

    // Consumes up to and including the next LF (a CR before it belongs to
    // the line end); stops quietly at the end of the file.
    void skipLine();

    // Everything up to the line end (LF or CR LF, left unread); a CR not
    // followed by LF is dropped. Empty at the end of the file.
    QString readText();

    bool atEnd() const { return pos_ >= end_; }

    // Parses a token as readInteger does; false if it is not a number.
    static bool parseInteger(QByteArrayView token, qint32& value);

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
};
