#pragma once

#include "GrivloError.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A list of words and clues as a teacher writes it: one word a line, then a
// tab, a dash («—», «–», «-») or a colon, then the clue. Blank lines and lines
// starting with "#" are passed over.
namespace WordListReader {

struct Entry
{
    QString word; // letters only, as written: case kept, Ё kept
    QString clue;
    int line = 0; // counted from 1, for messages
};

// A line that breaks the rules stops the whole list: the message names the
// line and what is wrong with it, and `line()` lets a window select it.
class ListError : public GrivloError
{
public:
    ListError(int line, const QString& problem);
    int line() const noexcept { return line_; }

private:
    int line_;
};

// The file's bytes as text: UTF-8 (with or without a byte-order mark) when
// they are valid UTF-8, else Windows-1251 as older editors save it.
QString decode(const QByteArray& bytes);

// Throws ListError at the first bad line; an empty list is an error too.
QList<Entry> parse(const QString& text);
QList<Entry> read(const QByteArray& bytes);

} // namespace WordListReader
