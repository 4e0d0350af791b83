#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace FileNames {

qsizetype nameLength(const QString& name)
{
#ifdef Q_OS_WIN
    return name.size();
#else
    return QFile::encodeName(name).size();
#endif
}

QString fromTitle(const QString& title, const QString& extension)
{
    QString name = title.trimmed();
    // Not a character that some file system refuses (a stick formatted on
    // Windows, say), nor a leading dot that would hide the file.
    static const QRegularExpression refused(QStringLiteral(R"([\x00-\x1f\x7f/\\:*?"<>|]|^\.+)"));
    name.replace(refused, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Кроссворд");
    const QString ending = QLatin1Char('.') + extension;
    const qsizetype room = MaxNameLength - nameLength(ending);
    if (nameLength(name) > room) {
        // A Cyrillic letter takes two bytes on Linux, a letter outside the
        // basic plane two UTF-16 units on Windows: count them, and never cut
        // a character (nor a surrogate pair) in half.
        qsizetype bytes = 0;
        qsizetype end = 0;
        while (end < name.size()) {
            const qsizetype length = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
            const qsizetype size = nameLength(name.mid(end, length));
            if (bytes + size > room)
                break;
            bytes += size;
            end += length;
        }
        name.truncate(end);
        while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
            name.chop(1);
        if (name.isEmpty())
            name = QStringLiteral("Кроссворд");
    }
    return name + ending;
}

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

QString proposedPath(const QString& title, const QString& extension)
{
    return QDir(documentsFolder()).filePath(fromTitle(title, extension));
}

} // namespace FileNames
