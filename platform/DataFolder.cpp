#include "DataFolder.h"

#include "GrivloError.h"
#include "SystemError.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace DataFolder {

namespace {

    const QString dataName = QStringLiteral("DATA");

    // No 8-bit name reaches the file system on Windows, where it would be
    // taken in the ANSI code page and lose every letter that page lacks.
    fs::path native(const QString& path)
    {
#ifdef Q_OS_WIN
        return fs::path(path.toStdWString());
#else
        return fs::path(QFile::encodeName(path).toStdString());
#endif
    }

    QString quoted(const QString& path)
    {
        return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path));
    }

    QString reason(const std::error_code& error)
    {
        return SystemError::reason(error);
    }

    [[noreturn]] void failFolder(const QString& folder, const QString& why)
    {
        throw GrivloError(QStringLiteral("Не удалось создать папку данных %1: %2").arg(quoted(folder), why));
    }

    // The entry of that name in any letter case, or the name as given.
    QString childOf(const QString& folder, const QString& name)
    {
        return WinPath::resolve(QDir(folder).filePath(name));
    }

    void makeFolder(const QString& folder, const QString& reported)
    {
        const fs::path path = native(folder);
        std::error_code error;
        if (fs::is_directory(path, error))
            return;
        if (fs::exists(fs::symlink_status(path, error)) && !fs::is_directory(path, error))
            failFolder(reported,
                       folder == reported ? QStringLiteral("на этом месте файл, а не папка")
                                          : QStringLiteral("%1 — файл, а не папка").arg(quoted(folder)));
        if (!fs::create_directories(path, error) && error)
            failFolder(reported, reason(error));
    }

    void copyShipped(const QString& shippedFolder, const QString& targetFolder, const QString& reported)
    {
        makeFolder(targetFolder, reported);
        const QFileInfoList files = QDir(shippedFolder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& file : files) {
            const QString target = childOf(targetFolder, file.fileName());
            if (QFileInfo::exists(target))
                continue; // the user's own, or copied before: never replaced
            std::error_code error;
            if (!fs::copy_file(native(file.filePath()), native(target), fs::copy_options::skip_existing, error)
                && error) {
                failFolder(reported,
                           QStringLiteral("не удалось скопировать %1 в %2: %3")
                               .arg(quoted(file.filePath()), quoted(target), reason(error)));
            }
        }
    }

    // A folder where a file can be made now: the program's own folder under
    // Program Files is not, and the user's crosswords never go there.
    bool writable(const QString& folder)
    {
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".grivlo-XXXXXX")));
        return probe.open();
    }

} // namespace

#ifdef Q_OS_WIN
const QString perUserFolder = QStringLiteral("Grivlo/DATA");
#else
const QString perUserFolder = QStringLiteral("grivlo/DATA");
#endif

QString perUserHint()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Grivlo\\DATA в %APPDATA% (обычно C:\\Users\\ИМЯ\\AppData\\Roaming\\Grivlo\\DATA)");
#else
    return QStringLiteral("grivlo/DATA в $XDG_DATA_HOME (обычно ~/.local/share/grivlo/DATA)");
#endif
}

QString userDataHome()
{
#ifdef Q_OS_WIN
    // The roaming profile's folder, which follows a pupil from one school
    // computer to another.
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming);
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

Choice choose(const QString& startFolder, const QString& option, const QString& environment, const QString& dataHome,
              const QString& programFolder)
{
    const QDir start(startFolder);
    // A folder named for this one start is what the user asked for, so it
    // beats the folder the program happens to start in; a DATA/ there beats
    // the environment, which may have been set for everyone.
    QString named = option;
    if (named.isEmpty()) {
        const QFileInfo portable(childOf(start.absolutePath(), dataName));
        if (portable.isDir())
            return {Origin::Portable, portable.absoluteFilePath(), start.absolutePath()};
        if (!programFolder.isEmpty()) {
            const QFileInfo beside(childOf(QDir(programFolder).absolutePath(), dataName));
            if (beside.isDir() && writable(beside.absoluteFilePath()))
                return {Origin::Portable, beside.absoluteFilePath(), beside.absolutePath()};
        }
        named = environment;
    }

    Origin origin = Origin::Named;
    QString folder;
    if (!named.isEmpty()) {
        folder = QDir::cleanPath(start.absoluteFilePath(named));
        // A folder that is not itself called DATA is where DATA/ goes.
        if (QFileInfo(folder).fileName().compare(dataName, Qt::CaseInsensitive) != 0)
            folder = childOf(folder, dataName);
    } else {
        origin = Origin::PerUser;
        folder = QDir::cleanPath(QDir(dataHome).absoluteFilePath(perUserFolder));
    }
    return {origin, folder, QFileInfo(folder).absolutePath()};
}

void prepare(const Choice& choice, const QString& shippedData)
{
    if (choice.origin == Origin::Portable)
        return;
    const QString& folder = choice.dataFolder;
    makeFolder(folder, folder);
    makeFolder(childOf(folder, QStringLiteral("CROSSWORDS")), folder);
    for (const QString& part : {QStringLiteral("Images"), QStringLiteral("HELPS")}) {
        const QString shipped = QDir(shippedData).filePath(part);
        const QString target = childOf(folder, part);
        if (QFileInfo(shipped).isDir())
            copyShipped(shipped, target, folder);
        else if (!QFileInfo(target).isDir())
            failFolder(
                folder,
                QStringLiteral("нет картинок и справок, с которыми поставляется программа (%1)").arg(quoted(shipped)));
    }
}

QString shippedData(const QString& executableFolder)
{
    return QDir::cleanPath(QDir(executableFolder).filePath(QStringLiteral(GRIVLO_SHIPPED_DATA_FROM_BIN)));
}

QString shippedDictionary()
{
#ifdef Q_OS_WIN
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("share/hunspell/ru_RU.dic"));
#else
    return QStringLiteral("/usr/share/hunspell/ru_RU.dic");
#endif
}

QString dictionaryInstallHint()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Словарь ставится вместе с программой: установите Grivlo заново");
#else
    return QStringLiteral("Словарь ставится командой «sudo apt install hunspell-ru»");
#endif
}

} // namespace DataFolder
