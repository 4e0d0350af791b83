#pragma once

#include "ListLayout.h"

#include <algorithm>
#include <vector>

// The board the layout search works on, and how a word finds its place on
// it: shared by the layouts built afresh and by the squeeze that packs the
// best of them tighter.
namespace ListLayout::Search {

// The board is wide enough for any grid of MaxSide started at its centre,
// with an empty border, so that no check needs a bounds test.
inline constexpr int Side = 2 * MaxSide + 3;
inline constexpr int Centre = MaxSide + 1;
inline constexpr quint8 AcrossBit = 1;
inline constexpr quint8 DownBit = 2;

// xorshift64* seeded through splitmix64: fixed arithmetic, so the same seed
// draws the same numbers with any compiler and standard library.
class Random
{
public:
    explicit Random(quint64 seed);
    quint64 next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // In [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // In [0, bound).
    int below(int bound) { return int(next() % quint64(bound)); }

private:
    quint64 state_;
};

struct Candidate
{
    int start = 0; // cell index of the first letter
    bool across = true;
    int crossings = 0;
    double score = 0;
};

// Placements here are in board coordinates.
class Board
{
public:
    Board();

    void clear();
    bool isEmpty() const { return used_.empty(); }

    // The grid the words must stay inside, wherever it lies; never past
    // MaxSide.
    void setFrame(int width, int height);

    static int step(bool across) { return across ? 1 : Side; }

    // The crossings a word would make at `start`, or -1 where it breaks a
    // rule or leaves the frame.
    int crossingsAt(const QString& word, int start, bool across) const;
    // How many of the empty cells a word at `start` needs beside it are
    // already beside another word's letter.
    int contactAt(const QString& word, int start, bool across) const;
    void put(int wordIndex, const QString& word, int start, bool across);
    // The area of the grid once a word of `length` is at `start`.
    qint64 areaWith(int start, int length, bool across) const;

    // Puts back placements of an earlier layout, each once it crosses what
    // is back already and keeps the rules. Gives the words left out.
    std::vector<int> replay(const std::vector<Placement>& keep, const QStringList& words);

    std::vector<int> missing(int wordCount) const;
    const std::vector<Placement>& placements() const { return placed_; }
    const std::vector<int>& used() const { return used_; }
    // The filled cells that hold `letter`, in the order they were filled.
    const std::vector<int>& cellsWith(char16_t letter) const { return byLetter_[letter]; }
    char16_t letterAt(int cell) const { return letter_[size_t(cell)]; }
    quint8 dirsAt(int cell) const { return dirs_[size_t(cell)]; }
    int filled() const { return int(used_.size()); }
    int crossings() const { return crossings_; }
    int width() const { return placed_.empty() ? 0 : maxX_ - minX_ + 1; }
    int height() const { return placed_.empty() ? 0 : maxY_ - minY_ + 1; }
    Layout layout(int wordCount) const;

private:
    std::vector<char16_t> letter_;
    std::vector<quint8> dirs_;
    std::vector<int> used_;
    // Cells by letter, so that a word looks only at the cells it can cross.
    std::vector<std::vector<int>> byLetter_;
    std::vector<Placement> placed_;
    int crossings_ = 0;
    int frameWidth_ = MaxSide;
    int frameHeight_ = MaxSide;
    int minX_ = Centre, maxX_ = Centre, minY_ = Centre, maxY_ = Centre;
};

// How a search weighs a placement: the grid's fill once the word is in,
// crossings, the empty cells it shares with words beside it, and a little
// chance so that tries differ.
struct Weights
{
    double crossing = 0.08;
    double noise = 0.05;
    double contact = 0;
    bool firstFit = false; // the baseline: take the first place found
};

// The best place for a word on a board that holds some words already, or
// false where it crosses none of them inside the frame.
bool findPlace(const Board& board, const QString& word, const Weights& weights, Random& random, Candidate& best);
// Puts a word at its best place, or in the middle of an empty board.
bool placeWord(Board& board, int index, const QString& word, const Weights& weights, Random& random);
// Puts in the words of `pending`, in turn, wherever they fit, as long as
// each round places more.
void placeRest(Board& board, std::vector<int> pending, const QStringList& words, const Weights& weights,
               Random& random);
// The same for every word not on the board yet.
void placeRest(Board& board, const QStringList& words, const Weights& weights, Random& random);

// The grid that a layout's placements take, in board coordinates.
struct Box
{
    int minX = Side, maxX = 0, minY = Side, maxY = 0;
    Box(const std::vector<Placement>& placements, const QStringList& words)
    {
        for (const Placement& p : placements) {
            const int length = int(words.at(p.word).size());
            minX = std::min(minX, p.column);
            minY = std::min(minY, p.row);
            maxX = std::max(maxX, p.across ? p.column + length - 1 : p.column);
            maxY = std::max(maxY, p.across ? p.row : p.row + length - 1);
        }
    }
    bool holds(const Placement& p, int length) const
    {
        const int endX = p.across ? p.column + length - 1 : p.column;
        const int endY = p.across ? p.row : p.row + length - 1;
        return p.column >= minX && endX <= maxX && p.row >= minY && endY <= maxY;
    }
};

// The same placements moved so that their grid sits at the board's centre.
std::vector<Placement> centred(std::vector<Placement> placements, const QStringList& words);

} // namespace ListLayout::Search
