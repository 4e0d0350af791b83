#pragma once

#include <QString>

#include <system_error>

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

// The cause behind an error of the standard library's file system calls.
QString reason(const std::error_code& error);

// Forgets the last error, before a call whose failure is to be explained.
void clear();

// The error of the call that just failed, in errno's terms on every system:
// on Windows the system's own code is told as the errno value of the same
// cause (a sharing violation as EBUSY, a full disk as ENOSPC), and a code
// with no such value as its negative, which reason() tells with Windows' own
// text. `fallback` when the call left no error at all.
int last(int fallback);

} // namespace SystemError
