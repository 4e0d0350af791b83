#include "SafeFile.h"

#include "GrivloError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace SafeFile
