#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The nouns of Debian's Russian hunspell dictionary (hunspell-ru). Its .dic
// file holds one stem a line, "стол/K", with the flags of the suffix groups
// of ru_RU.aff that decline it; a noun is a stem with a flag of noun
// declension. Such a stem is the nominative singular, which is what a
// crossword asks for. Words the dictionary lists without flags (КОФЕ, ВРЕМЯ:
// indeclinable, or with every form listed) cannot be told from the other
// parts of speech and are left out; proper names and abbreviations (written
// with a capital) too.
namespace Dictionary {

// Where Debian puts it.
// Where the system keeps it (Debian's package), or on Windows where the
// program's own copy is.
QString systemPath();

// The dictionary file used: GRIVLO_DICTIONARY when set, else systemPath().
QString path();

// Whether a stem with these flags is a noun in the nominative.
bool isNoun(QStringView stem, QStringView flags);

// The noun stems of a whole .dic file, in capitals, in the file's order.
// A damaged file (no count in its first line, fewer stems than it says,
// bytes that are not UTF-8) throws GrivloError saying what is wrong, and
// yields nothing: a dictionary that lost some words would answer "no word
// fits" where words do.
std::vector<QString> nounStems(const QByteArray& dic);

} // namespace Dictionary
