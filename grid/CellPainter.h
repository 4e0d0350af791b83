#pragma once

#include <QFont>
#include <QRect>
#include <QTextLayout>

// What the painted cells share with the one real edit box laid over them:
// the same face and the same layout of a letter, so that a cell looks the
// same with the box on it and without. The painting itself is
// LetterGrid::paintCells, in CellPainter.cpp.
namespace CellPainter {

// The letters' face, upright and bold whatever the window's face.
const QFont& letterFont();

} // namespace CellPainter

// One letter laid out as the edit box lays out its text, kept for every cell
// that shows the same letter.
struct LaidOutText
{
    QTextLayout layout;
    int height = 0; // of the line, at least the font's height
    int width = 0; // used by the text, as the edit box rounds it
    int ascentDiff = 0; // the line's rounded ascent above the font's
    QRect ink; // the pixels the letter covers, from where the line is drawn
};
