#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Words laid out as a crossword: straight runs across or down, sharing a
// cell only where they cross on the same letter, never touching side by side
// or end to end elsewhere, all in one connected piece, the grid cut to them.
// A word that cannot join the rest is left out, and said to be.
//
// The same words give the same layout on any machine: the search draws its
// chances from a generator of its own, seeded by the words and the variant,
// and it tries a number of layouts counted from the list, never timed, so a
// busy machine gives the same crossword, only later.
namespace ListLayout {

struct Placement
{
    int word = 0; // index in the list given
    int column = 0; // of the first letter, from 0 at the grid's left
    int row = 0; // from 0 at the top
    bool across = true; // else down
};

struct Layout
{
    int width = 0; // columns
    int height = 0; // rows
    QList<Placement> placed; // in reading order of first cells, across before down
    QList<int> leftOut; // indexes of the words not placed, in list order
    int crossings = 0; // cells shared by two words
    int filledCells = 0; // cells holding a letter

    // Letters per cell of the grid's area.
    double fill() const { return width * height == 0 ? 0.0 : double(filledCells) / (width * height); }
};

// The widest and tallest grid a layout may take (the slot file's bound).
inline constexpr int MaxSide = 200;

// Lays the words out. `variant` 0 is the usual layout; another number gives
// another good layout of the same words («Другой вариант»). `tries` 0 lets
// the list's size decide how many layouts are tried.
Layout lay(const QStringList& words, quint32 variant = 0, int tries = 0);

// One layout built word by word, each joining where it first fits: the
// plain approach, kept as the benchmark's baseline.
Layout layGreedy(const QStringList& words);

// Whether a layout keeps every rule above; empty when it does, else what is
// wrong. The tests check every layout with it.
QString brokenRule(const QStringList& words, const Layout& layout);

} // namespace ListLayout
