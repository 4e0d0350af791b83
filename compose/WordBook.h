#pragma once

#include "SortedWords.h"
#include "WordIndex.h"
#include "WordPattern.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The words a pattern is looked up in: the nouns of the dictionary and the
// author's own words, each word once. What could not be read is said once,
// in notes(), and the rest still answers: without the dictionary (not
// installed, damaged) the own words alone.
class WordBook
{
public:
    struct Sources
    {
        QString dictionary; // the .dic file
        QString ownList; // СЛОВАРЬ.txt, empty for none
        QString cacheFolder; // where the dictionary's nouns are kept ready, empty for nowhere
    };

    // Where the program takes them from: the dictionary that Dictionary::path
    // names, СЛОВАРЬ.txt in `dataFolder`, and the user's cache folder.
    static Sources standardSources(const QString& dataFolder);

    explicit WordBook(const Sources& sources);
    ~WordBook();
    WordBook(const WordBook&) = delete;
    WordBook& operator=(const WordBook&) = delete;

    // The words that fit, in capitals and in order. `indexed` builds the
    // indexes first (once): worth it for many searches, not for one.
    QStringList find(const WordPattern& pattern, bool indexed = true) const;
    // The same, one word at a time; returns how many.
    qsizetype forEach(const WordPattern& pattern, bool indexed, const std::function<void(QStringView)>& take) const;

    // Messages about the sources, for the author to read once.
    const QStringList& notes() const { return notes_; }

    const SortedWords& dictionaryWords() const { return dictionary_; }
    const SortedWords& ownWords() const { return own_; }

private:
    SortedWords dictionary_;
    SortedWords own_;
    QStringList notes_;
    mutable std::unique_ptr<WordIndex> dictionaryIndex_;
    mutable std::unique_ptr<WordIndex> ownIndex_;
};
