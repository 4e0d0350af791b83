#pragma once

#include <QString>

// `grivlo --words PATTERN`: the words that fit, one a line, as grep answers
// (status 0 when some fit, 1 when none, 2 for a pattern that is not one). It
// opens no window and writes nothing but the dictionary's cache.
namespace WordsCommand {

int run(const QString& dataFolderOption, const QString& pattern);

} // namespace WordsCommand
