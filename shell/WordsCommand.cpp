#include "WordsCommand.h"

#include "CommandLine.h"
#include "Console.h"
#include "DataFolder.h"
#include "GrivloError.h"
#include "WordBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace WordsCommand {

namespace {

    void printError(const QString& message)
    {
        Console::write(stderr, QStringLiteral("grivlo: %1\n").arg(message));
    }

} // namespace

int run(const QString& dataFolderOption, const QString& patternText)
{
    std::optional<WordPattern> pattern;
    try {
        pattern = WordPattern::parse(patternText);
    } catch (const GrivloError& error) {
        printError(error.message());
        return 2;
    }
    // The data folder is only looked at: a search makes no folder.
    const DataFolder::Choice choice
        = DataFolder::choose(QDir::currentPath(), dataFolderOption, qEnvironmentVariable(dataFolderVariable),
                             DataFolder::userDataHome(), QCoreApplication::applicationDirPath());
    const WordBook book(WordBook::standardSources(choice.dataFolder));
    for (const QString& note : book.notes())
        printError(note);
    // One search reads each word once: an index would cost more than it
    // saves. The words go out through one small buffer, a whole dictionary
    // of them included.
    QString buffer;
    buffer.reserve(32 * 1024);
    const auto flush = [&] {
        Console::write(stdout, buffer);
        buffer.clear();
    };
    const qsizetype found = book.forEach(*pattern, false, [&](QStringView word) {
        if (buffer.size() + word.size() + 1 > buffer.capacity())
            flush();
        buffer += word;
        buffer += QLatin1Char('\n');
    });
    flush();
    return found > 0 ? 0 : 1;
}

} // namespace WordsCommand
