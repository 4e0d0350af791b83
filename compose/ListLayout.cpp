#include "ListLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace ListLayout {
namespace {

    // The board is wide enough for any grid of MaxSide started at its centre,
    // with an empty border, so that no check needs a bounds test.
    constexpr int Side = 2 * MaxSide + 3;
    constexpr int Centre = MaxSide + 1;
    constexpr quint8 AcrossBit = 1;
    constexpr quint8 DownBit = 2;

    // xorshift64* seeded through splitmix64: fixed arithmetic, so the same
    // seed draws the same numbers with any compiler and standard library.
    class Random
    {
    public:
        explicit Random(quint64 seed)
        {
            quint64 z = seed + 0x9E3779B97F4A7C15ull;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            state_ = (z ^ (z >> 31)) | 1;
        }
        quint64 next()
        {
            state_ ^= state_ >> 12;
            state_ ^= state_ << 25;
            state_ ^= state_ >> 27;
            return state_ * 0x2545F4914F6CDD1Dull;
        }
        // In [0, 1).
        double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    private:
        quint64 state_;
    };

    // FNV-1a over the words: the list's own seed.
    quint64 seedOf(const QStringList& words, quint32 variant)
    {
        quint64 hash = 0xCBF29CE484222325ull ^ variant;
        for (const QString& word : words) {
            for (const QChar c : word) {
                hash ^= c.unicode();
                hash *= 0x100000001B3ull;
            }
            hash ^= 0xFFFF;
            hash *= 0x100000001B3ull;
        }
        return hash;
    }

    struct Candidate
    {
        int start = 0; // cell index of the first letter
        bool across = true;
        int crossings = 0;
        double score = 0;
    };

    class Board
    {
    public:
        Board()
            : letter_(size_t(Side) * Side, 0)
            , dirs_(size_t(Side) * Side, 0)
        { }

        void clear()
        {
            for (int cell : used_) {
                letter_[size_t(cell)] = 0;
                dirs_[size_t(cell)] = 0;
            }
            used_.clear();
            placed_.clear();
            crossings_ = 0;
        }

        bool isEmpty() const { return used_.empty(); }

        // The grid a try must stay inside; never past MaxSide.
        void setFrame(int width, int height)
        {
            frameWidth_ = std::clamp(width, 1, MaxSide);
            frameHeight_ = std::clamp(height, 1, MaxSide);
        }

        static int step(bool across) { return across ? 1 : Side; }

        // The crossings a word would make at `start`, or -1 where it breaks a
        // rule or leaves the bounds.
        int crossingsAt(const QString& word, int start, bool across) const
        {
            const int length = int(word.size());
            const int x = start % Side;
            const int y = start / Side;
            const int endX = across ? x + length - 1 : x;
            const int endY = across ? y : y + length - 1;
            if (x < 1 || y < 1 || endX > Side - 2 || endY > Side - 2)
                return -1;
            if (std::max(maxX_, endX) - std::min(minX_, x) >= frameWidth_
                || std::max(maxY_, endY) - std::min(minY_, y) >= frameHeight_)
                return -1;
            const int along = step(across);
            const int side = step(!across);
            if (letter_[size_t(start - along)] || letter_[size_t(start + length * along)])
                return -1;
            const quint8 mine = across ? AcrossBit : DownBit;
            const char16_t* letters = reinterpret_cast<const char16_t*>(word.constData());
            int crossings = 0;
            for (int i = 0, cell = start; i < length; ++i, cell += along) {
                const char16_t here = letter_[size_t(cell)];
                if (here) {
                    if (here != letters[i] || (dirs_[size_t(cell)] & mine))
                        return -1;
                    ++crossings;
                } else if (letter_[size_t(cell - side)] || letter_[size_t(cell + side)]) {
                    return -1;
                }
            }
            return crossings;
        }

        void put(int wordIndex, const QString& word, int start, bool across)
        {
            const int along = step(across);
            const quint8 mine = across ? AcrossBit : DownBit;
            for (int i = 0, cell = start; i < int(word.size()); ++i, cell += along) {
                if (letter_[size_t(cell)])
                    ++crossings_;
                else
                    used_.push_back(cell);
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

        // The area of the grid once a word of `length` is at `start`.
        qint64 areaWith(int start, int length, bool across) const
        {
            const int x = start % Side;
            const int y = start / Side;
            const int width = std::max(maxX_, across ? x + length - 1 : x) - std::min(minX_, x) + 1;
            const int height = std::max(maxY_, across ? y : y + length - 1) - std::min(minY_, y) + 1;
            return qint64(width) * height;
        }

        std::vector<int> missing(int wordCount) const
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

        const std::vector<Placement>& placements() const { return placed_; }
        int width() const { return placed_.empty() ? 0 : maxX_ - minX_ + 1; }
        int height() const { return placed_.empty() ? 0 : maxY_ - minY_ + 1; }

        // Whether a placement has a letter on the board's edge, where moving
        // it elsewhere may shrink the grid.
        bool onEdge(const Placement& p, int length) const
        {
            const int endX = p.across ? p.column + length - 1 : p.column;
            const int endY = p.across ? p.row : p.row + length - 1;
            return p.column == minX_ || p.row == minY_ || endX == maxX_ || endY == maxY_;
        }

        // Puts back placements of an earlier layout, each once it crosses
        // what is back already and keeps the rules: a part of a good layout
        // need not be one (two words that met only through a third one taken
        // out can touch), so each is checked again. Gives the words left out.
        std::vector<int> replay(const std::vector<Placement>& keep, const QStringList& words)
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

        const std::vector<int>& used() const { return used_; }
        char16_t letterAt(int cell) const { return letter_[size_t(cell)]; }
        quint8 dirsAt(int cell) const { return dirs_[size_t(cell)]; }
        int filled() const { return int(used_.size()); }
        int crossings() const { return crossings_; }
        qint64 area() const { return qint64(maxX_ - minX_ + 1) * (maxY_ - minY_ + 1); }

        Layout layout(int wordCount) const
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

    private:
        std::vector<char16_t> letter_;
        std::vector<quint8> dirs_;
        std::vector<int> used_;
        std::vector<Placement> placed_; // board coordinates
        int crossings_ = 0;
        int frameWidth_ = MaxSide;
        int frameHeight_ = MaxSide;
        int minX_ = Centre, maxX_ = Centre, minY_ = Centre, maxY_ = Centre;
    };

    // How a try weighs a placement: the grid's fill once the word is in,
    // crossings, and a little chance so that tries differ.
    struct Weights
    {
        double crossing = 0.08;
        double noise = 0.05;
        bool firstFit = false; // the baseline: take the first place found
    };

    // The best place for a word on a board that holds some words already,
    // or false where it crosses none of them.
    bool findPlace(const Board& board, const QString& word, const Weights& weights, Random& random, Candidate& best)
    {
        const int length = int(word.size());
        if (length > MaxSide)
            return false;
        bool found = false;
        const std::vector<int>& used = board.used();
        const double filledBefore = board.filled();
        for (size_t u = 0; u < used.size(); ++u) {
            const int cell = used[u];
            const quint8 dirs = board.dirsAt(cell);
            if (dirs == (AcrossBit | DownBit))
                continue;
            const bool across = dirs == DownBit;
            const char16_t letter = board.letterAt(cell);
            const int along = Board::step(across);
            for (int i = 0; i < length; ++i) {
                if (word.at(i).unicode() != letter)
                    continue;
                const int start = cell - i * along;
                const int crossings = board.crossingsAt(word, start, across);
                if (crossings <= 0)
                    continue;
                if (weights.firstFit) {
                    best = {start, across, crossings, 0.0};
                    return true;
                }
                const double fill = (filledBefore + length - crossings) / double(board.areaWith(start, length, across));
                const double score = fill + weights.crossing * crossings + weights.noise * random.unit();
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

    // Places the words in `order`; a word that finds no place waits until
    // the others are in and tries again, as long as that places more.
    void layInOrder(Board& board, const QStringList& words, const std::vector<int>& order, const Weights& weights,
                    Random& random)
    {
        board.clear();
        std::vector<int> pending;
        for (int index : order) {
            if (!placeWord(board, index, words.at(index), weights, random))
                pending.push_back(index);
        }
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

    // The same placements moved so that their grid sits at the board's
    // centre: taking words out on one side and putting them in on the other
    // would otherwise walk the grid off the board.
    std::vector<Placement> centred(std::vector<Placement> placements, const QStringList& words)
    {
        int minX = Side, minY = Side, maxX = 0, maxY = 0;
        for (const Placement& p : placements) {
            const int length = int(words.at(p.word).size());
            minX = std::min(minX, p.column);
            minY = std::min(minY, p.row);
            maxX = std::max(maxX, p.across ? p.column + length - 1 : p.column);
            maxY = std::max(maxY, p.across ? p.row : p.row + length - 1);
        }
        const int dx = Centre - (minX + maxX) / 2;
        const int dy = Centre - (minY + maxY) / 2;
        for (Placement& p : placements) {
            p.column += dx;
            p.row += dy;
        }
        return placements;
    }

    // Puts in the words not on the board yet, wherever they fit.
    void placeRest(Board& board, const QStringList& words, const Weights& weights, Random& random)
    {
        std::vector<int> pending = board.missing(int(words.size()));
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

    // Starts with the first word of `order`, then each time puts in the word
    // and place that score best among all the words still out.
    void layBestFirst(Board& board, const QStringList& words, const std::vector<int>& order, const Weights& weights,
                      Random& random)
    {
        board.clear();
        std::vector<int> pending(order.begin(), order.end());
        while (!pending.empty() && board.isEmpty()) {
            const int first = pending.front();
            pending.erase(pending.begin());
            placeWord(board, first, words.at(first), weights, random);
        }
        while (!pending.empty()) {
            Candidate best;
            size_t bestAt = 0;
            bool found = false;
            for (size_t i = 0; i < pending.size(); ++i) {
                Candidate here;
                if (findPlace(board, words.at(pending[i]), weights, random, here)
                    && (!found || here.score > best.score)) {
                    best = here;
                    bestAt = i;
                    found = true;
                }
            }
            if (!found)
                break;
            board.put(pending[bestAt], words.at(pending[bestAt]), best.start, best.across);
            pending.erase(pending.begin() + qsizetype(bestAt));
        }
    }

    // Which of two layouts is better: more words, then more of their
    // letters, then a denser grid with more crossings and a shape nearer a
    // square.
    double quality(const Layout& layout, const QStringList& words)
    {
        if (layout.placed.isEmpty())
            return 0;
        qint64 letters = 0;
        for (const Placement& p : layout.placed)
            letters += words.at(p.word).size();
        const double ratio = double(std::min(layout.width, layout.height)) / std::max(layout.width, layout.height);
        return layout.placed.size() * 1e9 + double(letters) * 1e3 + layout.fill()
            + 0.05 * layout.crossings / layout.placed.size() + 0.05 * ratio;
    }

    // Layouts built afresh; the best is then worked over 50 times as often.
    // A list of 60 takes a few hundred milliseconds on a busy 2-core
    // machine; past that a try grows with about the cube of the words, so
    // fewer are made and 200 words still take about a second.
    int defaultTries(int wordCount)
    {
        if (wordCount <= 60)
            return 60;
        return std::max(12, 60 * 60 * 60 / (wordCount * wordCount));
    }

} // namespace

Layout lay(const QStringList& words, quint32 variant, int tries)
{
    const int count = int(words.size());
    if (count == 0)
        return {};
    if (tries <= 0)
        tries = defaultTries(count);
    Random random(seedOf(words, variant));
    Board board;
    Layout best;
    std::vector<Placement> bestPlacements; // board coordinates
    constexpr size_t Starts = 4;
    std::vector<std::vector<Placement>> starts(Starts);
    std::vector<double> startQuality(Starts, -1.0);
    double bestQuality = -1;
    int longest = 0;
    qint64 letters = 0;
    for (const QString& word : words) {
        longest = std::max(longest, int(word.size()));
        letters += word.size();
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::vector<double> keys(static_cast<size_t>(count));
    // The fill a try aims at, a little past the best so far: a frame of
    // that area holds the try to it, and what finds no room inside the frame
    // joins outside it.
    double target = 0.4;
    for (int t = 0; t < tries; ++t) {
        Weights weights;
        // Longer words first, shuffled among words of about the same length.
        const double spread = t == 0 ? 0.0 : 1.0 + 3.0 * random.unit();
        weights.noise = t == 0 ? 0.0 : 0.02 + 0.1 * random.unit();
        weights.crossing = 0.1 + 0.3 * random.unit();
        for (int i = 0; i < count; ++i)
            keys[size_t(i)] = words.at(i).size() + spread * random.unit();
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] > keys[size_t(b)]; });
        const bool framed = t >= 2;
        if (framed) {
            target = std::clamp(best.fill() * (0.95 + 0.35 * random.unit()), 0.2, 0.9);
            const double area = letters * 0.85 / target;
            const double aspect = 0.6 + 0.9 * random.unit();
            const int width = std::max(longest, int(std::lround(std::sqrt(area * aspect))));
            const int height = std::max(2, int(std::lround(area / width)));
            board.setFrame(width, height);
        } else {
            board.setFrame(MaxSide, MaxSide);
        }
        // Choosing among all the words at every step costs the square of
        // the list: worth it for a class's list, not for hundreds of words.
        if (t % 2 && count <= 80)
            layBestFirst(board, words, order, weights, random);
        else
            layInOrder(board, words, order, weights, random);
        if (framed) {
            // What found no room inside the frame may still join outside it.
            board.setFrame(MaxSide, MaxSide);
            placeRest(board, words, weights, random);
        }
        Layout layout = board.layout(count);
        const double q = quality(layout, words);
        const size_t segment = size_t(t) * Starts / size_t(tries);
        if (q > startQuality[segment]) {
            startQuality[segment] = q;
            starts[segment] = board.placements();
        }
        if (q > bestQuality) {
            bestQuality = q;
            best = std::move(layout);
            bestPlacements = board.placements();
        }
    }
    // Then the best layouts are worked over, the best of each quarter of the
    // tries in turn (one start alone stays in its own valley): a few words,
    // mostly from the edges, are taken out and put back where the grid
    // stays smallest; a change that is no worse is kept, so the search walks
    // across plateaus.
    std::vector<Placement> current;
    double currentQuality = -1;
    std::vector<int> edge;
    std::vector<Placement> keep;
    const int rounds = tries * 50;
    for (int t = 0; t < rounds; ++t) {
        if (t % (rounds / int(Starts)) == 0) {
            const size_t s = std::min(Starts - 1, size_t(t / (rounds / int(Starts))));
            current = starts[s].empty() ? bestPlacements : starts[s];
            currentQuality = startQuality[s];
        }
        if (current.size() <= 1)
            continue; // one word: nothing to move
        board.setFrame(MaxSide, MaxSide);
        board.replay(current, words);
        edge.clear();
        for (size_t i = 0; i < current.size(); ++i) {
            if (board.onEdge(current[i], int(words.at(current[i].word).size())))
                edge.push_back(int(i));
        }
        std::vector<bool> out(current.size(), false);
        const int taken = 1 + int(random.next() % 3);
        for (int k = 0; k < taken; ++k) {
            const bool fromEdge = !edge.empty() && random.unit() < 0.8;
            const size_t at
                = fromEdge ? size_t(edge[random.next() % edge.size()]) : size_t(random.next() % current.size());
            out[at] = true;
        }
        keep.clear();
        std::vector<int> removed;
        for (size_t i = 0; i < current.size(); ++i) {
            if (out[i])
                removed.push_back(current[i].word);
            else
                keep.push_back(current[i]);
        }
        const std::vector<int> cut = board.replay(keep, words);
        removed.insert(removed.end(), cut.begin(), cut.end());
        const int slack = random.unit() < 0.5 ? 0 : 1;
        board.setFrame(board.width() + slack, board.height() + (1 - slack));
        Weights weights;
        weights.noise = 0.05 * random.unit();
        weights.crossing = 0.1 + 0.3 * random.unit();
        for (size_t k = removed.size(); k > 1; --k)
            std::swap(removed[k - 1], removed[size_t(random.next() % k)]);
        for (int index : removed)
            placeWord(board, index, words.at(index), weights, random);
        board.setFrame(MaxSide, MaxSide);
        placeRest(board, words, weights, random);
        Layout layout = board.layout(count);
        const double q = quality(layout, words);
        if (q >= currentQuality) {
            currentQuality = q;
            current = centred(board.placements(), words);
            if (q > bestQuality) {
                bestQuality = q;
                best = std::move(layout);
            }
        }
    }
    return best;
}

Layout layGreedy(const QStringList& words)
{
    Random random(1);
    Board board;
    std::vector<int> order(static_cast<size_t>(words.size()));
    std::iota(order.begin(), order.end(), 0);
    Weights weights;
    weights.firstFit = true;
    layInOrder(board, words, order, weights, random);
    return board.layout(int(words.size()));
}

} // namespace ListLayout
