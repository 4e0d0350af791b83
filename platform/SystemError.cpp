#include "SystemError.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace SystemError {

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
        return QStringLiteral("ошибка системы %1 (%2)")
            .arg(QString::number(systemError), QString::fromLocal8Bit(std::strerror(systemError)));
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
