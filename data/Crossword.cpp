/*
 * Maps each cell to its word's letter, cells past an answer getting none; QHash::insert replaces,
 * so later words win.
 */
#include "Crossword.h"

#include <QHash>

QHash<qint32, QChar> Crossword::cellLetters() const
{
    QHash<qint32, QChar> letters;
    for (const CW& word : words) {
        const qsizetype count = qMin(word.Cells.size(), word.Word.size());
        for (qsizetype i = 0; i < count; ++i)
            letters.insert(word.Cells.at(i).tag, word.Word.at(i));
    }
    return letters;
}
