/*
 * Gathers the words that patterns are matched against. The dictionary's nouns come from the cache
 * when it gives them; otherwise they are parsed from the .dic file and cached. The author's own
 * list is added, and each failure becomes a note and an empty list. Searches merge both lists'
 * matches, found by scanning every word or through indexes built on the first indexed search.
 */
#include "WordBook.h"

#include "DataFolder.h"
#include "Dictionary.h"
#include "DictionaryCache.h"
#include "GrivloError.h"
#include "OwnWords.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString ownListName()
{
    return QString::fromUtf16(OwnWords::FileName);
}

SortedWords readDictionary(const QString& path, const QString& cacheFolder, QStringList& notes)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        notes << QStringLiteral("Словаря hunspell-ru нет (нет файла %1): слова ищутся только в вашем списке %2. %3")
                     .arg(path, ownListName(), DataFolder::dictionaryInstallHint());
        return {};
    }
    const DictionaryCache cache(cacheFolder, info);
    // A kept copy spares parsing the whole dictionary.
    if (std::optional<SortedWords> kept = cache.read())
        return std::move(*kept);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        notes << QStringLiteral("Словарь %1 не прочитан (%2): слова ищутся только в вашем списке %3")
                     .arg(path, file.errorString(), ownListName());
        return {};
    }
    try {
        // Parsing may throw GrivloError on a damaged file; the note says so, and the own words
        // still answer.
        SortedWords words = SortedWords::fromWords(Dictionary::nounStems(file.readAll()));
        cache.write(words);
        return words;
    } catch (const GrivloError& error) {
        notes << QStringLiteral("Словарь %1 повреждён: %2. Слова ищутся только в вашем списке %3")
                     .arg(path, error.message(), ownListName());
        return {};
    }
}

} // namespace

WordBook::Sources WordBook::standardSources(const QString& dataFolder)
{
    const QString cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // No cache location gives an empty cache folder, meaning nowhere.
    return {Dictionary::path(), OwnWords::pathIn(dataFolder),
            cacheHome.isEmpty() ? QString() : cacheHome + QStringLiteral("/grivlo")};
}

WordBook::WordBook(const Sources& sources)
{
    // The dictionary is read first, so its notes come before the own list's problem.
    dictionary_ = readDictionary(sources.dictionary, sources.cacheFolder, notes_);
    OwnWords::List own = OwnWords::load(sources.ownList);
    if (!own.problem.isEmpty())
        notes_ << own.problem;
    own_ = SortedWords::fromWords(std::move(own.words));
}

WordBook::~WordBook() = default;

QStringList WordBook::find(const WordPattern& pattern, bool indexed) const
{
    QStringList words;
    forEach(pattern, indexed, [&](QStringView word) { words << word.toString(); });
    return words;
}

qsizetype WordBook::forEach(const WordPattern& pattern, bool indexed,
                            const std::function<void(QStringView)>& take) const
{
    qsizetype count = 0;
    const auto counted = [&](QStringView word) {
        ++count;
        take(word);
    };
    if (!indexed) {
        dictionary_.forEachMerged(dictionary_.scan(pattern), own_, own_.scan(pattern), counted);
        return count;
    }
    if (!dictionaryIndex_) {
        // Both indexes are made together on the first indexed search, so testing one is enough.
        // They sit in mutable members because forEach is const.
        dictionaryIndex_ = std::make_unique<WordIndex>(dictionary_);
        ownIndex_ = std::make_unique<WordIndex>(own_);
    }
    dictionary_.forEachMerged(dictionaryIndex_->find(pattern), own_, ownIndex_->find(pattern), counted);
    return count;
}
