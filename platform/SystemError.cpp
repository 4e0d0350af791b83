#include "SystemError.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <type_traits>

#ifdef Q_OS_WIN
#include <windows.h>
// Not named in MinGW's headers.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295
#endif
#endif

namespace SystemError {
namespace {

#ifdef Q_OS_WIN
    int fromWindows(DWORD code)
    {
        switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return EBUSY;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
        case ERROR_DISK_QUOTA_EXCEEDED:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_READY:
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_IO_DEVICE:
            return EIO;
        default:
            return -int(code);
        }
    }
#endif

    // The system's own words for a rare error. Neither text nor buffer is
    // shared between threads, since pictures and files are also read on
    // threads of their own.
    QString systemText(int systemError)
    {
#ifdef Q_OS_WIN
        if (systemError < 0) {
            wchar_t* text = nullptr;
            const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                    | FORMAT_MESSAGE_IGNORE_INSERTS,
                                                nullptr, DWORD(-systemError), 0, reinterpret_cast<LPWSTR>(&text), 0,
                                                nullptr);
            const QString said = QString::fromWCharArray(text, int(length)).trimmed();
            LocalFree(text);
            return said;
        }
        char buffer[256] = {};
        strerror_s(buffer, sizeof buffer, systemError);
        return QString::fromLocal8Bit(buffer);
#else
        char buffer[256] = {};
        // GNU's strerror_r returns the text, which may not be the buffer;
        // POSIX's fills the buffer and returns 0.
        const auto said = strerror_r(systemError, buffer, sizeof buffer);
        if constexpr (std::is_same_v<decltype(said), char* const>)
            return QString::fromLocal8Bit(said);
        else
            return QString::fromLocal8Bit(buffer);
#endif
    }

} // namespace

void clear()
{
    errno = 0;
#ifdef Q_OS_WIN
    SetLastError(ERROR_SUCCESS);
#endif
}

int last(int fallback)
{
#ifdef Q_OS_WIN
    if (const DWORD code = GetLastError(); code != ERROR_SUCCESS)
        return fromWindows(code);
#endif
    return errno != 0 ? errno : fallback;
}

QString reason(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути — файл, а не папка");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case EEXIST:
        return QStringLiteral("на этом месте уже есть файл");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("на диске нет места");
    case EFBIG:
        return QStringLiteral("файл больше, чем позволяет диск");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла или путь");
    case ELOOP:
        return QStringLiteral("символические ссылки в пути замкнуты в кольцо");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода: диск неисправен или отключён");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EXDEV:
        return QStringLiteral("файл нельзя перенести на другой диск");
    default:
        return QStringLiteral("ошибка системы %1 (%2)")
            .arg(QString::number(systemError), systemText(systemError));
    }
}

QString reason(const std::error_code& error)
{
#ifdef Q_OS_WIN
    if (error.category() == std::system_category())
        return reason(fromWindows(DWORD(error.value())));
#endif
    return reason(error.value());
}

QString reason(const QIODevice& device, int systemError)
{
    if (systemError != 0)
        return reason(systemError);
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (!file)
        return QStringLiteral("ошибка записи");
    switch (file->error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("ошибка чтения");
    case QFileDevice::WriteError:
        return QStringLiteral("ошибка записи");
    case QFileDevice::ResourceError:
        return QStringLiteral("не хватает места на диске или памяти");
    case QFileDevice::PermissionsError:
        return QStringLiteral("нет прав доступа");
    case QFileDevice::OpenError:
        return QStringLiteral("файл не открывается");
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
    case QFileDevice::RemoveError:
        return QStringLiteral("файл не удалось заменить");
    case QFileDevice::TimeOutError:
        return QStringLiteral("устройство не ответило вовремя");
    default:
        return QStringLiteral("неизвестная ошибка");
    }
}

} // namespace SystemError
