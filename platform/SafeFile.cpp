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

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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
            // Windows says "path not found" where Linux says a part of the
            // path is a file: the file is found above.
            for (QFileInfo above(folder); !above.isRoot() && !above.fileName().isEmpty();
                 above = QFileInfo(above.absolutePath())) {
                if (above.exists() && !above.isDir())
                    return SystemError::reason(ENOTDIR);
                if (above.isDir())
                    break;
            }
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
        return SystemError::last(fallback);
    }

    // Every byte written to `file` on the disk itself, not in a cache that a
    // pulled stick or a lost power takes with it.
    bool flushToDisk(QFile& file)
    {
#ifdef Q_OS_WIN
        return file.flush() && ::_commit(file.handle()) == 0;
#else
        return file.flush() && ::fsync(file.handle()) == 0;
#endif
    }

    enum class Placed { Done, Taken, Unsupported, Failed };

    // Puts `from` in place under the name `to` in one step that fails when
    // `to` exists, flushed through to the disk on Windows.
    Placed renameNoReplace(const QString& from, const QString& to)
    {
#ifdef Q_OS_WIN
        SystemError::clear();
        if (::MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                          reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                          MOVEFILE_WRITE_THROUGH))
            return Placed::Done;
        const int error = lastError(EIO);
        return error == EEXIST ? Placed::Taken : Placed::Failed;
#else
        const QByteArray fromName = QFile::encodeName(from);
        const QByteArray toName = QFile::encodeName(to);
        errno = EINVAL;
        if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(), RENAME_NOREPLACE) == 0)
            return Placed::Done;
        if (errno == EEXIST)
            return Placed::Taken;
        return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? Placed::Unsupported : Placed::Failed;
#endif
    }

    // Where the file system knows no rename that keeps a name: a hard link
    // fails just as surely when the name is taken.
    Placed linkNoReplace(const QString& from, const QString& to)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(from);
        Q_UNUSED(to);
        return Placed::Unsupported;
#else
        SystemError::clear();
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return Placed::Done;
        if (errno == EEXIST)
            return Placed::Taken;
        return errno == EPERM || errno == EOPNOTSUPP ? Placed::Unsupported : Placed::Failed;
#endif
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
        SystemError::clear();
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
    SystemError::clear();
    if (!file.open(QIODevice::ReadOnly))
        throwOpenError(path, lastError(info.exists() ? EACCES : ENOENT));
    const qint64 size = file.size();
    if (size > maxBytes)
        throwTooLarge(path, maxBytes);
    SystemError::clear();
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
        SystemError::clear();
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            throwCreateError(path, lastError(EACCES));
        return;
    }
    // The new file will be a rename of a temporary one in the same folder.
    QSaveFile probe(path);
    probe.setDirectWriteFallback(false);
    SystemError::clear();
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
    SystemError::clear();
    if (!file.open(QIODevice::WriteOnly))
        throwCreateError(path, lastError(EACCES));

    if (const int error = writeWhole(file, data)) {
        // A commit after the cancel drops the temporary file now: on Windows
        // it has a name in the folder until then, not just until the
        // QSaveFile goes.
        file.cancelWriting();
        file.commit();
        throwWriteError(path, error);
    }
    SystemError::clear();
    if (!file.commit())
        throwWriteError(path, lastError(EIO));
}

void createNew(const QString& path, const QByteArray& data)
{
    checkCreatable(path);
    const QFileInfo target(path);

    // A hidden name beside the target, made exclusively, with the modes a new
    // file gets (QFile asks for 0666, less the umask), so that a shared
    // folder's group reads it as it reads a file replaced by QSaveFile.
    QFile temporary;
    SystemError::clear();
    for (int attempt = 0; attempt < 100 && !temporary.isOpen(); ++attempt) {
        temporary.setFileName(target.absolutePath()
                              + QStringLiteral("/.%1.%2")
                                    .arg(target.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly) && lastError(0) != EEXIST)
            throwCreateError(path, lastError(EACCES));
    }
    if (!temporary.isOpen())
        throwCreateError(path, EEXIST);
    // Closed first: Windows removes no file that is still open.
    auto removeTemporary = qScopeGuard([&] {
        temporary.close();
        QFile::remove(temporary.fileName());
    });

    int error = writeWhole(temporary, data);
    if (error == 0 && !flushToDisk(temporary))
        error = lastError(EIO);
    if (error != 0)
        throwWriteError(path, error);
    temporary.close();

    const QString from = temporary.fileName();
    const auto taken = [&] { return AlreadyExists(QStringLiteral("Файл «%1» уже существует").arg(fullPath(path))); };
    Placed placed = testFaults().withoutRenameNoReplace ? Placed::Unsupported : renameNoReplace(from, target.absoluteFilePath());
    if (placed == Placed::Done) {
        removeTemporary.dismiss();
        return;
    }
    if (placed == Placed::Unsupported) {
        // The temporary name then goes with removeTemporary.
        placed = linkNoReplace(from, target.absoluteFilePath());
        if (placed == Placed::Done)
            return;
    }
    if (placed == Placed::Taken)
        throw taken();
    if (placed == Placed::Failed)
        throwWriteError(path, lastError(EIO));
    // Neither (a FAT stick on an old kernel): the check and the rename are
    // two steps there, as close together as they can be.
    if (QFileInfo::exists(path))
        throw taken();
    if (!QFile::rename(from, path))
        throwWriteError(path, lastError(EIO));
    removeTemporary.dismiss();
}

} // namespace SafeFile
