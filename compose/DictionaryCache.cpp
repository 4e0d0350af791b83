#include "DictionaryCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <memory>

namespace {

// Raised whenever the choice of nouns or the file's layout changes.
constexpr quint32 Version = 1;
const QByteArray Magic = QByteArrayLiteral("GRIVLO-NOUNS\n");

quint64 checksum(const char* data, qsizetype size)
{
    // FNV-1a over 8 bytes at a time: enough to catch a damaged file, and
    // fast on a megabyte.
    quint64 hash = 14695981039346656037ULL;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 chunk;
        std::memcpy(&chunk, data + i, 8);
        hash = (hash ^ chunk) * 1099511628211ULL;
    }
    for (; i < size; ++i)
        hash = (hash ^ quint8(data[i])) * 1099511628211ULL;
    return hash;
}

template <typename T> void append(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

DictionaryCache::DictionaryCache(const QString& folder, const QFileInfo& dictionary)
    : folder_(folder)
    , dictionaryPath_(dictionary.absoluteFilePath())
    , dictionarySize_(dictionary.size())
    , dictionaryChanged_(dictionary.lastModified().toMSecsSinceEpoch())
{ }

QString DictionaryCache::filePath() const
{
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(QStringLiteral("dictionary-nouns.bin"));
}

// What ties the file to this program's version of the list and to the
// dictionary; the number's bytes also tell a file of another byte order.
QByteArray DictionaryCache::header() const
{
    QByteArray bytes = Magic;
    append(bytes, Version);
    append(bytes, dictionarySize_);
    append(bytes, dictionaryChanged_);
    const QByteArray path = dictionaryPath_.toUtf8();
    append(bytes, qint32(path.size()));
    bytes += path;
    // The words that follow start at a multiple of 8, so that the mapped
    // file can be read as UTF-16 where it lies.
    bytes.append((8 - (bytes.size() + 16) % 8) % 8, '\0');
    return bytes;
}

std::optional<SortedWords> DictionaryCache::read() const
{
    if (folder_.isEmpty())
        return std::nullopt;
    // Mapped, not copied: the words are used where the file lies, and
    // a search touches only what it reads.
    auto file = std::make_shared<QFile>(filePath());
    if (!file->open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray expected = header();
    const qint64 size = file->size();
    const qint64 start = expected.size() + 16;
    if (size < start || (size - start) % 2 != 0)
        return std::nullopt;
    const uchar* bytes = file->map(0, size);
    if (!bytes || QByteArrayView(bytes, expected.size()) != expected)
        return std::nullopt;
    qint64 chars = 0;
    quint64 sum = 0;
    std::memcpy(&chars, bytes + expected.size(), 8);
    std::memcpy(&sum, bytes + expected.size() + 8, 8);
    if (chars != (size - start) / 2)
        return std::nullopt;
    const char* words = reinterpret_cast<const char*>(bytes + start);
    if (checksum(words, chars * 2) != sum)
        return std::nullopt;
    SortedWords list
        = SortedWords::fromText(QString::fromRawData(reinterpret_cast<const QChar*>(words), qsizetype(chars)), file);
    if (list.isEmpty())
        return std::nullopt; // a dictionary has nouns, so this is no list
    return list;
}

void DictionaryCache::write(const SortedWords& words) const
{
    if (folder_.isEmpty() || words.isEmpty() || !QDir().mkpath(folder_))
        return;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString& text = words.text();
    const qsizetype bytes = text.size() * 2;
    QByteArray head = header();
    append(head, qint64(text.size()));
    append(head, checksum(reinterpret_cast<const char*>(text.constData()), bytes));
    file.write(head);
    file.write(reinterpret_cast<const char*>(text.constData()), bytes);
    file.commit(); // a cache that was not written is read from the dictionary next time
}
