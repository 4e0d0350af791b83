#pragma once

#include "Crossword.h"

#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>

class QIODevice;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A crossword on paper: the puzzle a solver fills in with a pencil (the
// title, the grid's empty squares with the words' numbers, the clue list as
// the player lists it) and, when asked, the answer key after it. The pages
// are planned first and painted after, so that a printer, a PDF and a
// preview get the same pages.
namespace CrosswordPages {

// Sizes the plan keeps to, in millimetres and points.
inline constexpr double LargestCellMm = 10.0;
inline constexpr double SmallestCellMm = 6.0; // a letter still fits a pencil
inline constexpr double CluePointSize = 10.0; // at least 9 pt stays readable
inline constexpr double TitlePointSize = 16.0;
inline constexpr double MarginMm = 15.0; // of a PDF written without a printer

// One piece of the grid on a page: the cells from `firstColumn`,
// `firstRow`, `columns` wide and `rows` high, with the cell in
// (firstColumn, firstRow) at `origin` (device pixels).
struct GridPiece
{
    QPointF origin;
    double cell = 0; // side of a square, device pixels
    qint32 firstColumn = 0;
    qint32 firstRow = 0;
    qint32 columns = 0;
    qint32 rows = 0;
    bool edgeNumbers = false; // columns and rows numbered: the grid spans pages
    QRectF bounds() const { return {origin, QSizeF(columns * cell, rows * cell)}; }
};

// A line of the clue (or answer) list, placed: its text starts at
// `baseline`'s x on that baseline.
struct TextLine
{
    QPointF baseline;
    QString text;
    QRectF box; // what the line's letters take up
    bool heading = false; // «По горизонтали», «По вертикали»: in bold
};

struct Page
{
    bool answers = false; // a page of the key: the squares hold the letters
    QString heading;
    QList<TextLine> headingLines;
    QList<GridPiece> grid; // none, or one piece
    QList<TextLine> lines;
};

struct Plan
{
    QList<Page> pages;
    double cellMm = 0; // the squares' side, the same on every page of the grid
};

// The lines of the list, as the player shows its clues ("N) clue") or, for
// the key, "N) ANSWER".
QStringList clueLines(const Crossword& crossword);
QStringList answerLines(const Crossword& crossword);

// Plans the pages for a device of `device`'s resolution and page (the area
// inside the margins).
Plan plan(const Crossword& crossword, bool answers, const QPaintDevice& device);

// Paints the plan onto a printer or a PDF writer, one page after another.
// Throws GrivloError when the device cannot be painted.
void paint(const Crossword& crossword, const Plan& plan, QPagedPaintDevice& device);
void print(const Crossword& crossword, bool answers, QPagedPaintDevice& device);

// The paper of the user's locale (LC_PAPER: A4 in Russia, Letter in the
// USA), for a PDF written without a print dialog.
QPageSize localePaper();

// The whole PDF: the locale's paper, margins of MarginMm, the title in the
// document's properties.
void writePdf(const Crossword& crossword, bool answers, QIODevice& out);

} // namespace CrosswordPages
