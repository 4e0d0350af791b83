#pragma once

#include <QByteArray>
#include <QString>

// Slot files and help texts hold 8-bit text in the Cyrillic ANSI code page,
// Windows-1251.
namespace AnsiCodec {

// One byte per character; a character the code page lacks becomes "?".
// (Qt's own encoder would put byte 1A there, which a reader of our files
// takes for the end of the file.)
QByteArray encode(const QString& text);

QString decode(const QByteArray& bytes);

} // namespace AnsiCodec
