#pragma once

#include <QString>

namespace TextDocument {

// Loads a whole text file as a memo would: a byte-order mark at its start
// selects UTF-8 or UTF-16, otherwise the text is Windows-1251. Line ends are
// CR LF or LF. Failures carry the stream messages ("Cannot open file ...").
QString load(const QString& programPath);

} // namespace TextDocument
