/*
 * Keeps a crossword on a square board of Side × Side cells, storing each cell's letter, the
 * directions of the words through it, and for each letter the cells that hold it. put records a
 * word and widens the bounding box, crossingsAt decides whether a word may go at a place inside
 * the current frame, and findPlace scores every legal place reached through cellsWith. placeWord
 * and placeRest build a layout from word indexes, replay rebuilds one from saved placements, and
 * layout turns the board into grid coordinates. Random and centred serve the search that calls
 * these.
 */
#include "ListLayoutBoard.h"

#include <algorithm>
#include <utility>

namespace ListLayout::Search {

// The seed is mixed so that seeds differing in one bit still give unrelated states; or-ing in 1
// keeps the state odd, so it is never zero.
Random::Random(quint64 seed)
{
    quint64 z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = (z ^ (z >> 31)) | 1;
}

// One list per UTF-16 code unit, so cellsWith can index by the letter directly.
Board::Board()
    : letter_(size_t(Side) * Side, 0)
    , dirs_(size_t(Side) * Side, 0)
    , byLetter_(size_t(0x10000))
{ }

// Only the cells listed in used_ are reset, so a clear costs as much as the letters placed, not
// the whole board; the bounds are left stale and put resets them when placed_ is empty.
void Board::clear()
{
    for (int cell : used_) {
        byLetter_[letter_[size_t(cell)]].clear();
        letter_[size_t(cell)] = 0;
        dirs_[size_t(cell)] = 0;
    }
    used_.clear();
    placed_.clear();
    crossings_ = 0;
}

// Out-of-range sizes are clamped to 1..MaxSide, so a frame of 0 or less still holds one cell.
void Board::setFrame(int width, int height)
{
    frameWidth_ = std::clamp(width, 1, MaxSide);
    frameHeight_ = std::clamp(height, 1, MaxSide);
}

// Returns -1 where the word may not go, else the count of cells it shares; 0 means a legal place
// that joins nothing, which callers treat as no place.
int Board::crossingsAt(const QString& word, int start, bool across) const
{
    const int length = int(word.size());
    const int x = start % Side;
    const int y = start / Side;
    const int endX = across ? x + length - 1 : x;
    const int endY = across ? y : y + length - 1;
    // The one-cell border keeps every neighbour read below, cell ± along and cell ± side, inside
    // the board.
    if (x < 1 || y < 1 || endX > Side - 2 || endY > Side - 2)
        return -1;
    // The box with the word added must stay inside the frame: with minX_ 10, maxX_ 19 and frame
    // width 10, a word across from column 20 gives a span of 10 and is refused.
    if (std::max(maxX_, endX) - std::min(minX_, x) >= frameWidth_
        || std::max(maxY_, endY) - std::min(minY_, y) >= frameHeight_)
        return -1;
    const int along = step(across);
    const int side = step(!across);
    // The cells just before and after the word must be empty, or it would run into another word
    // end to end.
    if (letter_[size_t(start - along)] || letter_[size_t(start + length * along)])
        return -1;
    const quint8 mine = across ? AcrossBit : DownBit;
    const char16_t* letters = reinterpret_cast<const char16_t*>(word.constData());
    int crossings = 0;
    for (int i = 0, cell = start; i < length; ++i, cell += along) {
        const char16_t here = letter_[size_t(cell)];
        if (here) {
            // A shared cell must hold the same letter and not already carry a word in this
            // direction; an empty cell must have empty neighbours on both sides.
            if (here != letters[i] || (dirs_[size_t(cell)] & mine))
                return -1;
            ++crossings;
        } else if (letter_[size_t(cell - side)] || letter_[size_t(cell + side)]) {
            return -1;
        }
    }
    return crossings;
}

// A word laid along another one row apart shares the empty row between them
// instead of emptying one of its own: what packs a grid tight.
int Board::contactAt(const QString& word, int start, bool across) const
{
    const int length = int(word.size());
    const int along = step(across);
    const int side = step(!across);
    auto shared = [&](int empty, int from) {
        for (const int n : {empty + 1, empty - 1, empty + Side, empty - Side}) {
            if (n != from && letter_[size_t(n)])
                return 1;
        }
        return 0;
    };
    int contact = 0;
    for (int i = 0, cell = start; i < length; ++i, cell += along) {
        if (letter_[size_t(cell)])
            continue;
        if (!letter_[size_t(cell - side)])
            contact += shared(cell - side, cell);
        if (!letter_[size_t(cell + side)])
            contact += shared(cell + side, cell);
    }
    return contact;
}

// Assumes crossingsAt accepted the place; a cell already filled counts as a crossing and is not
// added to used_ or byLetter_ again, so each filled cell is listed once.
void Board::put(int wordIndex, const QString& word, int start, bool across)
{
    const int along = step(across);
    const quint8 mine = across ? AcrossBit : DownBit;
    for (int i = 0, cell = start; i < int(word.size()); ++i, cell += along) {
        if (letter_[size_t(cell)]) {
            ++crossings_;
        } else {
            used_.push_back(cell);
            byLetter_[word.at(i).unicode()].push_back(cell);
        }
        letter_[size_t(cell)] = word.at(i).unicode();
        dirs_[size_t(cell)] |= mine;
    }
    const int x = start % Side;
    const int y = start / Side;
    if (placed_.empty()) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
    }
    minX_ = std::min(minX_, x);
    minY_ = std::min(minY_, y);
    maxX_ = std::max(maxX_, across ? x + int(word.size()) - 1 : x);
    maxY_ = std::max(maxY_, across ? y : y + int(word.size()) - 1);
    placed_.push_back({wordIndex, x, y, across});
}

// The bounding box's area if the word were put at start; findPlace divides by it to get the fill.
qint64 Board::areaWith(int start, int length, bool across) const
{
    const int x = start % Side;
    const int y = start / Side;
    const int width = std::max(maxX_, across ? x + length - 1 : x) - std::min(minX_, x) + 1;
    const int height = std::max(maxY_, across ? y : y + length - 1) - std::min(minY_, y) + 1;
    return qint64(width) * height;
}

// A part of a good layout need not be one (two words that met only through
// a third one taken out can touch), so each placement is checked again.
std::vector<int> Board::replay(const std::vector<Placement>& keep, const QStringList& words)
{
    clear();
    std::vector<Placement> pending = keep;
    bool progress = true;
    while (progress && !pending.empty()) {
        progress = false;
        std::vector<Placement> still;
        for (const Placement& p : pending) {
            const QString& word = words.at(p.word);
            const int start = p.row * Side + p.column;
            if (placed_.empty() || crossingsAt(word, start, p.across) > 0) {
                put(p.word, word, start, p.across);
                progress = true;
            } else {
                still.push_back(p);
            }
        }
        pending.swap(still);
    }
    std::vector<int> cut;
    for (const Placement& p : pending)
        cut.push_back(p.word);
    return cut;
}

// Indexes of the words not on the board, in list order.
std::vector<int> Board::missing(int wordCount) const
{
    std::vector<bool> isPlaced(size_t(wordCount), false);
    for (const Placement& p : placed_)
        isPlaced[size_t(p.word)] = true;
    std::vector<int> result;
    for (int i = 0; i < wordCount; ++i) {
        if (!isPlaced[size_t(i)])
            result.push_back(i);
    }
    return result;
}

// Shifts every placement so the box's top-left corner becomes column 0, row 0.
Layout Board::layout(int wordCount) const
{
    Layout result;
    if (placed_.empty()) {
        for (int i = 0; i < wordCount; ++i)
            result.leftOut.append(i);
        return result;
    }
    result.width = maxX_ - minX_ + 1;
    result.height = maxY_ - minY_ + 1;
    result.crossings = crossings_;
    result.filledCells = filled();
    std::vector<bool> isPlaced(size_t(wordCount), false);
    for (const Placement& p : placed_) {
        result.placed.append({p.word, p.column - minX_, p.row - minY_, p.across});
        isPlaced[size_t(p.word)] = true;
    }
    for (int i = 0; i < wordCount; ++i) {
        if (!isPlaced[size_t(i)])
            result.leftOut.append(i);
    }
    // Reading order of first cells; across before down in one cell.
    std::stable_sort(result.placed.begin(), result.placed.end(), [](const Placement& a, const Placement& b) {
        if (a.row != b.row)
            return a.row < b.row;
        if (a.column != b.column)
            return a.column < b.column;
        return a.across && !b.across;
    });
    return result;
}

namespace {

    // The baseline's place: the first that fits, the board's cells in the
    // order they were filled.
    bool firstFit(const Board& board, const QString& word, Candidate& best)
    {
        for (const int cell : board.used()) {
            const quint8 dirs = board.dirsAt(cell);
            // A cell with words in both directions can take no more.
            if (dirs == (AcrossBit | DownBit))
                continue;
            // The new word runs across the one already there: across when the cell holds only a
            // down word, down otherwise.
            const bool across = dirs == DownBit;
            for (int i = 0; i < int(word.size()); ++i) {
                if (word.at(i).unicode() != board.letterAt(cell))
                    continue;
                const int start = cell - i * Board::step(across);
                const int crossings = board.crossingsAt(word, start, across);
                if (crossings > 0) {
                    best = {start, across, crossings, 0.0};
                    return true;
                }
            }
        }
        return false;
    }

} // namespace

bool findPlace(const Board& board, const QString& word, const Weights& weights, Random& random, Candidate& best)
{
    const int length = int(word.size());
    // A word longer than MaxSide cannot fit any grid.
    if (length > MaxSide)
        return false;
    if (weights.firstFit)
        return firstFit(board, word, best);
    bool found = false;
    const double filledBefore = board.filled();
    // For letter i of the word and each cell holding that letter, start is set so that letter
    // lands on the cell.
    for (int i = 0; i < length; ++i) {
        const char16_t letter = word.at(i).unicode();
        for (const int cell : board.cellsWith(letter)) {
            const quint8 dirs = board.dirsAt(cell);
            if (dirs == (AcrossBit | DownBit))
                continue;
            const bool across = dirs == DownBit;
            const int along = Board::step(across);
            const int start = cell - i * along;
            const int crossings = board.crossingsAt(word, start, across);
            if (crossings <= 0)
                continue;
            // Fill of the box after the move: with 20 cells filled, a word of 5 crossing once and
            // a box of 40, (20 + 5 − 1) / 40 = 0.6.
            const double fill = (filledBefore + length - crossings) / double(board.areaWith(start, length, across));
            double score = fill + weights.crossing * crossings + weights.noise * random.unit();
            if (weights.contact > 0)
                score += weights.contact * board.contactAt(word, start, across) / length;
            if (!found || score > best.score) {
                best = {start, across, crossings, score};
                found = true;
            }
        }
    }
    return found;
}

bool placeWord(Board& board, int index, const QString& word, const Weights& weights, Random& random)
{
    if (word.size() > MaxSide)
        return false;
    // The first word goes across at the board's centre cell.
    if (board.isEmpty()) {
        board.put(index, word, Centre * Side + Centre, true);
        return true;
    }
    Candidate best;
    if (!findPlace(board, word, weights, random, best))
        return false;
    board.put(index, word, best.start, best.across);
    return true;
}

// Repeats passes over the words still out until a pass places none, since a word may fit only
// after others have joined.
void placeRest(Board& board, std::vector<int> pending, const QStringList& words, const Weights& weights,
               Random& random)
{
    bool progress = true;
    while (progress && !pending.empty()) {
        progress = false;
        std::vector<int> still;
        for (int index : pending) {
            if (placeWord(board, index, words.at(index), weights, random))
                progress = true;
            else
                still.push_back(index);
        }
        pending.swap(still);
    }
}

// Tries every word not yet on the board.
void placeRest(Board& board, const QStringList& words, const Weights& weights, Random& random)
{
    placeRest(board, board.missing(int(words.size())), words, weights, random);
}

// Taking words out on one side and putting them in on the other would
// otherwise walk the grid off the board.
std::vector<Placement> centred(std::vector<Placement> placements, const QStringList& words)
{
    const Box box(placements, words);
    const int dx = Centre - (box.minX + box.maxX) / 2;
    const int dy = Centre - (box.minY + box.maxY) / 2;
    for (Placement& p : placements) {
        p.column += dx;
        p.row += dy;
    }
    return placements;
}

} // namespace ListLayout::Search
