#pragma once

#include <QString>
#include <QVector>

// A reference to one letter cell: its number, which is also its position in
// the window's cell list.
struct XY
{
    qint32 tag = 0;
};

// One word of a crossword. The letters live in the window's GridLetters; a
// word holds only the numbers of its cells in letter order, the answer and
// the clue.
struct CW
{
    QVector<XY> Cells;
    qint32 l = 0; // the cell count, set by the maker when the word is committed
    QString Word;
    QString Help;
};

using WordList = QVector<CW>;
