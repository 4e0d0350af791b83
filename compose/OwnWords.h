#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The author's own words: СЛОВАРЬ.txt in the data folder, one word a line,
// in UTF-8 or Windows-1251 (as Notepad on either system saves it), with or
// without a byte-order mark, with CR LF or LF line ends, in any alphabet.
namespace OwnWords {

inline constexpr char16_t FileName[] = u"СЛОВАРЬ.txt";

struct List
{
    std::vector<QString> words; // in capitals, in the file's order
    // What was left out and why, for the author to put right; empty when
    // every line was a word.
    QString problem;
};

// The file's path in `dataFolder`, found in any letter case; empty when
// there is none.
QString pathIn(const QString& dataFolder);

// The words of the file's bytes. A line that is empty or blank is passed
// over; one that is not a single word of letters (two words, a digit, a
// hyphen) is left out and named in `problem`.
List read(const QByteArray& bytes);

// The file at `path` (none: an empty list). A file that cannot be read
// gives an empty list and says why in `problem`.
List load(const QString& path);

} // namespace OwnWords
