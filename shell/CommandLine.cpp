#include "CommandLine.h"

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine result;
    const QString dataOption = QStringLiteral("--data-folder");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            return {Action::Help, {}, {}};
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version"))
            return {Action::Version, {}, {}};
        if (result.action == Action::Error)
            continue; // a later --help still counts
        QString folder;
        if (argument == dataOption)
            folder = i + 1 < arguments.size() ? arguments[++i] : QString();
        else if (argument.startsWith(dataOption + QLatin1Char('=')))
            folder = argument.mid(dataOption.size() + 1);
        else if (argument.startsWith(QLatin1Char('-')))
            result = {Action::Error, {}, QStringLiteral("неизвестный параметр «%1»").arg(argument)};
        else
            result = {Action::Error, {}, QStringLiteral("лишний аргумент «%1»").arg(argument)};
        if (result.action == Action::Error)
            continue;
        if (folder.isEmpty())
            result = {Action::Error, {}, QStringLiteral("после %1 нужна папка").arg(dataOption)};
        else
            result.dataFolder = folder;
    }
    return result;
}

QString CommandLine::helpText()
{
    return QStringLiteral("Использование: grivlo [--data-folder ПАПКА]\n"
                          "Grivlo — составление кроссвордов и их решение на экране.\n"
                          "\n"
                          "Параметры:\n"
                          "  --data-folder ПАПКА  работать с папкой данных ПАПКА: это папка DATA\n"
                          "                       или папка, в которой она лежит (или будет создана)\n"
                          "  -h, --help           показать эту справку и выйти\n"
                          "  -v, --version        показать версию программы и выйти\n"
                          "\n"
                          "Папка данных (кроссворды CROSSWORDS/, картинки Images/, справки HELPS/):\n"
                          "  1. папка из --data-folder;\n"
                          "  2. иначе DATA в папке, из которой запущена программа, если она там есть;\n"
                          "  3. иначе папка из переменной окружения %1;\n"
                          "  4. иначе grivlo/DATA в $XDG_DATA_HOME (обычно ~/.local/share/grivlo/DATA).\n"
                          "Папка из пунктов 1, 3 и 4 создаётся при первом запуске.\n")
        .arg(QLatin1String(dataFolderVariable));
}

QString CommandLine::versionText()
{
    return QStringLiteral("Grivlo " GRIVLO_VERSION "\n");
}
