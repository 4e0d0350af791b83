#pragma once

#include <QtGlobal>

// Bounds that keep any slot file, however damaged, from taking the program
// down. A real crossword stays far inside every one of them.
namespace Limits {

// Columns and rows of a grid that has cells. A 200 x 200 grid is built in
// about a second here; the window system copes with it and so does a person.
inline constexpr qint32 MaxGridSide = 200;

// Words in one crossword, cells in one word, and cells of all words added up.
inline constexpr qint32 MaxWords = 20000;
inline constexpr qint32 MaxWordCells = 40000;
inline constexpr qint64 MaxTotalWordCells = 400000;

// A slot file holds a few kilobytes; anything past this is no slot file.
inline constexpr qint64 MaxSlotFileBytes = 16 * 1024 * 1024;

} // namespace Limits
