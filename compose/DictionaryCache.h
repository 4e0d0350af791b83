#pragma once

#include "SortedWords.h"

#include <QFileInfo>
#include <QString>

#include <optional>

// The dictionary's nouns kept ready in the user's cache folder, so that a
// search from the command line costs about as much as starting the program:
// reading hunspell-ru's 3.4 MB and picking and sorting its nouns takes
// several times that. The file is the sorted list itself, tied to the
// dictionary it came from by its path, size and time of change and checked
// by a checksum; anything else (another dictionary, a damaged or foreign
// file, another version of this program's choice of nouns) is not used, and
// the nouns are read from the dictionary again and the file written anew in
// one step. Nothing is lost if it cannot be written.
class DictionaryCache
{
public:
    // `folder` empty: no cache.
    DictionaryCache(const QString& folder, const QFileInfo& dictionary);

    std::optional<SortedWords> read() const;
    void write(const SortedWords& words) const;

    QString filePath() const;

private:
    QByteArray header() const;

    QString folder_;
    QString dictionaryPath_;
    qint64 dictionarySize_ = 0;
    qint64 dictionaryChanged_ = 0;
};
