#include "SystemError.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace SystemError {
namespace {

    // The two forms of strerror_r: GNU's returns the text (in the buffer or
    // a string of its own), the XSI one fills the buffer and returns 0.
    [[maybe_unused]] QString strerrorText(const char* text, const char*)
    {
        return QString::fromLocal8Bit(text);
    }
    [[maybe_unused]] QString strerrorText(int result, const char* buffer)
    {
        return result == 0 ? QString::fromLocal8Bit(buffer) : QString();
    }

    // The C library's own words for an error, from a buffer of this call's
    // own: strerror's may be overwritten by another thread meanwhile, and
    // files are read on threads of their own (the pictures read ahead).
    QString libraryText(int systemError)
    {
        char buffer[256] = {};
#ifdef Q_OS_WIN
        return strerror_s(buffer, sizeof buffer, systemError) == 0 ? QString::fromLocal8Bit(buffer) : QString();
#else
        return strerrorText(strerror_r(systemError, buffer, sizeof buffer), buffer);
#endif
    }

} // namespace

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
    case EDQUOT:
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
        return QStringLiteral("ошибка системы %1 (%2)").arg(QString::number(systemError), libraryText(systemError));
    }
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
