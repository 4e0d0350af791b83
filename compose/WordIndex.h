#pragma once

#include "SortedWords.h"
#include "WordPattern.h"

#include <cstdint>
#include <vector>

// An index of a word list that answers a pattern while the author types:
// for each letter at each place counted from the start and from the end of
// a word, the words that have it there, and the words of each length. A
// pattern is checked only against the words of its shortest such list; a
// pattern with no letter in a fixed place ("*К*") against the words that
// hold all its letters somewhere.
class WordIndex
{
public:
    explicit WordIndex(const SortedWords& list);

    // The positions in the list of the words that fit, in order.
    std::vector<qint32> find(const WordPattern& pattern) const;

    // Bytes held by the index beside the list.
    qint64 bytes() const;

private:
    // A compressed-row table: the entries of row r are
    // entries[offsets[r] .. offsets[r + 1]).
    struct Table
    {
        std::vector<qint32> offsets;
        std::vector<qint32> entries;
        qsizetype rowSize(qsizetype row) const
        {
            return row + 1 < qsizetype(offsets.size()) ? offsets[size_t(row) + 1] - offsets[size_t(row)] : 0;
        }
    };

    static int letterCode(QChar c);
    qsizetype row(int place, QChar letter) const { return qsizetype(place) * Letters + letterCode(letter); }

    static constexpr int Letters = 33; // А to Я, Ё with Е, and one for every other letter

    const SortedWords& list_;
    int longest_ = 0;
    Table fromStart_;
    Table fromEnd_;
    Table byLength_;
    std::vector<std::uint64_t> letterSets_; // per word: bit c for each letter code c it holds
};
