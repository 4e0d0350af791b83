#include "SafeFile.h"
#include "SafeFileTesting.h"

#include "GrivloError.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace SafeFile {
namespace {

    QString fullPath(const QString& path)
    {
        return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }

    // The cause, where a missing folder is named as such: a file cannot be
    // made in a folder that is not there.
    QString reasonFor(const QString& path, int systemError)
    {
        if (systemError == ENOENT) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!QFileInfo(folder).isDir())
                return QStringLiteral("нет папки «%1»").arg(QDir::toNativeSeparators(folder));
        }
        return SystemError::reason(systemError);
    }

    [[noreturn]] void fail(const QString& what, const QString& path, int systemError)
    {
        throw GrivloError(what.arg(fullPath(path), reasonFor(path, systemError)));
    }

    [[noreturn]] void throwOpenError(const QString& path, int systemError)
    {
        fail(QStringLiteral("Не удалось открыть файл «%1»: %2"), path, systemError);
    }

    [[noreturn]] void throwCreateError(const QString& path, int systemError)
    {
        fail(QStringLiteral("Не удалось создать файл «%1»: %2"), path, systemError);
    }

    [[noreturn]] void throwWriteError(const QString& path, int systemError)
    {
        fail(QStringLiteral("Не удалось записать файл «%1»: %2"), path, systemError);
    }

    [[noreturn]] void throwReadError(const QString& path, int systemError)
    {
        fail(QStringLiteral("Не удалось прочитать файл «%1»: %2"), path, systemError);
    }

    [[noreturn]] void throwTooLarge(const QString& path, qint64 maxBytes)
    {
        throw GrivloError(
            QStringLiteral("Файл \"%1\" слишком велик: больше %2 байт").arg(fullPath(path), QString::number(maxBytes)));
    }

    int lastError(int fallback)
    {
        return errno != 0 ? errno : fallback;
    }

    // Writes all of `data` and flushes it: the errno of a failure, or 0. A
    // disk armed to fill up takes that many bytes and refuses the rest.
    int writeWhole(QFileDevice& file, const QByteArray& data)
    {
        Faults& faults = testFaults();
        QByteArrayView toWrite(data);
        const bool diskFull = faults.failAfterBytes >= 0;
        if (diskFull) {
            toWrite = toWrite.first(qMin<qsizetype>(faults.failAfterBytes, toWrite.size()));
            faults.failAfterBytes = -1;
        }
        errno = 0;
        const qint64 written = file.write(toWrite.data(), toWrite.size());
        if (diskFull)
            return ENOSPC;
        if (written != data.size() || !file.flush())
            return lastError(EIO);
        return 0;
    }

} // namespace

Faults& testFaults()
{
    static Faults faults;
    return faults;
}

QByteArray readAll(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    return readAll(file, maxBytes);
}

QByteArray readAll(QFile& file, qint64 maxBytes)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (info.isDir())
        throwOpenError(path, EISDIR);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throwOpenError(path, lastError(info.exists() ? EACCES : ENOENT));
    const qint64 size = file.size();
    if (size > maxBytes)
        throwTooLarge(path, maxBytes);
    errno = 0;
    // Room for the file's size and one byte more, not for the bound, which
    // would set aside 32 MiB for a slot file of a few hundred bytes. The
    // byte past the size tells whether the file grew meanwhile; only then is
    // the rest read, up to the bound.
    QByteArray data(size + 1, Qt::Uninitialized);
    qint64 got = file.read(data.data(), data.size());
    if (got == data.size()) {
        data.resize(maxBytes + 1);
        const qint64 more = file.read(data.data() + got, data.size() - got);
        got = more < 0 ? more : got + more;
    }
    if (got < 0 || file.error() != QFileDevice::NoError)
        throwReadError(path, lastError(EIO));
    data.resize(got);
    if (data.size() > maxBytes) // grew while we read it
        throwTooLarge(path, maxBytes);
    return data;
}

void checkCreatable(const QString& path)
{
    Faults& faults = testFaults();
    if (faults.failCreate) {
        faults.failCreate = false;
        throwCreateError(path, EACCES);
    }
    const QFileInfo info(path);
    if (info.isDir())
        throwCreateError(path, EISDIR);
    if (info.exists()) {
        // Opening for append truncates nothing and creates nothing.
        QFile probe(path);
        errno = 0;
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            throwCreateError(path, lastError(EACCES));
        return;
    }
    // The new file will be a rename of a temporary one in the same folder.
    QSaveFile probe(path);
    probe.setDirectWriteFallback(false);
    errno = 0;
    if (!probe.open(QIODevice::WriteOnly))
        throwCreateError(path, lastError(QFileInfo(info.absolutePath()).isDir() ? EACCES : ENOENT));
    probe.cancelWriting();
}

void replaceContents(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    replaceContents(file, data);
}

void replaceContents(QSaveFile& file, const QByteArray& data)
{
    const QString path = file.fileName();
    checkCreatable(path);

    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throwCreateError(path, lastError(EACCES));

    if (const int error = writeWhole(file, data)) {
        file.cancelWriting();
        throwWriteError(path, error);
    }
    errno = 0;
    if (!file.commit())
        throwWriteError(path, lastError(EIO));
}

void createNew(const QString& path, const QByteArray& data)
{
    checkCreatable(path);
    const QFileInfo target(path);
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());

    // A hidden name beside the target, made exclusively, with the modes a new
    // file gets (QFile asks for 0666, less the umask), so that a shared
    // folder's group reads it as it reads a file replaced by QSaveFile.
    QFile temporary;
    errno = 0;
    for (int attempt = 0; attempt < 100 && !temporary.isOpen(); ++attempt) {
        temporary.setFileName(target.absolutePath()
                              + QStringLiteral("/.%1.%2")
                                    .arg(target.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly) && errno != EEXIST)
            throwCreateError(path, lastError(EACCES));
    }
    if (!temporary.isOpen())
        throwCreateError(path, EEXIST);
    auto removeTemporary = qScopeGuard([&] { QFile::remove(temporary.fileName()); });

    int error = writeWhole(temporary, data);
    if (error == 0 && ::fsync(temporary.handle()) != 0)
        error = lastError(EIO);
    if (error != 0)
        throwWriteError(path, error);
    temporary.close();

    const QByteArray from = QFile::encodeName(temporary.fileName());
    const auto taken = [&] { return AlreadyExists(QStringLiteral("Файл «%1» уже существует").arg(fullPath(path))); };
    errno = EINVAL;
    if (!testFaults().withoutRenameNoReplace
        && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
        removeTemporary.dismiss();
        return;
    }
    if (errno == EEXIST)
        throw taken();
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        throwWriteError(path, lastError(EIO));
    // A file system without RENAME_NOREPLACE: a hard link fails just as
    // surely when the name is taken; the temporary name then goes.
    if (::link(from.constData(), name.constData()) == 0)
        return;
    if (errno == EEXIST)
        throw taken();
    if (errno != EPERM && errno != EOPNOTSUPP)
        throwWriteError(path, lastError(EIO));
    // Neither (a FAT stick on an old kernel): the check and the rename are
    // two steps there, as close together as they can be.
    if (QFileInfo::exists(path))
        throw taken();
    if (::rename(from.constData(), name.constData()) != 0)
        throwWriteError(path, lastError(EIO));
    removeTemporary.dismiss();
}

} // namespace SafeFile
