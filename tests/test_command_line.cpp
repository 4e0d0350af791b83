// The real program started from a terminal with no display: every mistake on
// the command line is told in one message and ends it with status 2, before
// anything needs a screen.
#include "AnsiCodec.h"
#include "Ipuz.h"
#include "SlotFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// The outcome of one run of the program; the default values stay when the run does not finish in
// time.
struct Run
{
    // Stays -1 if the program does not end within 60 seconds. No row expects -1, so a hung run
    // fails its test instead of passing.
    int exitCode = -1;
    // CrashExit by default, so a run that timed out also fails every check that expects
    // NormalExit.
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    // Standard output and error are decoded as UTF-8, because the tests compare the exact text,
    // Cyrillic included, against string literals.
    QString out;
    QString err;
};

// No DISPLAY, no WAYLAND_DISPLAY, no platform chosen: what a script, a
// cron job or an SSH session has.
Run runWithoutDisplay(const QStringList& arguments, const QString& folder, const QStringList& extraEnvironment = {},
                       const QString& startFolder = QString())
{
    // Starts from the test's own environment so PATH and library settings still reach the program.
    // The display variables are removed below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each extra setting has the form NAME=value and is split at its first '='. For example,
    // "GRIVLO_DICTIONARY=/tmp/x/ru_RU.dic" gives the name GRIVLO_DICTIONARY, and section(…, 1)
    // keeps the whole rest as the value, even if it contains '='.
    for (const QString& setting : extraEnvironment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    // Removal comes after the extras are applied, so an extra setting cannot bring a display back.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // HOME and the XDG folders all point into the temporary folder. The program's own data folder
    // (share/grivlo) and cache (cache/grivlo) therefore land there and vanish with it. The tests
    // look for exactly these paths.
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
    QProcess process;
    process.setProcessEnvironment(env);
    // The working folder defaults to the home; relativeNamesCountFromTheStartFolder passes
    // home/docs instead, so relative names are resolved from there.
    process.setWorkingDirectory(startFolder.isEmpty() ? folder : startFolder);
    // GRIVLO_EXECUTABLE must be a string-literal macro, because QStringLiteral needs a literal; it
    // names the program under test.
    process.start(QStringLiteral(GRIVLO_EXECUTABLE), arguments);
    Run run;
    // On timeout the default Run comes back without any output being read.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    // Both channels are read only after the program has ended. QProcess keeps standard output and
    // standard error apart by default, so they can be checked separately.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// DATA/ in `home` (the folder the program is started from) with `plain`
// stored in slot `slot`.
QString dataFolderWithSlot(const QString& home, int slot, const QByteArray& plain)
{
    // DATA sits directly in the home, and the home is also the folder runWithoutDisplay starts in
    // by default.
    const QString data = home + QStringLiteral("/DATA");
    // mkpath also creates DATA itself.
    QDir().mkpath(data + QStringLiteral("/CROSSWORDS"));
    // A slot file is named Crossword<N>.txt, so slot 3 becomes Crossword3.txt. It is stored
    // scrambled, and only readable through descrambled.
    writeBytes(data + QStringLiteral("/CROSSWORDS/Crossword%1.txt").arg(slot), scrambled(plain));
    return data;
}

} // namespace

// Each test starts the built program as a separate process with a fresh temporary home. It then
// checks the exit status, the exit code, the exact text on both channels and the files that were
// or were not made.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a command line the program must refuse before doing any work. The message column
    // is the text that follows "grivlo: ".
    void mistakesAreToldWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        QTest::newRow("unknown option") << QStringList{"--no-such-option"} << "неизвестный параметр «--no-such-option»";
        QTest::newRow("stray argument") << QStringList{"crossword.txt"} << "лишний аргумент «crossword.txt»";
        QTest::newRow("data folder without its value") << QStringList{"--data-folder"}
                                                       << "после --data-folder нужна папка";
        QTest::newRow("Qt's own option without its value") << QStringList{"-platform"}
                                                           << "после -platform нужно значение";
        QTest::newRow("export without a file") << QStringList{"--export", "3"} << "после --export нужно имя файла";
        // The rejected value is echoed exactly as typed, whether it is a number out of range or
        // not a number at all.
        QTest::newRow("export of slot 0") << QStringList{"--export", "0", "a.pdf"}
                                          << "номер слота должен быть от 1 до 10, а не «0»";
        QTest::newRow("export of no number") << QStringList{"--export", "три", "a.pdf"}
                                             << "номер слота должен быть от 1 до 10, а не «три»";
        QTest::newRow("import without a slot") << QStringList{"--import", "a.ipuz"}
                                               << "после --import нужен номер слота от 1 до 10";
        QTest::newRow("answers alone") << QStringList{"--answers"} << "--answers годится только вместе с --export";
        // With two modes given, the message names the second one: --export comes first here and
        // --import is reported. In the --words row below it is --export that is reported.
        QTest::newRow("export and import at once") << QStringList{"--export", "1", "a.pdf", "--import", "b.ipuz", "2"}
                                                   << "--import нельзя сочетать с --export, --import или --words";
        QTest::newRow("words without a pattern") << QStringList{"--words"}
                                                 << "после --words нужен образец слова, например «к?т»";
        QTest::newRow("words and export at once") << QStringList{"--words", "к?т", "--export", "1", "a.pdf"}
                                                  << "--export нельзя сочетать с --export, --import или --words";
        // "-style" takes "fusion" as its value, so only --bogus remains to be reported.
        QTest::newRow("a mistake after Qt's options") << QStringList{"-style", "fusion", "--bogus"}
                                                      << "неизвестный параметр «--bogus»";
    }

    void mistakesAreToldWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir home;
        const Run run = runWithoutDisplay(arguments, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit); // not the platform plugin's abort
        // Status 2 marks a wrong command line. The failed exports and imports further down end
        // with 1 instead.
        QCOMPARE(run.exitCode, 2);
        // The whole of standard error is compared: exactly the mistake, then a pointer to --help,
        // each ending in a newline.
        QCOMPARE(run.err, QStringLiteral("grivlo: %1\nПодробнее: grivlo --help\n").arg(message));
        QVERIFY(run.out.isEmpty());
        // QDir::isEmpty counts files and folders, so this proves that no data folder, cache or
        // other file was made in the home.
        QVERIFY2(QDir(home.path()).isEmpty(), "a refused command line made files");
    }

    // Help and version go to standard output with status 0 and print nothing on standard error.
    void helpAndVersionWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList{"--help"} << "Использование: grivlo";
        // The -h still gets through after the unknown --bogus: help is printed and the mistake is
        // not reported.
        QTest::newRow("-h after a mistake") << QStringList{"--bogus", "-h"} << "Использование: grivlo";
        QTest::newRow("--version") << QStringList{"--version"} << "Grivlo ";
    }

    void helpAndVersionWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        QTemporaryDir home;
        const Run run = runWithoutDisplay(arguments, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
        QVERIFY(run.err.isEmpty());
    }

    void exportsAWebPageWithoutADisplay()
    {
        QTemporaryDir home;
        // The fixture is put into slot 3, the slot that the export below names.
        const QString data = dataFolderWithSlot(home.path(), 3, fixture(QStringLiteral("player/crossing.txt")));
        const QByteArray slotBefore = readBytes(data + QStringLiteral("/CROSSWORDS/Crossword3.txt"));
        const QString target = home.filePath(QStringLiteral("Дом и сад.HTML")); // the extension in any case
        const Run run = runWithoutDisplay({"--export", "3", target}, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.err.isEmpty());
        QVERIFY(run.out.isEmpty());
        const QString page = QString::fromUtf8(readBytes(target));
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
        // The page title is the target's file name without its extension, so "Дом и сад.HTML"
        // gives "Дом и сад".
        QVERIFY(page.contains(QStringLiteral("<h1>Дом и сад</h1>")));
        // The clue numbered 4 gets the list item id q4.
        QVERIFY(page.contains(QStringLiteral("<li id=\"q4\">4) Пятится назад</li>")));
        for (const char* answer : {"ДОМ", "ДАР", "МАК", "РАК"}) // the title says "Дом"
            QVERIFY2(!page.contains(QString::fromUtf8(answer)), answer);
        QCOMPARE(readBytes(data + QStringLiteral("/CROSSWORDS/Crossword3.txt")), slotBefore); // only read
    }

    // As every export fails: one message, status 1, nothing at the target and
    // no temporary file beside it.
    void aFailedWebPageExportLeavesNoFile_data()
    {
        // The slots are filled the same way for every row: 3 is valid, 4 is damaged and 5 is
        // empty.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty slot") << 5 << "out/page.html" << "Слот 5 пуст: в нём нет кроссворда";
        // The message here is the start of the parser's own wording, because only the beginning of
        // standard error is compared.
        QTest::newRow("damaged slot") << 4 << "out/page.html" << "Invalid numeric input";
        // The check stops at the opening quote, so the name of the missing folder is not part of
        // what is compared.
        QTest::newRow("folder of the target missing") << 3 << "out/missing/page.html"
                                                      << "Не удалось записать файл «%1»: нет папки «";
        // out/folder.html is created as a folder before the run, which gives this row its target.
        QTest::newRow("target is a folder") << 3 << "out/folder.html"
                                            << "Не удалось записать файл «%1»: это папка, а не файл";
    }
    void aFailedWebPageExportLeavesNoFile()
    {
        QFETCH(int, slot);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QTemporaryDir home;
        // Slot 3 is written through the helper, which also creates DATA/CROSSWORDS; slot 4 is then
        // overwritten with the damaged fixture.
        const QString data = dataFolderWithSlot(home.path(), 3, fixture(QStringLiteral("player/crossing.txt")));
        writeBytes(data + QStringLiteral("/CROSSWORDS/Crossword4.txt"),
                   scrambled(fixture(QStringLiteral("player/second-word-damaged.txt"))));
        const QString out = home.filePath(QStringLiteral("out"));
        // Making this folder also creates out, so every row's out folder exists before the export.
        QDir().mkpath(out + QStringLiteral("/folder.html"));
        const QString path = home.filePath(target);
        const Run run = runWithoutDisplay({"--export", QString::number(slot), path}, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        // %1 in the message is filled with the full target path, and only the start of standard
        // error has to match.
        QVERIFY2(run.err.startsWith(QStringLiteral("grivlo: ") + message.arg(path)), qPrintable(run.err));
        // Exactly one newline means the failure is reported in a single line.
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        // Hidden entries are listed too, so a leftover temporary file would show up here. Only the
        // folder made before the run may remain.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("folder.html")});
        // The folder that stood in the target's place is still a folder and has not been replaced
        // by a file.
        QVERIFY(QFileInfo(out + QStringLiteral("/folder.html")).isDir());
    }

    // A slot exported to ipuz and imported into another slot by the real
    // program, with no display: the same crossword, nothing said.
    void ipuzExportAndImport()
    {
        QTemporaryDir home;
        // The layout is the same as dataFolderWithSlot makes, built here by hand.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("DATA/CROSSWORDS")));
        const QString slotFolder = home.filePath(QStringLiteral("DATA/CROSSWORDS/"));
        const QByteArray plain = fixture(QStringLiteral("slots/") + QStringLiteral("ipuz-house.txt"));
        writeBytes(slotFolder + QStringLiteral("Crossword3.txt"), scrambled(plain));

        // The target is a relative name, so the file is written into the home where the program
        // was started.
        Run run = runWithoutDisplay({"--export", "3", "дом.ipuz"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty() && run.out.isEmpty(), qPrintable(run.err));
        // The written file is read back with the project's own ipuz reader to confirm the title
        // and the word count.
        const Crossword exported = Ipuz::read(readBytes(home.filePath(QStringLiteral("дом.ipuz"))), QString());
        QCOMPARE(exported.title, QStringLiteral("Дом у реки"));
        QCOMPARE(exported.words.size(), 4);

        run = runWithoutDisplay({"--import", "дом.ipuz", "7"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty() && run.out.isEmpty(), qPrintable(run.err));
        // After descrambling, the imported slot is byte for byte the text slot 3 was made from, so
        // the round trip loses nothing.
        QCOMPARE(descrambled(readBytes(slotFolder + QStringLiteral("Crossword7.txt"))), plain);
        // Only the two slot files exist afterwards; no temporary file is left behind.
        QCOMPARE(QDir(slotFolder).entryList(QDir::Files), (QStringList{"Crossword3.txt", "Crossword7.txt"}));
    }

    // A terminal in ~/docs, the crosswords elsewhere: every name typed counts
    // from ~/docs, however the data folder was found.
    void relativeNamesCountFromTheStartFolder_data()
    {
        // The data folder and the expected output are given relative to the home, while the
        // program itself starts in home/docs.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("dataFolder"); // under the home
        QTest::addColumn<QString>("written"); // under the home
        // Without --data-folder, the program uses share/grivlo/DATA under XDG_DATA_HOME, which
        // runWithoutDisplay sets to home/share.
        QTest::newRow("export, the user's own data folder")
            << QStringList{"--export", "3", "my.ipuz"} << "share/grivlo/DATA" << "docs/my.ipuz";
        QTest::newRow("export into a folder below")
            << QStringList{"--export", "3", "out/my.html"} << "share/grivlo/DATA" << "docs/out/my.html";
        // From docs, "../класс" means home/класс, and its DATA folder is used. The row after it
        // names the DATA folder itself, and both reach the same place.
        QTest::newRow("relative data folder, export upwards")
            << QStringList{"--data-folder", "../класс", "--export", "3", "../my.ipuz"} << "класс/DATA" << "my.ipuz";
        // An import writes into the slot, so the file expected is the slot file in the data
        // folder.
        QTest::newRow("import, the user's own data folder")
            << QStringList{"--import", "дом.ipuz", "5"} << "share/grivlo/DATA" << "share/grivlo/DATA/CROSSWORDS/Crossword5.txt";
        QTest::newRow("relative data folder after =, import")
            << QStringList{"--data-folder=../класс/DATA", "--import", "дом.ipuz", "5"} << "класс/DATA"
            << "класс/DATA/CROSSWORDS/Crossword5.txt";
    }

    void relativeNamesCountFromTheStartFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, dataFolder);
        QFETCH(QString, written);
        QTemporaryDir home;
        const QDir root(home.path());
        QVERIFY(root.mkpath(QStringLiteral("docs/out")));
        // Every row's data folder gets the same three subfolders before the run.
        for (const char* part : {"/CROSSWORDS", "/Images", "/HELPS"})
            QVERIFY(root.mkpath(dataFolder + QLatin1String(part)));
        const QByteArray plain = fixture(QStringLiteral("slots/ipuz-house.txt"));
        writeBytes(root.filePath(dataFolder + QStringLiteral("/CROSSWORDS/Crossword3.txt")), scrambled(plain));
        // The ipuz that the import rows read lies in docs, and it is only reachable under its
        // relative name when resolved from the start folder.
        writeBytes(root.filePath(QStringLiteral("docs/дом.ipuz")), fixture(QStringLiteral("ipuz/bent-word.ipuz")));

        // The start folder is passed as the fourth argument; the home still holds HOME and the XDG
        // folders.
        const Run run = runWithoutDisplay(arguments, home.path(), {}, root.filePath(QStringLiteral("docs")));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(QFileInfo::exists(root.filePath(written)), qPrintable(written));
        // Only imports end in a .txt slot file, so only they are descrambled and checked.
        if (written.endsWith(QStringLiteral(".txt"))) {
            const QByteArray stored = descrambled(readBytes(root.filePath(written)));
            QVERIFY(stored.startsWith(AnsiCodec::encode(QStringLiteral("дом\r\n")))); // the title from the name
        }
        // nothing beside the data folder, where the program works
        const QString workingFolder = QFileInfo(root.filePath(dataFolder)).absolutePath();
        QCOMPARE(QDir(workingFolder).entryList(QDir::Files), QStringList());
    }

    // An import that had to replace characters still succeeds, and says
    // which in one line; the slot holds the close equivalents.
    void importSaysWhatItReplaced()
    {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("DATA/CROSSWORDS")));
        // The title holds "×" and an escape character, and the clue holds "é" and an emoji. The
        // escape character is dropped without being counted, as the stored title below shows, so
        // only three replacements are reported.
        const QByteArray file = QStringLiteral(
            "{\"kind\": [\"http://ipuz.org/crossword#1\"], \"title\": \"Школьный кроссворд 15×15\\u001b\", "
            "\"dimensions\": {\"width\": 3, \"height\": 1}, \"puzzle\": [[1, 0, 0]], "
            "\"solution\": [[\"К\", \"О\", \"Т\"]], \"clues\": {\"Across\": [[1, \"Café 😀\"]]}}")
                                    .toUtf8();
        writeBytes(home.filePath(QStringLiteral("кот.ipuz")), file);
        const Run run = runWithoutDisplay({"--import", "кот.ipuz", "2"}, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // The notice has no "grivlo: " prefix, and the import still ends with status 0.
        QCOMPARE(run.err, QStringLiteral("Заменено 3 символа, которых нет в Windows-1251: «×» на «x», «é» на "
                                         "«e», «😀» на «?»\n"));
        QVERIFY(run.out.isEmpty());
        const QByteArray stored = descrambled(readBytes(home.filePath(QStringLiteral("DATA/CROSSWORDS/Crossword2.txt"))));
        // The expected slot text is the title, then "3 1", then the further lines shown. It is
        // encoded with AnsiCodec and ends each line with CR LF.
        QCOMPARE(stored, AnsiCodec::encode(QStringLiteral("Школьный кроссворд 15x15\r\n3 1\r\n1\r\n3\r\n0\r\n1\r\n2\r\n"
                                                          "КОТ\r\nCafe ?\r\n")));
    }

    // A list of words laid out and stored by the real program with no
    // display: the word that cannot join is named, the rest is the crossword.
    void wordListImport()
    {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("DATA/CROSSWORDS")));
        const QString slotFolder = home.filePath(QStringLiteral("DATA/CROSSWORDS/"));
        // Windows-1251 with Windows line ends, as an older editor saves it.
        writeBytes(home.filePath(QStringLiteral("Звери.txt")),
                   AnsiCodec::encode(QStringLiteral("# Звери\r\nКОТ\tМурлыка\r\nКРОТ - Роет норы\r\n"
                                                    "ТОК: Течёт по проводам\r\nЩИ — Суп\r\n\r\n")));
        const Run run = runWithoutDisplay({"--import", "Звери.txt", "4"}, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // A word that could not be placed is named on standard error, while the others are stored
        // and the status stays 0.
        QCOMPARE(run.err, QStringLiteral("не уложено: ЩИ\n"));
        QVERIFY(run.out.isEmpty());
        const Crossword stored = SlotFile::readCrossword(slotFolder + QStringLiteral("Crossword4.txt"));
        QCOMPARE(stored.title, QStringLiteral("Звери"));
        QStringList words;
        for (const CW& word : stored.words) {
            // For each stored word, lettersOf must give back the word itself, so each word really
            // lies in the grid.
            QCOMPARE(lettersOf(stored, word), word.Word);
            words << word.Word + QLatin1Char('=') + word.Help;
        }
        // Sorting makes the check independent of the order in which the words were placed.
        words.sort();
        QCOMPARE(words, (QStringList{"КОТ=Мурлыка", "КРОТ=Роет норы", "ТОК=Течёт по проводам"}));
        QCOMPARE(QDir(slotFolder).entryList(QDir::Files), QStringList{"Crossword4.txt"});
    }

    void failedImportsAndExportsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Each row must fail with status 1, leaving the slots and the home exactly as they were.
        QTest::newRow("export of an empty slot") << QStringList{"--export", "4", "out.ipuz"}
                                                << "Слот 4 пуст: в нём нет кроссворда";
        QTest::newRow("import into a full slot") << QStringList{"--import", "rebus.ipuz", "3"}
                                                 << "Слот 3 занят: сначала удалите из него кроссворд";
        QTest::newRow("import of a rebus") << QStringList{"--import", "rebus.ipuz", "5"}
                                           << "Файл ipuz не импортирован: в клетке в столбце 2, строке 1 больше "
                                              "одной буквы («ОТ»): такие клетки (ребусы) Grivlo не поддерживает";
        QTest::newRow("import of what is not JSON") << QStringList{"--import", "text.ipuz", "5"}
                                                    << "Файл ipuz не импортирован: это не JSON (ошибка около байта 1)";
        // 16 MiB is 16 × 1024 × 1024 = 16777216 bytes, and the file written for this row is one
        // byte longer.
        QTest::newRow("import of a file past 16 MiB")
            << QStringList{"--import", "big.ipuz", "5"}
            << "Файл \"%1/big.ipuz\" слишком велик: больше 16777216 байт";
        QTest::newRow("import of an unknown kind of file")
            << QStringList{"--import", "список.doc", "5"}
            << "Не удаётся прочитать «список.doc»: Grivlo импортирует только файлы .ipuz, .txt";
        // The extension's case does not matter: "text.PDF" is reported as a .pdf file.
        QTest::newRow("import of a kind only written")
            << QStringList{"--import", "text.PDF", "5"}
            << "Не удаётся импортировать «text.PDF»: файлы .pdf Grivlo только записывает, а читает файлы .ipuz, .txt";
        QTest::newRow("import of a missing file") << QStringList{"--import", "нет.ipuz", "5"}
                                                  << "Не удалось открыть файл «%1/нет.ipuz»: нет такого файла или папки";
        QTest::newRow("import of a list with a bad line") << QStringList{"--import", "list.txt", "5"}
                                                          << "Строка 2: у слова «ПЁС» нет вопроса";
        QTest::newRow("import of a list into a full slot") << QStringList{"--import", "list.txt", "3"}
                                                           << "Слот 3 занят: сначала удалите из него кроссворд";
        QTest::newRow("import of a missing list") << QStringList{"--import", "нет.txt", "5"}
                                                  << "Не удалось открыть файл «%1/нет.txt»: нет такого файла или папки";
        // The only word has 201 letters, one more than the 200 the message gives as the limit.
        QTest::newRow("import of a list of which no word fits")
            << QStringList{"--import", "long.txt", "5"}
            << "Не уложено ни одного слова: каждое длиннее 200 букв";
        QTest::newRow("export as a list") << QStringList{"--export", "3", "out.txt"}
                                          << "Файлы «.txt» Grivlo только читает, но не записывает";
    }

    void failedImportsAndExportsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("DATA/CROSSWORDS")));
        const QString slotFolder = home.filePath(QStringLiteral("DATA/CROSSWORDS/"));
        // Slot 3 is full, which the "full slot" rows rely on; slots 4 and 5 are empty.
        const QByteArray slot = scrambled(fixture(QStringLiteral("slots/ipuz-house.txt")));
        writeBytes(slotFolder + QStringLiteral("Crossword3.txt"), slot);
        const QByteArray rebus = "{\"kind\": [\"http://ipuz.org/crossword#1\"], "
                                 "\"dimensions\": {\"width\": 3, \"height\": 1}, \"puzzle\": [[1, 0, 0]], "
                                 "\"solution\": [[\"К\", \"ОТ\", \"Т\"]], \"clues\": {\"Across\": [[1, \"Кот\"]]}}";
        writeBytes(home.filePath(QStringLiteral("rebus.ipuz")), rebus);
        writeBytes(home.filePath(QStringLiteral("text.ipuz")), "not json");
        writeBytes(home.filePath(QStringLiteral("list.txt")), QStringLiteral("КОТ - Мурлыка\nПЁС\n").toUtf8());
        writeBytes(home.filePath(QStringLiteral("long.txt")), (QString(201, u'О') + QStringLiteral(" - Длинное")).toUtf8());
        // The 16 MiB file is written only for its own row, so the other rows do not each write it.
        if (QTest::currentDataTag() == QByteArray("import of a file past 16 MiB"))
            writeBytes(home.filePath(QStringLiteral("big.ipuz")), QByteArray(16 * 1024 * 1024 + 1, ' '));
        // The files in the home before the run are recorded, so the last check can show that a
        // failed export wrote no file here.
        const QStringList before = QDir(home.path()).entryList(QDir::Files);

        const Run run = runWithoutDisplay(arguments, home.path());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        // Rows with %1 expect the program to report the file under its full path, built from the
        // home it was started in.
        QCOMPARE(run.err, QStringLiteral("grivlo: %1\n").arg(message.contains("%1") ? message.arg(home.path()) : message));
        QCOMPARE(QDir(slotFolder).entryList(QDir::Files), QStringList{"Crossword3.txt"});
        // The occupied slot keeps its exact bytes, including when an import into it is refused.
        QCOMPARE(readBytes(slotFolder + QStringLiteral("Crossword3.txt")), slot);
        QCOMPARE(QDir(home.path()).entryList(QDir::Files), before);
    }

    // --words with a dictionary of the test's own (GRIVLO_DICTIONARY) and
    // the own list of the data folder the program is started in.
    void wordsForAPattern_data()
    {
        // status is the expected exit code. err is the expected start of standard error, and an
        // empty value means standard error must be empty.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        // Matches are printed in capitals, one per line, each only once, although the own list
        // repeats a dictionary word.
        QTest::newRow("letters and ?") << "к?т" << "КАТ\nКИТ\nКОТ\nКУТ\n" << 0 << "";
        // "*" stands for any number of letters, and Ё is kept apart from Е. The order is by
        // character code, so Ё comes before Е and the other capitals.
        QTest::newRow("star, own words and Ё") << "*ж" << "ЁЖ\nЕЖЁЖ\n" << 0 << "";
        QTest::newRow("only star") << "*" << "ЁЖ\nЕЖЁЖ\nКАТ\nКИТ\nКОТ\nКУТ\n" << 0 << "";
        // Forty "?" match no word: the run ends with status 1 and prints nothing on either
        // channel.
        QTest::newRow("none fits") << QString(40, u'?') << "" << 1 << "";
        // A pattern the program refuses ends with status 2, the same status as other command-line
        // mistakes.
        QTest::newRow("a digit") << "к1т" << "" << 2 << "grivlo: В образце «к1т» есть цифра «1»";
        QTest::newRow("a space") << "к т" << "" << 2 << "grivlo: В образце «к т» есть пробел";
        QTest::newRow("empty") << "" << "" << 2 << "grivlo: Образец пуст";
    }
    void wordsForAPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, out);
        QFETCH(int, status);
        QFETCH(QString, err);
        QTemporaryDir home;
        // The first line is the entry count, as in a hunspell .dic file, and each word carries
        // flags after "/". All four entries show up among the "*" matches above.
        writeBytes(home.filePath(QStringLiteral("ru_RU.dic")), QStringLiteral("4\nкот/K\nкит/K\nкат/J\nёж/J\n").toUtf8());
        QDir().mkpath(home.filePath(QStringLiteral("DATA")));
        // Windows-1251 with CR LF, an own word that is also the dictionary's.
        writeBytes(home.filePath(QStringLiteral("DATA/СЛОВАРЬ.txt")), QByteArray("\xEA\xF3\xF2\r\n\xEA\xEE\xF2\r\n\xE5\xE6\xB8\xE6\r\n"));
        // GRIVLO_DICTIONARY is passed as an extra setting and points the program at this file
        // instead of the system dictionary.
        const Run run = runWithoutDisplay({"--words", pattern}, home.path(),
                                          {QStringLiteral("GRIVLO_DICTIONARY=") + home.filePath(QStringLiteral("ru_RU.dic"))});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, status);
        QCOMPARE(run.out, out);
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), qPrintable(run.err));
    }

    void wordsWithoutTheDictionary()
    {
        QTemporaryDir home;
        QDir().mkpath(home.filePath(QStringLiteral("DATA")));
        // The own list is found here even though its name, "словарь.TXT", differs in case from the
        // "СЛОВАРЬ.txt" used in wordsForAPattern.
        writeBytes(home.filePath(QStringLiteral("DATA/словарь.TXT")), "\xEF\xBB\xBFкрот\n");
        const Run run = runWithoutDisplay({"--words", "к*"}, home.path(),
                                          {QStringLiteral("GRIVLO_DICTIONARY=") + home.filePath(QStringLiteral("none.dic"))});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("КРОТ\n"));
        // A missing dictionary is only reported as a warning: the words from the own list are
        // still printed and the status stays 0.
        QVERIFY2(run.err.startsWith(QStringLiteral("grivlo: Словаря hunspell-ru нет")), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    }

    // The real dictionary: the whole of it, and nothing made but the cache.
    void wordsFromHunspellRu()
    {
        QTemporaryDir home;
        // No GRIVLO_DICTIONARY is given, so the program reads the dictionary installed on the
        // system.
        const Run run = runWithoutDisplay({"--words", "*"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() > 40000, qPrintable(QString::number(lines.size())));
        QVERIFY(lines.contains(QStringLiteral("КОТ")) && lines.contains(QStringLiteral("ЁЛКА")));
        // ЧИТАТЬ must not be among the words listed.
        QVERIFY(!lines.contains(QStringLiteral("ЧИТАТЬ")));
        // The cache goes under XDG_CACHE_HOME, which is home/cache.
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("cache/grivlo/dictionary-nouns.bin"))));
        // A search only reads: it does not create the data folder under XDG_DATA_HOME.
        QVERIFY2(!QFile::exists(home.filePath(QStringLiteral("share/grivlo"))), "a search made a data folder");
        // Read from the cache the second time: the same words.
        QCOMPARE(runWithoutDisplay({"--words", "*"}, home.path()).out, run.out);
    }
};

// The test process itself needs no display either, just like the program runs it starts.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
