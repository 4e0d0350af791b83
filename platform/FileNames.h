#pragma once

#include <QString>

// The file name Grivlo proposes when a crossword leaves it (a PDF, a web
// page, an ipuz file): its title, made into a name that every file system
// takes.
namespace FileNames {

// A name is at most 255 units of the file system's own measure: bytes of
// the local encoding on Linux's file systems, UTF-16 units on Windows'. A
// save first writes "<name>.XXXXXX" beside the target, so the name leaves
// room for that.
inline constexpr int MaxNameLength = 255 - 7;

// How long a name is in that measure.
qsizetype nameLength(const QString& name);

// The title as a file name with ".extension": the characters some file
// system refuses (/ \ : * ? " < > | and control codes) as "_", no leading
// dot that would hide the file, "Кроссворд" for an empty title, and a long
// title cut (at a whole character, trailing blanks and dots dropped) so that
// the name is at most MaxNameLength long.
QString fromTitle(const QString& title, const QString& extension);

// The user's documents folder, or the home folder where there is none yet:
// where every file dialog of Grivlo starts.
QString documentsFolder();

// That name in the documents folder.
QString proposedPath(const QString& title, const QString& extension);

} // namespace FileNames
