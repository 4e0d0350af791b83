/*
 * Maps a program path, with backslashes and any letter case, onto the disk. resolve walks it one
 * component at a time and keeps a name that exists as written. Otherwise it takes the first
 * case-insensitive match, in name order, from a folder listing. The listings are cached for one
 * call of resolve or resolveAll.
 */
#include "WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace WinPath {

namespace {

    // Listings of the folders searched so far, so that names in one folder
    // cost one listing of it, not one each.
    using Listings = QHash<QString, QStringList>;

    const QStringList& listing(const QString& dirPath, Listings& listings)
    {
        // A folder that cannot be read is cached as an empty list, so it is not listed a second
        // time.
        auto found = listings.find(dirPath);
        if (found == listings.end()) {
            found = listings.insert(
                dirPath,
                QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name));
        }
        return *found;
    }

    QString resolve(const QString& programPath, Listings& listings)
    {
        QString path = programPath;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool isAbsolute = path.startsWith(QLatin1Char('/'));
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

        // A relative path starts empty, and "." stands for it while folders are looked up.
        QString resolved = isAbsolute ? QStringLiteral("/") : QString();
        bool searching = true;
        for (const QString& part : parts) {
            QString name = part;
            // "." and ".." are copied as written and never looked up.
            if (searching && part != QLatin1String(".") && part != QLatin1String("..")) {
                const QString dirPath = resolved.isEmpty() ? QStringLiteral(".") : resolved;
                if (!QFileInfo::exists(QDir(dirPath).filePath(part))) {
                    QStringList matches;
                    for (const QString& entry : listing(dirPath, listings)) {
                        if (entry.compare(part, Qt::CaseInsensitive) == 0)
                            matches << entry;
                    }
                    // From here on every component is appended as written: with "Data" found and
                    // no "New", "data\New\X.txt" becomes "Data/New/X.txt".
                    if (matches.isEmpty())
                        searching = false; // nothing below a missing folder can exist
                    else
                        name = matches.first();
                }
            }
            // No slash goes before a relative path's first component, nor a second one after the
            // leading "/".
            if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
                resolved += QLatin1Char('/');
            resolved += name;
        }
        return resolved;
    }

} // namespace

QString resolve(const QString& programPath)
{
    Listings listings;
    return resolve(programPath, listings);
}

QStringList resolveAll(const QStringList& programPaths)
{
    Listings listings;
    QStringList resolved;
    resolved.reserve(programPaths.size());
    for (const QString& path : programPaths)
        resolved << resolve(path, listings);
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
