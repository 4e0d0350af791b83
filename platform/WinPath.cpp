#include "WinPath.h"

#include <QDir>
#include <QFileInfo>

namespace WinPath {

QString resolve(const QString& programPath)
{
    QString path = programPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool isAbsolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString resolved = isAbsolute ? QStringLiteral("/") : QString();
    bool searching = true;
    for (const QString& part : parts) {
        QString name = part;
        if (searching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString dirPath = resolved.isEmpty() ? QStringLiteral(".") : resolved;
            if (!QFileInfo::exists(QDir(dirPath).filePath(part))) {
                QStringList matches;
                const QStringList entries = QDir(dirPath).entryList(
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
                for (const QString& entry : entries) {
                    if (entry.compare(part, Qt::CaseInsensitive) == 0)
                        matches << entry;
                }
                if (matches.isEmpty())
                    searching = false; // nothing below a missing folder can exist
                else
                    name = matches.first();
            }
        }
        if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
        resolved += name;
    }
    return resolved;
}

QString absolute(const QString& programPath)
{
    return QFileInfo(resolve(programPath)).absoluteFilePath();
}

bool fileExists(const QString& programPath)
{
    const QFileInfo info(resolve(programPath));
    return info.exists() && !info.isDir();
}

} // namespace WinPath
