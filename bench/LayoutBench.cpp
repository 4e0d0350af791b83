/*
 * Measures ListLayout::lay against ListLayout::layGreedy on the same word lists and prints one
 * table row per layout and list size, then an "all" row each. The words come from a fixture of
 * nouns, and a seeded generator picks the same lists on every run. Each size from 10 to 60 gets
 * five lists. Figures holds sums that the rows divide by the number of lists.
 */
#include "LayoutBench.h"

#include "ListLayout.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

QStringList nounPool()
{
    QStringList words;
    for (const QString& line : QString::fromUtf8(fixture(QStringLiteral("lists/russian-nouns.txt"))).split(u'\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            words << line.trimmed();
    }
    return words;
}

// A fixed pick of `count` words: the same lists on every run.
QStringList pick(QStringList pool, int count, quint32 seed)
{
    QStringList picked;
    // The pool is a copy and each pick is taken out of it, so no word repeats. If the pool runs
    // dry, fewer than `count` words come back.
    for (int i = 0; i < count && !pool.isEmpty(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // A linear congruential step; shifting out the low 8 bits drops the bits whose cycle is
        // shortest.
        picked << pool.takeAt(qsizetype((seed >> 8) % quint32(pool.size())));
    }
    return picked;
}

struct Figures
{
    double placed = 0; // share of the words placed
    double fill = 0; // letters per cell of the grid's area
    // Starts at 1 so that the first std::min keeps any fill up to 1.
    double leastFill = 1; // of the sparsest list
    double crossings = 0; // per placed word
    double ms = 0;
};

void add(Figures& sum, const ListLayout::Layout& layout, int words, double ms)
{
    sum.placed += double(layout.placed.size()) / words;
    sum.fill += layout.fill();
    sum.leastFill = std::min(sum.leastFill, layout.fill());
    // A layout that placed nothing adds no crossings rather than dividing by zero.
    sum.crossings += layout.placed.isEmpty() ? 0.0 : double(layout.crossings) / layout.placed.size();
    sum.ms += ms;
}

} // namespace

void listLayoutBenchmarks()
{
    constexpr int ListsPerSize = 5;
    const QStringList pool = nounPool();
    std::printf("\nA list of words laid out (%d lists of Russian nouns per size; baseline: each word where it first "
                "fits)\n",
                ListsPerSize);
    std::printf("%6s  %-8s %8s %7s %9s %10s %10s   %s\n", "words", "layout", "placed", "fill", "min fill",
                "cross/word", "ms", "fill ratio");
    Figures all[2];
    for (int count = 10; count <= 60; count += 10) {
        Figures grivlo, greedy;
        for (int list = 0; list < ListsPerSize; ++list) {
            // The seed differs per list and size (count 30, list 2 gives 3002), and both layouts
            // get the same words.
            const QStringList words = pick(pool, count, quint32(count * 100 + list));
            QElapsedTimer timer;
            timer.start();
            const ListLayout::Layout best = ListLayout::lay(words);
            add(grivlo, best, count, timer.nsecsElapsed() / 1e6);
            timer.restart();
            const ListLayout::Layout plain = ListLayout::layGreedy(words);
            add(greedy, plain, count, timer.nsecsElapsed() / 1e6);
        }
        const auto row = [&](const char* name, const Figures& f, const char* ratio) {
            std::printf("%6d  %-8s %7.1f%% %6.1f%% %8.1f%% %10.2f %10.2f%s%s\n", count, name,
                        100 * f.placed / ListsPerSize, 100 * f.fill / ListsPerSize, 100 * f.leastFill,
                        f.crossings / ListsPerSize, f.ms / ListsPerSize, *ratio ? "   " : "", ratio);
        };
        // Both sums are over the same five lists, so the ratio of the sums equals the ratio of the
        // means.
        const QByteArray ratio = QByteArray::number(grivlo.fill / greedy.fill, 'f', 2);
        row("Grivlo", grivlo, ratio.constData());
        row("greedy", greedy, "");
        for (int i = 0; i < 2; ++i) {
            const Figures& f = i == 0 ? grivlo : greedy;
            all[i].placed += f.placed;
            all[i].fill += f.fill;
            all[i].leastFill = std::min(all[i].leastFill, f.leastFill);
            all[i].crossings += f.crossings;
            all[i].ms += f.ms;
        }
    }
    // Six sizes (10 to 60) times five lists makes 30 lists.
    const int lists = 6 * ListsPerSize;
    std::printf("%6s  %-8s %7.1f%% %6.1f%% %8.1f%% %10.2f %10.2f   %.2f\n", "all", "Grivlo",
                100 * all[0].placed / lists, 100 * all[0].fill / lists, 100 * all[0].leastFill,
                all[0].crossings / lists, all[0].ms / lists, all[0].fill / all[1].fill);
    std::printf("%6s  %-8s %7.1f%% %6.1f%% %8.1f%% %10.2f %10.2f\n", "all", "greedy", 100 * all[1].placed / lists,
                100 * all[1].fill / lists, 100 * all[1].leastFill, all[1].crossings / lists, all[1].ms / lists);
    std::fflush(stdout);
}
