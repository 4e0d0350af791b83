#pragma once

#include <QString>

namespace TextDocument {

// Loads a whole text file as a memo would: a byte-order mark at its start
// selects UTF-8 or UTF-16, otherwise the text is Windows-1251. Line ends are
// CR LF or LF. A failure names the file and its cause («Не удалось открыть
// файл «…»: нет такого файла или папки»).
QString load(const QString& programPath);

} // namespace TextDocument
