#pragma once

#include "AnsiCodec.h"
#include "Crossword.h"
#include "IpuzHtmlText.h"

#include <QByteArray>
#include <QString>

// ipuz (version 2), the open JSON format of crosswords, written and read
// through Qt's own JSON.
//
// Written: the grids of rows (a cell of no word is null, a word cell holds
// its letter in `solution` and a number in `puzzle`, else 0), and the clues
// either as the standard Across and Down lists, when every word is a straight
// run that any reader finds from its numbered cell, or else as one list
// "Clues" whose entries give each word's cells in letter order, [column, row]
// counted from 1 as the ipuz text counts them. Across and Down carry the
// numbers every reader gives such a grid (1, 2, 3... in reading order of the
// cells that begin a run, shared by an across and a down word), since readers
// number the grid themselves; the list "Clues" and its grid keep Grivlo's
// numbers, the words' places in the crossword.
//
// Read: every clue becomes a word with its cells in letter order, from its
// explicit cells or from its numbered cell and direction; the answer comes
// from `solution`, the clue loses its HTML. Anything that cannot become a
// crossword of Grivlo's (no solution, a cell of several letters, a letter
// outside Windows-1251, a clue off the grid, sizes past Limits) is refused
// with GrivloError naming the reason.
//
// The writer is IpuzWriter.cpp, the reader IpuzReader.cpp, and the HTML of
// the texts IpuzHtmlText.cpp.
namespace Ipuz {

// Which form the clues take in the written file.
enum class ClueForm { AcrossDown, ExplicitCells };
ClueForm clueFormFor(const Crossword& crossword);

// The file's bytes (UTF-8 JSON).
QByteArray write(const Crossword& crossword);

// `fileName` (without its extension) is the title when the file has none.
// A character of the title or a clue that Windows-1251 lacks becomes a close
// equivalent (or "?"), counted in `replaced` when given.
Crossword read(const QByteArray& bytes, const QString& fileName, AnsiCodec::Replacements* replaced = nullptr);

} // namespace Ipuz
