#include "Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace Trash {

namespace {

    constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

    // The folder and the missing ones above it, each private to the user as the
    // base directory rules ask of folders made for them.
    bool makePrivatePath(const QString& path)
    {
        const QFileInfo info(path);
        if (info.isDir())
            return true;
        if (info.exists() || info.isSymLink() || info.isRoot())
            return false;
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath() || !makePrivatePath(parent))
            return false;
        return QDir().mkdir(path, OwnerOnly) || QFileInfo(path).isDir();
    }

    // Every byte of `from` in the new file `to`, on disk before this returns.
    bool copyWhole(const QString& from, const QString& to)
    {
        QFile in(from);
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        qint64 copied = 0;
        QByteArray block(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 got = in.read(block.data(), block.size());
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (out.write(block.constData(), got) != got)
                return false;
            copied += got;
        }
        return copied == in.size() && out.flush() && ::fsync(out.handle()) == 0;
    }

    // The trash specification's way for a file that no rename can bring into
    // the home trash: its name reserved by the info file, made first and
    // exclusively, then the copy, then the original removed. Whatever fails
    // takes back what was made, so the file is in one place only.
    bool copyIntoHomeTrash(const QString& path)
    {
        const QString trash = homeTrash();
        const QString files = trash + QStringLiteral("/files");
        const QString info = trash + QStringLiteral("/info");
        if (trash.isEmpty() || !makePrivatePath(files) || !makePrivatePath(info))
            return false;
        const QFileInfo source(path);
        if (!source.isFile())
            return false;
        const QByteArray record
            = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source.absoluteFilePath(), QByteArrayLiteral("/"))
            + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
        for (int n = 1; n < 1000; ++n) {
            const QString name = n == 1 ? source.fileName()
                                        : QStringLiteral("%1.%2%3")
                                              .arg(source.completeBaseName())
                                              .arg(n)
                                              .arg(source.suffix().isEmpty() ? QString() : u'.' + source.suffix());
            const QString copy = files + u'/' + name;
            QFile infoFile(info + u'/' + name + QStringLiteral(".trashinfo"));
            if (QFileInfo::exists(copy) || !infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                if (QFileInfo::exists(infoFile.fileName()) || QFileInfo::exists(copy))
                    continue; // the name is taken
                return false;
            }
            auto takeBack = qScopeGuard([&] {
                QFile::remove(copy);
                infoFile.remove();
            });
            if (infoFile.write(record) != record.size() || !infoFile.flush() || ::fsync(infoFile.handle()) != 0)
                return false;
            infoFile.close();
            if (!copyWhole(path, copy) || !QFile::remove(path))
                return false;
            takeBack.dismiss();
            return true;
        }
        return false;
    }

} // namespace

QString homeTrash()
{
    // A new account or a portable start may have neither the trash nor the
    // data home. Qt makes the trash folder only inside an existing data home,
    // and when it finds no trash at all it puts files/ and info/ into the
    // current folder.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        return QString();
    const QString trash = QDir(dataHome).filePath(QStringLiteral("Trash"));
    return makePrivatePath(trash) ? trash : QString();
}

bool moveToTrash(const QString& path)
{
    // With the home trash in place Qt always has a trash to fall back on
    // (the file's own disk may have one of its own, which Qt prefers). Its
    // rename fails where the trash is on another disk than the file.
    if (homeTrash().isEmpty())
        return false;
    return QFile::moveToTrash(path) || copyIntoHomeTrash(path);
}

} // namespace Trash
