/*
 * Tests program startup. DataFolder::choose picks the data folder, and the working folder above
 * it, from the start folder, a named folder, an environment value, the data home and the program's
 * folder. DataFolder::prepare then fills the chosen folder from the shipped images and help texts;
 * it takes the Choice, so every test that prepares chooses first. CommandLine::parse turns
 * arguments into an action with a slot, a file, an answers flag and a data folder, and reports
 * mistakes as text. Folders are built under a QTemporaryDir, while command-line paths are resolved
 * against a fixed start folder.
 */
#include "About.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "GrivloError.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using DataFolder::Origin;

namespace {

// The installed read-only data, as a package lays it out.
QString makeShipped(const QString& root)
{
    // Images and HELPS are the folders prepare copies; each file's content names it, so copies can
    // be told apart.
    const QString shipped = root + QStringLiteral("/share/grivlo");
    QDir().mkpath(shipped + QStringLiteral("/Images"));
    QDir().mkpath(shipped + QStringLiteral("/HELPS"));
    writeBytes(shipped + QStringLiteral("/Images/1.jpg"), "picture 1");
    writeBytes(shipped + QStringLiteral("/Images/2.jpg"), "picture 2");
    writeBytes(shipped + QStringLiteral("/HELPS/1.txt"), "help 1");
    return shipped;
}

// Where the user typed the command.
// Where an absolute path begins: "/" on Linux, a drive's letter on Windows.
QString top()
{
#ifdef Q_OS_WIN
    // Absolute paths in the command-line rows start with this, so the same rows hold on both
    // systems.
    return QStringLiteral("C:/");
#else
    return QStringLiteral("/");
#endif
}

QString startFolder()
{
    // Never created here; the expected results show relative paths resolved against it, ".."
    // included.
    return top() + QStringLiteral("home/ученик/docs");
}

QStringList entries(const QString& folder)
{
    // Sorted names, hidden entries included and . and .. left out, so a comparison also catches
    // stray files.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void dataFolderIsChosen_data()
    {
        QTest::addColumn<QStringList>("folders"); // made below the start folder before choosing
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("dataFolder"); // below the temporary root; "home" is the data home

        const QString noName;
        // Precedence set by these rows: the option first, then a DATA folder in the start folder,
        // then the environment, then the per-user folder in the data home. A DATA folder is found
        // in any letter case.
        QTest::newRow("DATA beside the program: portable, whatever the environment names")
            << QStringList{"start/DATA"} << noName << "../other" << int(Origin::Portable) << "start/DATA";
        QTest::newRow("the option wins even over DATA beside the program")
            << QStringList{"start/DATA"} << "../class/DATA" << "../other" << int(Origin::Named) << "class/DATA";
        QTest::newRow("a data folder in another letter case is still portable")
            << QStringList{"start/data"} << noName << noName << int(Origin::Portable) << "start/data";
        QTest::newRow("nothing named: the user's own folder in the data home")
            << QStringList{"start"} << noName << noName << int(Origin::PerUser)
            << QStringLiteral("home/") + DataFolder::perUserFolder;
        QTest::newRow("the environment names a DATA folder")
            << QStringList{"start"} << noName << "../class/DATA" << int(Origin::Named) << "class/DATA";
        QTest::newRow("the option wins over the environment")
            << QStringList{"start"} << "../class/DATA" << "../other/DATA" << int(Origin::Named) << "class/DATA";
        // A named folder not called DATA in any case gets DATA appended, unless a DATA in some
        // case already sits below it.
        QTest::newRow("a folder not called DATA is where DATA goes")
            << QStringList{"start"} << "../class" << noName << int(Origin::Named) << "class/DATA";
        QTest::newRow("a DATA folder in any letter case is itself the data folder")
            << QStringList{"start", "class/Data"} << "../class/Data" << noName << int(Origin::Named) << "class/Data";
        QTest::newRow("DATA already below the named folder in another letter case")
            << QStringList{"start", "class/data"} << "../class" << noName << int(Origin::Named) << "class/data";
    }

    void dataFolderIsChosen()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(int, origin);
        QFETCH(QString, dataFolder);
        QTemporaryDir root;
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        const QString home = root.filePath(QStringLiteral("home"));

        // The fourth argument is the data home, never created here; the per-user rows expect
        // perUserFolder below it.
        const DataFolder::Choice choice =
            DataFolder::choose(root.filePath(QStringLiteral("start")), option, environment, home);

        QCOMPARE(int(choice.origin), origin);
        const QString expected = root.filePath(dataFolder);
        QCOMPARE(asTheFileSystemSees(choice.dataFolder), asTheFileSystemSees(expected));
        // The program's own paths ("DATA\...") are taken from the working folder.
        QCOMPARE(choice.workingFolder, QFileInfo(expected).absolutePath());
    }

    void aFileNamedDataIsNoPortableFolder()
    {
        QTemporaryDir root;
        // A regular file named DATA in the start folder does not make the copy portable.
        writeBytes(root.filePath(QStringLiteral("DATA")), "not a folder");
        const auto choice = DataFolder::choose(root.path(), {}, {}, root.filePath(QStringLiteral("home")));
        QCOMPARE(int(choice.origin), int(Origin::PerUser));
    }

    // A portable copy started from a shortcut or a console in another folder
    // still finds DATA beside the program; the folder it was started in wins,
    // and a DATA beside the program that cannot be written (the program
    // installed under Program Files) is passed over for the user's own.
    void dataBesideTheProgram_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("dataFolder");
        // The fifth argument of choose names the program's folder, searched after the start
        // folder.
        QTest::newRow("only beside the program")
            << QStringList{"start", "program/DATA"} << false << int(Origin::Portable) << "program/DATA";
        QTest::newRow("any letter case")
            << QStringList{"start", "program/Data"} << false << int(Origin::Portable) << "program/Data";
        QTest::newRow("the start folder's wins")
            << QStringList{"start/DATA", "program/DATA"} << false << int(Origin::Portable) << "start/DATA";
        QTest::newRow("none beside the program")
            << QStringList{"start", "program"} << false << int(Origin::PerUser)
            << QStringLiteral("home/") + DataFolder::perUserFolder;
        QTest::newRow("beside the program but read-only")
            << QStringList{"start", "program/DATA"} << true << int(Origin::PerUser)
            << QStringLiteral("home/") + DataFolder::perUserFolder;
    }
    void dataBesideTheProgram()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, readOnly);
        QFETCH(int, origin);
        QFETCH(QString, dataFolder);
        QTemporaryDir root;
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        const QString beside = root.filePath(QStringLiteral("program/DATA"));
        // Make program/DATA read-only and probe it. If the probe can still be created, the
        // permissions do not bind this user, so the row cannot be tested; the folder is restored
        // before skipping.
        if (readOnly) {
            QVERIFY(QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(beside + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders");
            }
        }

        const auto choice = DataFolder::choose(root.filePath(QStringLiteral("start")), {}, {},
                                               root.filePath(QStringLiteral("home")),
                                               root.filePath(QStringLiteral("program")));
        // Write permission comes back before any check, so a failing check still lets
        // QTemporaryDir remove the tree.
        if (readOnly)
            QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(int(choice.origin), origin);
        QCOMPARE(asTheFileSystemSees(choice.dataFolder), asTheFileSystemSees(root.filePath(dataFolder)));
        QCOMPARE(choice.workingFolder, QFileInfo(root.filePath(dataFolder)).absolutePath());
        if (QFileInfo(beside).isDir())
            QCOMPARE(entries(beside), QStringList()); // the trial file is gone
    }

    void firstStartMakesTheUserFolder()
    {
        QTemporaryDir root;
        const QString shipped = makeShipped(root.path());
        const auto choice = DataFolder::choose(root.path(), {}, {}, root.filePath(QStringLiteral("home")));

        // prepare makes an empty CROSSWORDS and copies Images and HELPS from the shipped data into
        // the per-user folder.
        DataFolder::prepare(choice, shipped);

        const QString data = choice.dataFolder;
        QCOMPARE(entries(data), (QStringList{"CROSSWORDS", "HELPS", "Images"}));
        QVERIFY(entries(data + QStringLiteral("/CROSSWORDS")).isEmpty());
        QCOMPARE(readBytes(data + QStringLiteral("/Images/2.jpg")), QByteArray("picture 2"));
        QCOMPARE(readBytes(data + QStringLiteral("/HELPS/1.txt")), QByteArray("help 1"));
        // The user's copy is the user's: it can be written, the shipped data not touched.
        QVERIFY(QFileInfo(data + QStringLiteral("/Images/1.jpg")).isWritable());
    }

    void laterStartsKeepWhatIsThere()
    {
        QTemporaryDir root;
        const QString shipped = makeShipped(root.path());
        const QString data = root.filePath(QStringLiteral("class/DATA"));
        // A class folder set up by hand: other letter cases, a picture of its
        // own, a crossword, and a help text missing.
        QDir().mkpath(data + QStringLiteral("/crosswords"));
        QDir().mkpath(data + QStringLiteral("/IMAGES"));
        QDir().mkpath(data + QStringLiteral("/helps"));
        writeBytes(data + QStringLiteral("/IMAGES/1.JPG"), "our picture");
        writeBytes(data + QStringLiteral("/crosswords/Crossword4.txt"), "slot 4");
        // The named folder is already called DATA, so it is used as given.
        const auto choice = DataFolder::choose(root.path(), data, {}, root.filePath(QStringLiteral("home")));

        DataFolder::prepare(choice, shipped);

        // Existing folders are matched whatever their letter case, so no second CROSSWORDS, Images
        // or HELPS appears.
        QCOMPARE(entries(data), (QStringList{"IMAGES", "crosswords", "helps"}));
        // 1.JPG counts as the shipped 1.jpg and keeps its own content; only the missing 2.jpg is
        // copied.
        QCOMPARE(entries(data + QStringLiteral("/IMAGES")), (QStringList{"1.JPG", "2.jpg"}));
        QCOMPARE(readBytes(data + QStringLiteral("/IMAGES/1.JPG")), QByteArray("our picture"));
        QCOMPARE(readBytes(data + QStringLiteral("/crosswords/Crossword4.txt")), QByteArray("slot 4"));
        // The missing help text is copied in.
        QCOMPARE(entries(data + QStringLiteral("/helps")), QStringList{"1.txt"});
    }

    void portableFolderIsLeftAsItIs()
    {
        QTemporaryDir root;
        const QString shipped = makeShipped(root.path());
        QDir().mkpath(root.filePath(QStringLiteral("start/DATA/Images")));
        // The data home is the root itself here; start/DATA wins anyway, and prepare neither
        // copies into a portable folder nor adds CROSSWORDS to it.
        const auto choice = DataFolder::choose(root.filePath(QStringLiteral("start")), {}, {}, root.path());

        DataFolder::prepare(choice, shipped);

        QCOMPARE(entries(root.filePath(QStringLiteral("start/DATA"))), QStringList{"Images"});
        QVERIFY(entries(root.filePath(QStringLiteral("start/DATA/Images"))).isEmpty());
    }

    void aFolderThatCannotBeMadeIsOneMessage_data()
    {
        QTest::addColumn<QString>("named"); // below the temporary root
        QTest::addColumn<QString>("file");  // a regular file put there first
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("shipped");

        // Paths through a regular file cannot be made, not even by root.
        QTest::newRow("below a file") << "file/class/DATA" << "file" << "часть пути — файл, а не папка" << true;
        QTest::newRow("DATA is a file") << "DATA" << "DATA" << "на этом месте файл, а не папка" << true;
        QTest::newRow("CROSSWORDS is a file")
            << "class/DATA" << "class/DATA/CROSSWORDS" << "CROSSWORDS» — файл, а не папка" << true;
        QTest::newRow("no shipped data to copy") << "class/DATA" << QString() << "нет картинок и справок" << false;
    }

    void aFolderThatCannotBeMadeIsOneMessage()
    {
        QFETCH(QString, named);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QFETCH(bool, shipped);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("start")));
        if (!file.isEmpty()) {
            // Make the blocking file's parent folders first, then the file itself.
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
            writeBytes(root.filePath(file), "a file");
        }
        // Without shipped data, the source points at a folder that is never made.
        const QString shippedData = shipped ? makeShipped(root.path()) : root.filePath(QStringLiteral("nothing"));
        const QString target = root.filePath(named);
        const auto choice = DataFolder::choose(root.filePath(QStringLiteral("start")), target, {},
                                               root.filePath(QStringLiteral("home")));
        // Each named path already ends in DATA, so choose keeps it unchanged.
        QCOMPARE(choice.dataFolder, target);

        try {
            DataFolder::prepare(choice, shippedData);
            // QFAIL returns from the test, so reaching it means prepare did not throw.
            QFAIL("the folder was taken as made");
        } catch (const GrivloError& error) {
            // Every row expects a single message: a fixed start with the native target path, then
            // a reason that only has to contain the row's fragment.
            QVERIFY2(error.message().startsWith(QStringLiteral("Не удалось создать папку данных «%1»: ")
                                                    .arg(QDir::toNativeSeparators(target))),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("error");

        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << int(A::Run) << QString() << QString();
        QTest::newRow("folder as the next argument")
            << QStringList{"--data-folder", top() + "srv/класс"} << int(A::Run) << top() + "srv/класс" << QString();
        QTest::newRow("folder after =") << QStringList{"--data-folder=" + top() + "srv/class"} << int(A::Run)
                                        << top() + "srv/class" << QString();
#ifdef Q_OS_WIN
        QTest::newRow("a Windows path on another drive")
            << QStringList{"--data-folder", "D:\\Школа\\Кроссворды"} << int(A::Run) << "D:/Школа/Кроссворды"
            << QString();
#endif
        // Relative folders resolve against the start folder: docs/../общая becomes
        // home/ученик/общая.
        QTest::newRow("relative folder, from where the program started")
            << QStringList{"--data-folder", "класс/DATA"} << int(A::Run) << startFolder() + "/класс/DATA" << QString();
        QTest::newRow("relative folder after =, upwards")
            << QStringList{"--data-folder=../общая"} << int(A::Run) << top() + "home/ученик/общая" << QString();
        QTest::newRow("help") << QStringList{"--help"} << int(A::Help) << QString() << QString();
        QTest::newRow("short version") << QStringList{"-v"} << int(A::Version) << QString() << QString();
        // Help is taken even after an unknown option earlier in the list.
        QTest::newRow("help wins over a mistake before it")
            << QStringList{"--bogus", "-h"} << int(A::Help) << QString() << QString();
        QTest::newRow("unknown option") << QStringList{"--bogus"} << int(A::Error) << QString()
                                        << "неизвестный параметр «--bogus»";
        // A bare argument is an error unless an option such as --export or --import takes it.
        QTest::newRow("a file name is not taken") << QStringList{"crossword.txt"} << int(A::Error) << QString()
                                                  << "лишний аргумент «crossword.txt»";
        QTest::newRow("folder missing") << QStringList{"--data-folder"} << int(A::Error) << QString()
                                        << "после --data-folder нужна папка";
        QTest::newRow("folder empty") << QStringList{"--data-folder="} << int(A::Error) << QString()
                                      << "после --data-folder нужна папка";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, dataFolder);
        QFETCH(QString, error);
        // parse is given the start folder explicitly rather than reading the process's current
        // folder.
        const CommandLine line = CommandLine::parse(arguments, startFolder());
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.dataFolder, dataFolder);
        QCOMPARE(line.error, error);
    }

    void exportAndImport_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("dataFolder");

        using A = CommandLine::Action;
        // --export takes a slot number, then a file, and the file resolves against the start
        // folder.
        QTest::newRow("export") << QStringList{"--export", "3", "Кот.pdf"} << int(A::Export) << 3
                                << startFolder() + "/Кот.pdf" << false << QString();
        // --answers may come before --export.
        QTest::newRow("export with the answers, before or after")
            << QStringList{"--answers", "--export", "10", top() + "tmp/k.pdf"} << int(A::Export) << 10
            << top() + "tmp/k.pdf" << true
            << QString();
        // A named data folder can go with an export and is kept as given.
        QTest::newRow("export from a named data folder")
            << QStringList{"--export", "1", "k.ipuz", "--data-folder", top() + "srv/DATA"} << int(A::Export) << 1
            << startFolder() + "/k.ipuz" << false << top() + "srv/DATA";
        // --import takes the file first, then the slot.
        QTest::newRow("import: the file first, then the slot")
            << QStringList{"--import", "../k.ipuz", "7"} << int(A::Import) << 7 << top() + "home/ученик/k.ipuz" << false
            << QString();
        // Qt's own options are passed over without an error, and so is the value after -platform.
        QTest::newRow("Qt's options with their values are left to Qt")
            << QStringList{"-platform", "offscreen", "--style=fusion", "-reverse", "--import", "k.ipuz", "2"}
            << int(A::Import) << 2 << startFolder() + "/k.ipuz" << false << QString();
    }

    void exportAndImport()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        const CommandLine line = CommandLine::parse(arguments, startFolder());
        QCOMPARE(line.error, QString());
        QCOMPARE(int(line.action), action);
        // QTEST compares against the column of that name in the current row.
        QTEST(line.slot, "slot");
        QTEST(line.file, "file");
        QTEST(line.answers, "answers");
        QTEST(line.dataFolder, "dataFolder");
    }

    void versionIsTheAboutBoxs()
    {
        // Builds the about box widget, which is why this file uses QTEST_MAIN rather than the
        // GUI-less main.
        TAboutBox about;
        QString version = about.Version->text();
        QVERIFY(version.startsWith(QStringLiteral("Версия программы ")));
        version.remove(QStringLiteral("Версия программы "));
        // The text printed for -v is the about box's version after its label prefix, with the
        // program name in front and a newline at the end.
        QCOMPARE(CommandLine::versionText(), QStringLiteral("Grivlo %1\n").arg(version));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
