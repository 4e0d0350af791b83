/*
 * Turns the program's arguments into a CommandLine and supplies its help and version texts. A
 * Parser first looks for help or version over the whole line. Otherwise it takes arguments left to
 * right, each option pulling its values from the arguments after it through nextValue, and stops
 * at the first failure. The result starts as Run; --export, --import or --words may set the action
 * once, and fail replaces the whole result with an Error carrying only the first message. Qt's own
 * options are accepted with their values and left for Qt, and relative file and folder names are
 * made absolute from the start folder.
 */
#include "CommandLine.h"

#include "CrosswordExport.h"
#include "DataFolder.h"
#include "SlotFile.h"

#include <QDir>

#include <optional>

namespace {

// The options QGuiApplication and QApplication take for themselves, with one
// dash or two; those of the first list take a value (as the next argument or
// after "=").
const QStringList QtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("name"),
    QStringLiteral("title"),           QStringLiteral("geometry"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
};
// These flags take no value; written with "=" they are not taken as Qt's and fail as unknown
// parameters.
const QStringList QtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
};

// A result holding only `action`, with every other field at its default, so Help, Version or Error
// drops whatever the line had set before.
CommandLine only(CommandLine::Action action)
{
    CommandLine line;
    line.action = action;
    return line;
}

class Parser
{
public:
    // arguments_ keeps a reference to the list, so the list must outlive the parser, as it does in
    // parse.
    Parser(const QStringList& arguments, const QString& startFolder)
        : arguments_(arguments)
        , start_(startFolder)
    { }

    // -h, -v and their long forms are sought over the whole line first, so they win even over an
    // earlier mistake: «--bogus -h» gives Help. Otherwise arguments are taken in order until one
    // fails.
    CommandLine run()
    {
        for (const QString& argument : arguments_) {
            if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
                return only(CommandLine::Action::Help);
            if (argument == QLatin1String("-v") || argument == QLatin1String("--version"))
                return only(CommandLine::Action::Version);
        }
        // take may move next_ further on through nextValue, so each option swallows its own values
        // before the loop sees the next argument.
        while (next_ < arguments_.size() && result_.action != CommandLine::Action::Error)
            take(arguments_[next_++]);
        if (result_.action == CommandLine::Action::Error)
            return result_;
        // Checked only once the whole line is read, so --answers may stand before or after
        // --export.
        if (result_.answers && result_.action != CommandLine::Action::Export)
            fail(QStringLiteral("--answers годится только вместе с --export"));
        return result_;
    }

private:
    void take(const QString& argument)
    {
        // Only --data-folder and Qt's options read a value after "="; the other options are
        // matched as whole arguments, so «--export=3» is no --export and fails as an unknown
        // parameter.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const std::optional<QString> attached
            = equals < 0 ? std::nullopt : std::optional<QString>(argument.mid(equals + 1));

        if (name == QLatin1String("--data-folder")) {
            const QString folder = attached ? *attached : nextValue();
            // Both a missing folder and «--data-folder=» arrive here as an empty string.
            if (folder.isEmpty())
                return fail(QStringLiteral("после --data-folder нужна папка"));
            result_.dataFolder = fromStart(folder);
        } else if (argument == QLatin1String("--export")) {
            setAction(CommandLine::Action::Export, argument);
            // --export reads the slot and then the file, --import the file and then the slot, in
            // the order the help text shows them.
            result_.slot = slotNumber(nextValue(), argument);
            result_.file = fileName(nextValue(), argument);
        } else if (argument == QLatin1String("--import")) {
            setAction(CommandLine::Action::Import, argument);
            result_.file = fileName(nextValue(), argument);
            result_.slot = slotNumber(nextValue(), argument);
        } else if (argument == QLatin1String("--words")) {
            setAction(CommandLine::Action::Words, argument);
            result_.pattern = nextValue();
            // An empty one is the pattern's own mistake, told as such.
            if (result_.pattern.isNull())
                fail(QStringLiteral("после --words нужен образец слова, например «к?т»"));
        } else if (argument == QLatin1String("--answers")) {
            result_.answers = true;
        } else if (isQtOption(name, attached.has_value())) {
            // Qt reads it again when the application is made.
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // Words consumed as an option's values never reach these branches; any other word left
            // on the line is an error.
            fail(QStringLiteral("неизвестный параметр «%1»").arg(argument));
        } else {
            fail(QStringLiteral("лишний аргумент «%1»").arg(argument));
        }
    }

    // Accepts one dash or two. A value option written without "=" consumes the next argument as
    // its value; when that is missing it fails but still returns true, so the error stands:
    // «-platform offscreen» uses up two arguments.
    bool isQtOption(const QString& name, bool hasAttachedValue)
    {
        if (!name.startsWith(QLatin1Char('-')))
            return false;
        const QString bare = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
        if (QtOptionsWithValue.contains(bare)) {
            if (!hasAttachedValue && nextValue().isNull())
                fail(QStringLiteral("после %1 нужно значение").arg(name));
            return true;
        }
        return !hasAttachedValue && QtFlags.contains(bare);
    }

    // The next argument, or a null string when the line ends here.
    QString nextValue() { return next_ < arguments_.size() ? arguments_[next_++] : QString(); }

    // Only a line still on Run may take an action, so a second one, even the same option twice,
    // fails; the caller still reads that option's values, but fail keeps the first message.
    void setAction(CommandLine::Action action, const QString& option)
    {
        if (result_.action != CommandLine::Action::Run)
            return fail(QStringLiteral("%1 нельзя сочетать с --export, --import или --words").arg(option));
        result_.action = action;
    }

    // A missing number (null text) and a wrong one get different messages; «0», «x» or a number
    // above SlotCount fail as outside the range.
    int slotNumber(const QString& text, const QString& option)
    {
        bool ok = false;
        const int slot = text.toInt(&ok);
        if (text.isNull())
            fail(QStringLiteral("после %1 нужен номер слота от 1 до %2").arg(option).arg(SlotFile::SlotCount));
        else if (!ok || slot < 1 || slot > SlotFile::SlotCount)
            fail(QStringLiteral("номер слота должен быть от 1 до %1, а не «%2»").arg(SlotFile::SlotCount).arg(text));
        return slot;
    }

    QString fileName(const QString& text, const QString& option)
    {
        // isEmpty also covers the null string that nextValue returns when the line ends here.
        if (text.isEmpty()) {
            fail(QStringLiteral("после %1 нужно имя файла").arg(option));
            return text;
        }
        return fromStart(text);
    }

    // The program moves into the folder above its data folder before it
    // reads or writes anything, so a relative name is made absolute now,
    // from the folder the user typed it in.
    QString fromStart(const QString& name) const { return QDir::cleanPath(start_.absoluteFilePath(name)); }

    // The whole result is replaced, so fields set by earlier options do not carry over into the
    // Error.
    void fail(const QString& error)
    {
        if (result_.action == CommandLine::Action::Error)
            return; // the first mistake is the one told
        result_ = only(CommandLine::Action::Error);
        result_.error = error;
    }

    const QStringList& arguments_;
    const QDir start_;
    // Index of the next unread argument, shared by run's loop and nextValue.
    qsizetype next_ = 0;
    CommandLine result_;
};

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments, const QString& startFolder)
{
    return Parser(arguments, startFolder).run();
}

// The four-string .arg fills %1 to %4 in order: the environment variable's name, the writable
// extensions, the readable ones, and the per-user data folder hint.
QString CommandLine::helpText()
{
    return QStringLiteral("Использование: grivlo [--data-folder ПАПКА]\n"
                          "       grivlo [--data-folder ПАПКА] --export N ФАЙЛ [--answers]\n"
                          "       grivlo [--data-folder ПАПКА] --import ФАЙЛ N\n"
                          "       grivlo [--data-folder ПАПКА] --words ОБРАЗЕЦ\n"
                          "Grivlo — составление кроссвордов и их решение на экране.\n"
                          "\n"
                          "Параметры:\n"
                          "  --data-folder ПАПКА  работать с папкой данных ПАПКА: это папка DATA\n"
                          "                       или папка, в которой она лежит (или будет создана)\n"
                          "  --export N ФАЙЛ      записать кроссворд из слота N (1–10) в ФАЙЛ;\n"
                          "                       формат по расширению ФАЙЛА: %2\n"
                          "  --answers            вместе с --export: добавить ответы\n"
                          "  --import ФАЙЛ N      записать кроссворд из ФАЙЛА в пустой слот N;\n"
                          "                       формат по расширению ФАЙЛА: %3\n"
                          "                       (.txt — список слов с вопросами, его слова\n"
                          "                       Grivlo сам укладывает в кроссворд)\n"
                          "  --words ОБРАЗЕЦ      вывести слова, подходящие к ОБРАЗЦУ, по одному в строке:\n"
                          "                       буквы, «?» или «.» — одна любая буква, «*» — любые буквы;\n"
                          "                       слова — существительные словаря hunspell-ru и ваши слова\n"
                          "                       из файла СЛОВАРЬ.txt в папке данных. Код 0, если слова\n"
                          "                       нашлись, 1, если нет, 2, если образец неверен\n"
                          "  -h, --help           показать эту справку и выйти\n"
                          "  -v, --version        показать версию программы и выйти\n"
                          "\n"
                          "Папка данных (кроссворды CROSSWORDS/, картинки Images/, справки HELPS/):\n"
                          "  1. папка из --data-folder;\n"
                          "  2. иначе DATA в папке, из которой запущена программа, если она там есть,\n"
                          "     или DATA рядом с самой программой, если в неё можно писать;\n"
                          "  3. иначе папка из переменной окружения %1;\n"
                          "  4. иначе %4.\n"
                          "Папка из пунктов 1, 3 и 4 создаётся при первом запуске.\n"
                          "--export, --import и --words не открывают окон и не требуют дисплея;\n"
                          "при ошибке они пишут её причину и завершаются с кодом 1.\n")
        .arg(QLatin1String(dataFolderVariable), CrosswordExport::extensionsText(),
             CrosswordExport::extensionsText(true), DataFolder::perUserHint());
}

// GRIVLO_VERSION is a string literal joined to the text at compile time; the trailing newline ends
// the printed line.
QString CommandLine::versionText()
{
    return QStringLiteral("Grivlo " GRIVLO_VERSION "\n");
}
