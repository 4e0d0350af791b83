#include "Startup.h"

#include "CommandLine.h"
#include "Console.h"
#include "CrosswordExport.h"
#include "DataFolder.h"
#include "ErrorReport.h"
#include "GrivloError.h"
#include "KeyState.h"
#include "ShippedFonts.h"
#include "Skin.h"
#include "WordsCommand.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>

namespace Startup {

namespace {

    void print(std::FILE* stream, const QString& text)
    {
        Console::write(stream, text);
    }

    std::optional<int> refuse(const CommandLine& line)
    {
        print(stderr, QStringLiteral("grivlo: %1\nПодробнее: grivlo --help\n").arg(line.error));
        return 2;
    }

    int runWithoutWindow(int argc, char* argv[], const CommandLine& line)
    {
        Console::preferHeadlessPlatform();
        // Success prints nothing: Qt's own remarks about the session it
        // finds (no runtime folder, no input method) are not for this user.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                Console::write(stderr, QString(message + QLatin1Char('\n')));
        });
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Grivlo"));
        QGuiApplication::setApplicationVersion(QStringLiteral(GRIVLO_VERSION));
        ShippedFonts::add();
        if (const auto exitCode = enterDataFolder(line.dataFolder, false))
            return *exitCode;
        CrosswordExport::Options options;
        options.answers = line.answers;
        return CrosswordExport::runCommand(line.action == CommandLine::Action::Export, line.slot, line.file, options);
    }

} // namespace

std::optional<int> answerWithoutWindow(int argc, char* argv[])
{
    const CommandLine line = CommandLine::parse(Console::arguments(argc, argv), QDir::currentPath());
    if (line.action != CommandLine::Action::Run)
        Console::attachToParent();
    if (line.action == CommandLine::Action::Help) {
        print(stdout, CommandLine::helpText());
        return 0;
    }
    if (line.action == CommandLine::Action::Version) {
        print(stdout, CommandLine::versionText());
        return 0;
    }
    if (line.action == CommandLine::Action::Error)
        return refuse(line);
    if (line.action == CommandLine::Action::Words) {
        // A core application only: no platform plugin, no fonts, so a search
        // costs little more than the program's start.
        QCoreApplication app(argc, argv);
        return WordsCommand::run(line.dataFolder, line.pattern);
    }
    if (line.action == CommandLine::Action::Export || line.action == CommandLine::Action::Import)
        return runWithoutWindow(argc, argv, line);
    return std::nullopt;
}

void prepare(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Grivlo"));
    QApplication::setApplicationVersion(QStringLiteral(GRIVLO_VERSION));
    QGuiApplication::setDesktopFileName(QLatin1String(desktopId));
    // The menu's close box ends the program; the menu is hidden, not closed,
    // while a maker or player window runs.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/grivlo.png")));

    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    ShippedFonts::add();
    Skin::apply(app);
    KeyState::install(app);
}

std::optional<int> enterDataFolder(const QApplication& app)
{
    return enterDataFolder(CommandLine::parse(app.arguments().mid(1), QDir::currentPath()).dataFolder, true);
}

std::optional<int> enterDataFolder(const QString& dataFolderOption, bool withBox)
{
    try {
        const DataFolder::Choice choice
            = DataFolder::choose(QDir::currentPath(), dataFolderOption, qEnvironmentVariable(dataFolderVariable),
                                 DataFolder::userDataHome(), QCoreApplication::applicationDirPath());
        DataFolder::prepare(choice, DataFolder::shippedData(QApplication::applicationDirPath()));
        if (!QDir::setCurrent(choice.workingFolder))
            throw GrivloError(QStringLiteral("Не удалось перейти в папку «%1»").arg(choice.workingFolder));
    } catch (const GrivloError& error) {
        // Launched from a menu, the box is all the user sees; from a
        // terminal, the line stays in its history.
        print(stderr, QStringLiteral("grivlo: %1\n").arg(error.message()));
        if (withBox)
            ErrorReport::show(error.message());
        return 1;
    }
    return std::nullopt;
}

} // namespace Startup
