/*
 * Builds row tables over a SortedWords list: by letter at each position from the start, the same
 * from the end, and by length. It also keeps a bit set of each word's letters. find tests only the
 * words of the shortest row that every fitting word must be on; with no such row, it screens every
 * word by its letter set first.
 */
#include "WordIndex.h"

#include <algorithm>

namespace {

template <typename RowOf> void fillTable(auto& table, qsizetype rows, qsizetype words, RowOf&& eachRow)
{
    // A counting sort into one flat array. The first pass counts each row one slot to the right,
    // and the prefix sum makes counts[r] the start of row r. The second pass then uses counts as
    // cursors. With three rows, word 0 in rows 0 and 2 and word 1 in row 2 give offsets 0, 1, 1, 3
    // and entries 0, 0, 1.
    std::vector<qint32> counts(size_t(rows) + 1, 0);
    for (qsizetype w = 0; w < words; ++w)
        eachRow(w, [&](qsizetype r) { ++counts[size_t(r) + 1]; });
    for (size_t r = 1; r < counts.size(); ++r)
        counts[r] += counts[r - 1];
    // Copied before the second pass moves the cursors; each row lists its words in list order.
    table.offsets = counts;
    table.entries.resize(size_t(counts.back()));
    for (qsizetype w = 0; w < words; ++w)
        eachRow(w, [&](qsizetype r) { table.entries[size_t(counts[size_t(r)]++)] = qint32(w); });
}

} // namespace

int WordIndex::letterCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'А' && u <= u'Я')
        return u - u'А';
    if (u == u'Ё')
        return u'Е' - u'А';
    // Every letter outside А..Я, Ё aside, shares this last code.
    return Letters - 1;
}

WordIndex::WordIndex(const SortedWords& list)
    : list_(list)
{
    const qsizetype words = list.size();
    for (qsizetype w = 0; w < words; ++w)
        longest_ = std::max(longest_, int(list.at(w).size()));
    const qsizetype rows = qsizetype(longest_) * Letters;
    fillTable(fromStart_, rows, words, [&](qsizetype w, auto&& add) {
        const QStringView word = list.at(w);
        for (qsizetype i = 0; i < word.size(); ++i)
            add(row(int(i), word[i]));
    });
    fillTable(fromEnd_, rows, words, [&](qsizetype w, auto&& add) {
        const QStringView word = list.at(w);
        for (qsizetype i = 0; i < word.size(); ++i)
            add(row(int(i), word[word.size() - 1 - i]));
    });
    fillTable(byLength_, longest_ + 1, words, [&](qsizetype w, auto&& add) { add(list.at(w).size()); });
    letterSets_.resize(size_t(words));
    for (qsizetype w = 0; w < words; ++w) {
        std::uint64_t set = 0;
        for (const QChar c : list.at(w))
            set |= std::uint64_t(1) << letterCode(c);
        letterSets_[size_t(w)] = set;
    }
}

std::vector<qint32> WordIndex::find(const WordPattern& pattern) const
{
    std::vector<qint32> found;
    // No word is that long; this also keeps minLength within byLength_'s rows.
    if (pattern.minLength() > longest_)
        return found;

    // The shortest list that every fitting word is on.
    const Table* table = nullptr;
    qsizetype best = -1;
    auto consider = [&](const Table& t, qsizetype r) {
        if (best < 0 || t.rowSize(r) < table->rowSize(best)) {
            table = &t;
            best = r;
        }
    };
    // Without a star the length is fixed, so the row for minLength holds every match.
    if (!pattern.hasStar())
        consider(byLength_, pattern.minLength());
    const QStringView head = pattern.head();
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] != QLatin1Char('?'))
            consider(fromStart_, row(int(i), head[i]));
    }
    const QStringView tail = pattern.tail();
    for (qsizetype i = 0; i < tail.size(); ++i) {
        // The tail is read from its last letter, as fromEnd_ counts positions from the end.
        const QChar c = tail[tail.size() - 1 - i];
        if (c != QLatin1Char('?'))
            consider(fromEnd_, row(int(i), c));
    }

    if (table) {
        const auto from = table->entries.begin() + table->offsets[size_t(best)];
        const auto to = table->entries.begin() + table->offsets[size_t(best) + 1];
        for (auto it = from; it != to; ++it) {
            // A row vouches for one letter or for the length only, so each of its words is still
            // matched.
            if (pattern.matches(list_.at(*it)))
                found.push_back(*it);
        }
        return found;
    }
    std::uint64_t needed = 0;
    for (const QChar c : pattern.text()) {
        if (c != QLatin1Char('?') && c != QLatin1Char('*'))
            needed |= std::uint64_t(1) << letterCode(c);
    }
    // With no fixed letter at either end and a star, a word must hold every fixed letter of the
    // pattern before the full match is tried.
    for (qsizetype w = 0; w < list_.size(); ++w) {
        if ((letterSets_[size_t(w)] & needed) == needed && pattern.matches(list_.at(w)))
            found.push_back(qint32(w));
    }
    return found;
}

qint64 WordIndex::bytes() const
{
    qint64 total = qint64(letterSets_.size() * sizeof(std::uint64_t));
    for (const Table* t : {&fromStart_, &fromEnd_, &byLength_})
        total += qint64((t->offsets.size() + t->entries.size()) * sizeof(qint32));
    return total;
}
