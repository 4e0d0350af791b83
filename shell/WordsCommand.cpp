#include "WordsCommand.h"

#include "CommandLine.h"
#include "DataFolder.h"
#include "GrivloError.h"
#include "WordBook.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringEncoder>

#include <cstdio>

namespace WordsCommand {

namespace {

    void printError(const QString& message)
    {
        std::fputs(QStringLiteral("grivlo: %1\n").arg(message).toLocal8Bit().constData(), stderr);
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
                             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const WordBook book(WordBook::standardSources(choice.dataFolder));
    for (const QString& note : book.notes())
        printError(note);
    // One search reads each word once: an index would cost more than it
    // saves. The words go out through one small buffer, a whole dictionary
    // of them included.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    char* end = buffer.data();
    QStringEncoder encoder(QStringEncoder::System);
    const auto flush = [&] {
        std::fwrite(buffer.constData(), 1, size_t(end - buffer.constData()), stdout);
        end = buffer.data();
    };
    const qsizetype found = book.forEach(*pattern, false, [&](QStringView word) {
        if (end - buffer.constData() + encoder.requiredSpace(word.size() + 1) > buffer.size())
            flush();
        end = encoder.appendToBuffer(end, word);
        *end++ = '\n';
    });
    flush();
    std::fflush(stdout);
    return found > 0 ? 0 : 1;
}

} // namespace WordsCommand
