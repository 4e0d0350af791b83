#pragma once

#include "Crossword.h"
#include "TestSupport.h"

// The crosswords that the ipuz tests write and read back.

// Straight runs.
// 5 columns, 4 rows (cell = column * 4 + row):
//   Д О М # #
//   У # А # .
//   Б Е Р Е Г
//   # # Т # .
inline Crossword houseByTheRiver()
{
    Crossword c;
    c.title = QStringLiteral("Дом у реки");
    c.countX = 5;
    c.countY = 4;
    c.words = {makeWord(QStringLiteral("ДОМ"), {0, 4, 8}, QStringLiteral("Жилище")),
               makeWord(QStringLiteral("ДУБ"), {0, 1, 2}, QStringLiteral("Дерево с желудями")),
               makeWord(QStringLiteral("МАРТ"), {8, 9, 10, 11}, QStringLiteral("Первый месяц весны")),
               makeWord(QStringLiteral("БЕРЕГ"), {2, 6, 10, 14, 18}, QStringLiteral("Край реки"))};
    return c;
}

// A bent word, 3 x 3 (cell = column * 3 + row): ЛЕСОК along the top row, then
// down the right column at the corner; СОК shares its last three cells.
//   Л Е С
//   . . О
//   . . К
inline Crossword littleWood()
{
    Crossword c;
    c.title = QStringLiteral("Лесок");
    c.countX = 3;
    c.countY = 3;
    c.words = {makeWord(QStringLiteral("ЛЕСОК"), {0, 3, 6, 7, 8}, QStringLiteral("Небольшой лес")),
               makeWord(QStringLiteral("СОК"), {6, 7, 8}, QStringLiteral("Напиток"))};
    return c;
}
