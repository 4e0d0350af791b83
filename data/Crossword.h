#pragma once

#include "Model.h"

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>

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
