#include "SafeFile.h"

#include "GrivloError.h"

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
#include <cstring>

namespace SafeFile {
namespace {

    QString systemText(int systemError)
    {
        return QString::fromLocal8Bit(std::strerror(systemError));
    }

    QString fullPath(const QString& path)
    {
        return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }

    [[noreturn]] void throwOpenError(const QString& path, int systemError, Style style)
    {
        if (style == Style::TextFile)
            throw GrivloError(textFileMessage(systemError, path));
        throw GrivloError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath(path), systemText(systemError)));
    }

    [[noreturn]] void throwCreateError(const QString& path, int systemError, Style style)
    {
        if (style == Style::TextFile)
            throw GrivloError(textFileMessage(systemError, path));
        throw GrivloError(QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath(path), systemText(systemError)));
    }

    QString ioErrorMessage(int systemError)
    {
        return QStringLiteral("I/O error %1").arg(systemError);
    }

    [[noreturn]] void throwWriteError(int systemError, Style style)
    {
        if (style == Style::TextFile)
            throw GrivloError(ioErrorMessage(systemError));
        throw GrivloError(QStringLiteral("Stream write error"));
    }

    [[noreturn]] void throwReadError(int systemError, Style style)
    {
        if (style == Style::TextFile)
            throw GrivloError(ioErrorMessage(systemError));
        throw GrivloError(QStringLiteral("Stream read error"));
    }

    [[noreturn]] void throwTooLarge(const QString& path, qint64 maxBytes)
    {
        throw GrivloError(
            QStringLiteral("Файл \"%1\" слишком велик: больше %2 байт").arg(fullPath(path)).arg(maxBytes));
    }

    int lastError(int fallback)
    {
        return errno != 0 ? errno : fallback;
    }

} // namespace

Faults& testFaults()
{
    static Faults faults;
    return faults;
}

QString textFileMessage(int systemError, const QString& path)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return QStringLiteral("Invalid filename");
        return QStringLiteral("The specified file was not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return QStringLiteral("File access denied");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    default:
        return ioErrorMessage(systemError);
    }
}

QByteArray readAll(const QString& path, qint64 maxBytes, Style style)
{
    QFile file(path);
    return readAll(file, maxBytes, style);
}

QByteArray readAll(QFile& file, qint64 maxBytes, Style style)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (info.isDir())
        throwOpenError(path, EISDIR, style);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throwOpenError(path, lastError(info.exists() ? EACCES : ENOENT), style);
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
        throwReadError(lastError(EIO), style);
    data.resize(got);
    if (data.size() > maxBytes) // grew while we read it
        throwTooLarge(path, maxBytes);
    return data;
}

void checkCreatable(const QString& path, Style style)
{
    Faults& faults = testFaults();
    if (faults.failCreate) {
        faults.failCreate = false;
        throwCreateError(path, EACCES, style);
    }
    const QFileInfo info(path);
    if (info.isDir())
        throwCreateError(path, EISDIR, style);
    if (info.exists()) {
        // Opening for append truncates nothing and creates nothing.
        QFile probe(path);
        errno = 0;
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            throwCreateError(path, lastError(EACCES), style);
        return;
    }
    // The new file will be a rename of a temporary one in the same folder.
    QSaveFile probe(path);
    probe.setDirectWriteFallback(false);
    errno = 0;
    if (!probe.open(QIODevice::WriteOnly))
        throwCreateError(path, lastError(QFileInfo(info.absolutePath()).isDir() ? EACCES : ENOENT), style);
    probe.cancelWriting();
}

void replaceContents(const QString& path, const QByteArray& data, Style style)
{
    QSaveFile file(path);
    replaceContents(file, data, style);
}

void replaceContents(QSaveFile& file, const QByteArray& data, Style style)
{
    const QString path = file.fileName();
    checkCreatable(path, style);

    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throwCreateError(path, lastError(EACCES), style);

    Faults& faults = testFaults();
    QByteArrayView toWrite(data);
    const bool injectedFailure = faults.failAfterBytes >= 0;
    if (injectedFailure) {
        toWrite = toWrite.first(qMin<qsizetype>(faults.failAfterBytes, toWrite.size()));
        faults.failAfterBytes = -1;
    }
    errno = 0;
    const qint64 written = file.write(toWrite.data(), toWrite.size());
    if (injectedFailure || written != data.size() || !file.flush()) {
        const int error = injectedFailure ? ENOSPC : lastError(EIO);
        file.cancelWriting();
        throwWriteError(error, style);
    }
    errno = 0;
    if (!file.commit())
        throwWriteError(lastError(EIO), style);
}

void createNew(const QString& path, const QByteArray& data, Style style)
{
    checkCreatable(path, style);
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
            throwCreateError(path, lastError(EACCES), style);
    }
    if (!temporary.isOpen())
        throwCreateError(path, EEXIST, style);
    auto removeTemporary = qScopeGuard([&] { QFile::remove(temporary.fileName()); });

    Faults& faults = testFaults();
    QByteArrayView toWrite(data);
    const bool injectedFailure = faults.failAfterBytes >= 0;
    if (injectedFailure) {
        toWrite = toWrite.first(qMin<qsizetype>(faults.failAfterBytes, toWrite.size()));
        faults.failAfterBytes = -1;
    }
    errno = 0;
    const qint64 written = temporary.write(toWrite.data(), toWrite.size());
    if (injectedFailure || written != data.size() || !temporary.flush() || ::fsync(temporary.handle()) != 0)
        throwWriteError(injectedFailure ? ENOSPC : lastError(EIO), style);
    temporary.close();

    const QByteArray from = QFile::encodeName(temporary.fileName());
    const auto taken = [&] { return AlreadyExists(QStringLiteral("Файл «%1» уже существует").arg(fullPath(path))); };
    errno = EINVAL;
    if (!faults.withoutRenameNoReplace
        && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
        removeTemporary.dismiss();
        return;
    }
    if (errno == EEXIST)
        throw taken();
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        throwWriteError(lastError(EIO), style);
    // A file system without RENAME_NOREPLACE: a hard link fails just as
    // surely when the name is taken; the temporary name then goes.
    if (::link(from.constData(), name.constData()) == 0)
        return;
    if (errno == EEXIST)
        throw taken();
    if (errno != EPERM && errno != EOPNOTSUPP)
        throwWriteError(lastError(EIO), style);
    // Neither (a FAT stick on an old kernel): the check and the rename are
    // two steps there, as close together as they can be.
    if (QFileInfo::exists(path))
        throw taken();
    if (::rename(from.constData(), name.constData()) != 0)
        throwWriteError(lastError(EIO), style);
    removeTemporary.dismiss();
}

} // namespace SafeFile
