#include "ListLayout.h"
#include "ListLayoutBoard.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace ListLayout {
namespace {

    using namespace Search;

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
        placeRest(board, std::move(pending), words, weights, random);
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

    // Layouts built afresh before the squeeze. With the squeeze, a list of
    // 60 takes a few hundred milliseconds on a busy 2-core machine; past
    // that a try grows with about the cube of the words, so fewer are made
    // and 200 words still take about a second.
    int defaultTries(int wordCount)
    {
        if (wordCount <= 60)
            return 60;
        return std::max(12, 60 * 60 * 60 / (wordCount * wordCount));
    }

    // Rounds of the squeeze for each try: a round costs about as much as
    // the list is long, so a short list is squeezed longer for the same
    // time.
    int squeezeRounds(int wordCount)
    {
        return std::clamp(12000 / wordCount, 20, 500);
    }

    // How far a frame is from holding every word: the squares of the
    // lengths of the words in it, so that a long word, the hardest to fit,
    // counts most, then the crossings, which leave more room. While words
    // are left out of the grid at any size, the count of words placed comes
    // first, as it does for the layout chosen.
    qint64 frameScore(const Board& board, const QStringList& words, bool allIn)
    {
        qint64 score = 0;
        for (const Placement& p : board.placements())
            score += qint64(words.at(p.word).size()) * words.at(p.word).size();
        if (!allIn)
            score += qint64(board.placements().size()) * (qint64(MaxSide) * MaxSide * words.size());
        return score * 1000 + board.crossings();
    }

    // The frames smaller than a grid of width × height that the squeeze
    // tries, the largest first: a row or a column less, then other shapes,
    // none longer than twice its width nor shorter than the longest word.
    std::vector<std::pair<int, int>> smallerFrames(int width, int height, int longest)
    {
        std::vector<std::pair<int, int>> frames;
        const int area = width * height;
        for (int w = std::max(1, width - 4); w <= width + 4; ++w) {
            for (int h = std::max(1, height - 4); h <= height + 4; ++h) {
                if (w * h >= area || w * h * 100 < area * 85 || std::max(w, h) < longest
                    || 2 * std::min(w, h) < std::max(w, h))
                    continue;
                frames.push_back({w, h});
            }
        }
        std::stable_sort(frames.begin(), frames.end(), [&](auto a, auto b) {
            if (a.first * a.second != b.first * b.second)
                return a.first * a.second > b.first * b.second;
            return std::abs(a.first - width) + std::abs(a.second - height)
                < std::abs(b.first - width) + std::abs(b.second - height);
        });
        return frames;
    }

    // The placements of `current` left after a few words are taken out:
    // either a few anywhere, or those through a small square around one of
    // its letters, which makes a hole that a long word may fill.
    void takeOut(const std::vector<Placement>& current, const QStringList& words, Random& random,
                 std::vector<Placement>& keep)
    {
        keep.clear();
        if (random.unit() < 0.5) {
            std::vector<bool> out(current.size(), false);
            for (int k = 1 + random.below(3); k > 0; --k)
                out[size_t(random.below(int(current.size())))] = true;
            for (size_t i = 0; i < current.size(); ++i) {
                if (!out[i])
                    keep.push_back(current[i]);
            }
            return;
        }
        const Placement& at = current[size_t(random.below(int(current.size())))];
        const int offset = random.below(int(words.at(at.word).size()));
        const int x = at.column + (at.across ? offset : 0);
        const int y = at.row + (at.across ? 0 : offset);
        const int r = 1 + random.below(3);
        Box hole({}, words);
        hole.minX = x - r;
        hole.maxX = x + r;
        hole.minY = y - r;
        hole.maxY = y + r;
        for (const Placement& p : current) {
            const int length = int(words.at(p.word).size());
            const int endX = p.across ? p.column + length - 1 : p.column;
            const int endY = p.across ? p.row : p.row + length - 1;
            if (endX < hole.minX || p.column > hole.maxX || endY < hole.minY || p.row > hole.maxY)
                keep.push_back(p);
        }
    }

    // The words of `best` inside a frame of the given size: the rows and
    // columns past it are cut, some from one side and the rest from the other.
    void keepInFrame(const std::vector<Placement>& best, const QStringList& words, int frameWidth, int frameHeight,
                     Random& random, std::vector<Placement>& keep)
    {
        Box cut(best, words);
        const int cutX = std::max(0, cut.maxX - cut.minX + 1 - frameWidth);
        const int cutY = std::max(0, cut.maxY - cut.minY + 1 - frameHeight);
        const int left = random.below(cutX + 1);
        const int top = random.below(cutY + 1);
        cut.minX += left;
        cut.maxX -= cutX - left;
        cut.minY += top;
        cut.maxY -= cutY - top;
        keep.clear();
        for (const Placement& p : best) {
            if (cut.holds(p, int(words.at(p.word).size())))
                keep.push_back(p);
        }
    }

    // One step of the walk: a few words of `current` taken out, and every
    // word missing put back wherever it fits, in a random order.
    void rearrange(Board& board, const QStringList& words, const std::vector<Placement>& current, Weights& weights,
                   Random& random, std::vector<Placement>& keep)
    {
        takeOut(current, words, random, keep);
        board.replay(keep, words);
        weights.noise = 0.05 * random.unit();
        weights.crossing = 0.1 + 0.3 * random.unit();
        std::vector<int> missing = board.missing(int(words.size()));
        for (size_t k = missing.size(); k > 1; --k)
            std::swap(missing[k - 1], missing[size_t(random.below(int(k)))]);
        if (random.unit() < 0.5) {
            std::stable_sort(missing.begin(), missing.end(),
                             [&](int a, int b) { return words.at(a).size() > words.at(b).size(); });
        }
        for (int index : missing)
            placeWord(board, index, words.at(index), weights, random);
    }

    // Packs a layout with every word tighter: a frame smaller than its
    // grid, the words past the frame taken out, and then a few words at a
    // time taken out and put back wherever they fit inside it; a change that
    // leaves no less of the list in is kept, so the search walks across
    // plateaus, until every word is in. Then a smaller frame, until the
    // rounds are spent. `best` becomes the smallest layout that fitted.
    void squeeze(Board& board, const QStringList& words, std::vector<Placement>& best, Random& random, int rounds)
    {
        const int count = int(words.size());
        if (count < 2 || best.empty())
            return;
        constexpr int RoundsPerFrame = 300;
        constexpr size_t FramesInTurn = 6;
        int longest = 0;
        for (const QString& word : words)
            longest = std::max(longest, int(word.size()));
        Box box(best, words);
        std::vector<std::pair<int, int>> frames
            = smallerFrames(box.maxX - box.minX + 1, box.maxY - box.minY + 1, longest);
        std::vector<Placement> current;
        std::vector<Placement> keep;
        // Words the first tries left out get a frame as large as a grid
        // may be, and the same rounds, before any frame is made smaller.
        bool allIn = int(best.size()) == count;
        if (!allIn)
            frames.assign(1, {MaxSide, MaxSide});
        for (size_t attempt = 0; rounds > 0 && !frames.empty(); ++attempt) {
            // Only the few largest frames are tried in turn: one that fails
            // is more often won on a later walk than a still smaller one, and
            // the rounds spent on frames that cannot hold the words are lost.
            const size_t pick = attempt % std::min(FramesInTurn, frames.size());
            const auto [frameWidth, frameHeight] = frames[pick];
            keepInFrame(best, words, frameWidth, frameHeight, random, keep);
            board.setFrame(frameWidth, frameHeight);
            board.replay(keep, words);
            Weights weights;
            placeRest(board, words, weights, random);
            current = board.placements();
            qint64 currentScore = frameScore(board, words, allIn);
            bool fitted = int(current.size()) == count;
            for (int budget = RoundsPerFrame; !fitted && budget > 0 && rounds > 0; --budget, --rounds) {
                rearrange(board, words, current, weights, random, keep);
                const qint64 score = frameScore(board, words, allIn);
                if (score >= currentScore) {
                    currentScore = score;
                    current = centred(board.placements(), words);
                    fitted = int(current.size()) == count;
                }
            }
            if (!allIn) {
                // Only ever more of the list; a frame is squeezed only once
                // every word is in.
                board.replay(best, words);
                if (currentScore > frameScore(board, words, allIn))
                    best = current;
                if (!fitted)
                    break;
            }
            if (fitted) {
                allIn = true;
                best = current;
                const Box fittedBox(best, words);
                frames = smallerFrames(fittedBox.maxX - fittedBox.minX + 1, fittedBox.maxY - fittedBox.minY + 1,
                                       longest);
                attempt = size_t(-1);
            }
        }
        board.setFrame(MaxSide, MaxSide);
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
        weights.contact = 0.2;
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
        if (q > bestQuality) {
            bestQuality = q;
            best = std::move(layout);
            bestPlacements = board.placements();
        }
    }
    squeeze(board, words, bestPlacements, random, tries * squeezeRounds(count));
    board.replay(bestPlacements, words);
    Layout squeezed = board.layout(count);
    if (quality(squeezed, words) > bestQuality)
        best = std::move(squeezed);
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
