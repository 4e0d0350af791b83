#pragma once

#include "Model.h"

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>

class QFile;

// A whole stored crossword, as the other formats (paper, ipuz, a web page)
// take it from a slot and give it back: the title, the sizes and the words in
// the file's order. A word's number is its position in that order plus one,
// as the player numbers it.
struct Crossword
{
    QString title;
    qint32 countX = 0;
    qint32 countY = 0;
    WordList words;

    // The letter of every cell that some word holds, by cell number; where
    // words disagree on a shared cell, the later word's letter stands, as the
    // player's colours do.
    QHash<qint32, QChar> cellLetters() const;
};

namespace SlotFile {

// Reads a slot file whole, as the player does, and fails where the player's
// load would stop (a missing or damaged file, a cell outside the grid): a
// crossword that leaves Grivlo is never half of one. Only reads.
Crossword readCrossword(const QString& path);
Crossword readCrossword(QFile& file);

// The slot file's plain text for a whole crossword (every word committed,
// each with all its cells).
QByteArray formatCrossword(const Crossword& crossword);

} // namespace SlotFile
