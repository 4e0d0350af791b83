#pragma once

#include "CrosswordLayout.h"
#include "CrosswordPages.h"

#include <QFont>

// What the page plan and the page painter must agree on: the faces and sizes
// of the text, and which cells the grid has.
namespace CrosswordPages {

inline constexpr double EdgePointSize = 7.0;
inline constexpr double PageNumberPointSize = 8.0;

// The same widths on a preview's screen, a printer and a PDF: no hinting.
inline QFont pageFont(const QString& family, QFont::StyleHint hint, double pointSize, bool bold)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

inline QFont sansFont(double pointSize, bool bold = false)
{
    return pageFont(QStringLiteral("Liberation Sans"), QFont::SansSerif, pointSize, bold);
}

inline QFont clueFont(bool bold = false)
{
    return pageFont(QStringLiteral("Liberation Serif"), QFont::Serif, CluePointSize, bold);
}

// The number font for squares of `cell` millimetres, and the letters'.
inline double numberPointSize(double cellMm)
{
    return cellMm * 0.8;
}
inline double letterPointSize(double cellMm)
{
    return cellMm * 1.9;
}

// Where the words' cells are: the grid is drawn from the first column
// and row that hold one to the last, and only those cells.
struct Cells
{
    explicit Cells(const Crossword& crossword)
        : layout(crossword)
        , minColumn(layout.minColumn())
        , maxColumn(layout.maxColumn())
        , minRow(layout.minRow())
        , maxRow(layout.maxRow())
    { }
    CrosswordLayout layout;
    qint32 minColumn, maxColumn, minRow, maxRow;

    bool empty() const { return maxColumn < minColumn; }
    qint32 columns() const { return maxColumn - minColumn + 1; }
    qint32 rows() const { return maxRow - minRow + 1; }
    const CrosswordLayout::Cell* at(qint32 column, qint32 row) const
    {
        return layout.cell(qint64(column) * layout.countY() + row);
    }
};

} // namespace CrosswordPages
