#pragma once

#include <QString>

class QIODevice;

// Why a file could not be used, in the words of the program's users: every
// message about a file says the cause in Russian, never the system's or Qt's
// English text alone.
namespace SystemError {

// The cause behind an errno value: «нет такого файла или папки», «нет прав
// доступа», «на диске нет места», «диск доступен только для чтения», «часть
// пути — файл, а не папка» ...; a rare one as «ошибка системы N (its own
// text)».
QString reason(int systemError);

// The cause of a failed operation on `device`: from `systemError` (errno
// taken right after the failing call) when it is known, else from the kind of
// error a file reports.
QString reason(const QIODevice& device, int systemError);

} // namespace SystemError
