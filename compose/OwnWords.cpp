/*
 * Finds the author's word file and turns its bytes into words. The text is decoded by its
 * byte-order mark, else as UTF-8, else by AnsiCodec. It is split into lines, each put into
 * capitals and kept only when every character is a letter; the first five refused lines are named
 * in the problem message.
 */
#include "OwnWords.h"

#include "AnsiCodec.h"
#include "WordPattern.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace OwnWords {

namespace {

    QString decoded(const QByteArray& bytes)
    {
        // A byte-order mark says which; without one, text that is valid
        // UTF-8 is taken for it (Windows-1251 Cyrillic never is: its
        // letters are bytes above 127 that UTF-8 allows only in pairs of a
        // certain shape).
        if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
            QStringDecoder decoder(*marked);
            return decoder.decode(bytes);
        }
        // Stateless decodes the bytes in one go, so hasError afterwards tells whether any sequence
        // in them was invalid UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        return utf8.hasError() ? AnsiCodec::decode(bytes) : text;
    }

    bool isWord(const QString& line)
    {
        for (const QChar c : line) {
            // A surrogate half is refused too, so letters outside the basic plane never pass.
            if (!c.isLetter() || c.isSurrogate())
                return false;
        }
        return true;
    }

} // namespace

QString pathIn(const QString& dataFolder)
{
    const QDir folder(dataFolder);
    const QString wanted = QString::fromUtf16(FileName);
    if (folder.exists(wanted))
        return folder.filePath(wanted);
    // Failing the exact name, each file's name is normalized to composed form and compared without
    // case. A name stored decomposed, or in other letter case, still matches.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files) {
        if (name.normalized(QString::NormalizationForm_C).compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return {};
}

List read(const QByteArray& bytes)
{
    List list;
    QString text = decoded(bytes);
    // A leading mark left in the text would join the first word and fail isWord.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList refused;
    int refusedCount = 0;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Splitting on LF and then trimming also drops the CR of CR LF line ends.
        const QString line = capitalWord(lines[n].trimmed());
        if (line.isEmpty())
            continue;
        if (isWord(line)) {
            list.words.push_back(line);
            continue;
        }
        // Line numbers count from 1, and the quote is the original line cut to 40 characters. With
        // 8 refused lines, five are named and the message ends with и ещё 3.
        if (++refusedCount <= 5)
            refused << QStringLiteral("%1 («%2»)").arg(n + 1).arg(lines[n].trimmed().left(40));
    }
    if (refusedCount > 0) {
        list.problem
            = QStringLiteral("В файле %1 пропущены строки, где не одно слово из одних букв: %2%3")
                  .arg(QString::fromUtf16(FileName), refused.join(QStringLiteral(", ")),
                       refusedCount > refused.size() ? QStringLiteral(" и ещё %1").arg(refusedCount - refused.size())
                                                     : QString());
    }
    return list;
}

List load(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        List list;
        list.problem = QStringLiteral("Файл %1 не прочитан: %2").arg(path, file.errorString());
        return list;
    }
    // A list of words, however long, is a few megabytes; anything past
    // this is some other file under that name.
    constexpr qint64 MaxBytes = 64 * 1024 * 1024;
    // The size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > MaxBytes) {
        List list;
        list.problem = QStringLiteral("Файл %1 не прочитан: он больше %2 МБ").arg(path).arg(MaxBytes / 1024 / 1024);
        return list;
    }
    return read(file.readAll());
}

} // namespace OwnWords
