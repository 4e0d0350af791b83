#pragma once

#include "Crossword.h"
#include "ListLayout.h"
#include "WordListReader.h"

#include <QList>
#include <QString>
#include <QStringList>

// A list of words and clues made into a crossword of Grivlo's: laid out, then
// numbered as the player numbers them (in the layout's reading order).
namespace ListCrossword {

struct Result
{
    Crossword crossword;
    ListLayout::Layout layout;
    QStringList leftOut; // the words that found no place, in list order
};

Result compose(const QList<WordListReader::Entry>& entries, const QString& title, quint32 variant = 0);

// The crossword of a layout: the grid cut to the words, each word's cells
// numbered down each column (column × rows + row) in letter order.
Crossword toCrossword(const QList<WordListReader::Entry>& entries, const ListLayout::Layout& layout,
                      const QString& title);

// «Уложено 18 слов из 20; не уложены: ЁЖ, ЩИ», as the window shows and a
// screen reader says it.
QString summary(int placed, int total, const QStringList& leftOut);

} // namespace ListCrossword
