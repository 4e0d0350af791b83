// The delete's trash where the data folder is on another file system than
// the home (a USB stick, a shared /srv): no rename reaches the home trash
// there, and a user who may not write that file system's top folder has no
// trash on it either. The file must still reach the user's own trash.
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

dev_t deviceOf(const QString& path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(-1);
}

bool giveTo(const QString& path, uid_t user)
{
    return ::chown(QFile::encodeName(path).constData(), user, user) == 0;
}

bool run(const QString& program, const QStringList& arguments, QString* output = nullptr,
         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    const bool done = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    return done && process.exitCode() == 0;
}

} // namespace

class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void deleteFromAnotherFileSystemReachesTheHomeTrash_data()
    {
        QTest::addColumn<bool>("nameTaken"); // a deleted Crossword2.txt is in the trash already
        QTest::addColumn<QString>("trashedName");
        QTest::newRow("the first of its name") << false << "Crossword2.txt";
        QTest::newRow("one of that name there already") << true << "Crossword2.2.txt";
    }
    void deleteFromAnotherFileSystemReachesTheHomeTrash()
    {
        QFETCH(bool, nameTaken);
        QFETCH(QString, trashedName);
        if (::geteuid() != 0)
            QSKIP("needs root to mount a file system and to run the delete as an unprivileged user");
        // The data folder's file system: a tmpfs of the test's own, its top
        // folder root's; where mounting is refused (a container), /dev/shm,
        // where a root-owned .Trash-65534 keeps the top folder's trash from
        // that user.
        QTemporaryDir mountPoint;
        QVERIFY(mountPoint.isValid());
        QString top = mountPoint.path();
        QString blocker;
        const bool mounted = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                           QStringLiteral("-o"), QStringLiteral("size=4m,mode=0755"),
                                                           QStringLiteral("tmpfs"), top});
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                run(QStringLiteral("umount"), {mountPoint.path()});
            if (!blocker.isEmpty())
                QDir(blocker).removeRecursively();
        });
        if (!mounted) {
            top = QStringLiteral("/dev/shm");
            blocker = top + QStringLiteral("/.Trash-%1").arg(Nobody);
            if (!QFileInfo(top).isDir() || deviceOf(top) == deviceOf(QDir::tempPath()) || QFileInfo::exists(blocker))
                QSKIP("neither a tmpfs can be mounted here nor is /dev/shm another file system than the temporary folder");
            QVERIFY(QDir().mkdir(blocker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        // The user's home, fresh, on the temporary folder's file system.
        QTemporaryDir homeDir;
        QVERIFY(homeDir.isValid());
        const QString home = homeDir.path();
        QVERIFY(giveTo(home, Nobody));
        QVERIFY(deviceOf(home) != deviceOf(top));

        // A name a URL must escape: a blank and Cyrillic letters.
        QTemporaryDir dataDir(top + QStringLiteral("/общие кроссворды-XXXXXX"));
        QVERIFY(dataDir.isValid());
        const QString crosswords = dataDir.filePath(QStringLiteral("DATA/CROSSWORDS"));
        QVERIFY(QDir().mkpath(crosswords));
        const QString slot = crosswords + QStringLiteral("/Crossword2.txt");
        const QByteArray crossword = scrambled("Урок 5: растения\r\n3 1\r\n0\r\n");
        writeBytes(slot, crossword);
        for (const QString& path : {dataDir.path(), dataDir.filePath(QStringLiteral("DATA")), crosswords, slot})
            QVERIFY(giveTo(path, Nobody));
        const QString tool = home + QStringLiteral("/trash_file");
        QVERIFY(QFile::copy(QStringLiteral(TRASH_FILE_EXECUTABLE), tool)); // reachable whatever the build folder's modes
        QVERIFY(giveTo(tool, Nobody));
        const QString trash = home + QStringLiteral("/.local/share/Trash");
        const QByteArray earlier = "an earlier crossword";
        if (nameTaken) {
            QVERIFY(QDir().mkpath(trash + QStringLiteral("/files")) && QDir().mkpath(trash + QStringLiteral("/info")));
            writeBytes(trash + QStringLiteral("/files/Crossword2.txt"), earlier);
            writeBytes(trash + QStringLiteral("/info/Crossword2.txt.trashinfo"), "[Trash Info]\nPath=/x\nDeletionDate=2020-01-01T00:00:00\n");
            for (const QString& path : {home + QStringLiteral("/.local"), home + QStringLiteral("/.local/share"), trash,
                                        trash + QStringLiteral("/files"), trash + QStringLiteral("/info"),
                                        trash + QStringLiteral("/files/Crossword2.txt"),
                                        trash + QStringLiteral("/info/Crossword2.txt.trashinfo")})
                QVERIFY(giveTo(path, Nobody));
        }

        // The user's environment but for the home: no data home named, so
        // the trash is the home's own (the sanitizers' settings go along).
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        for (const char* name : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.remove(QString::fromLatin1(name));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QString said;
        const bool trashed = run(QStringLiteral("setpriv"),
                                 {QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(Nobody),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--"), tool, slot},
                                 &said, env);
        if (said.startsWith(QLatin1String("setpriv:")))
            QSKIP(qPrintable(QStringLiteral("cannot run as an unprivileged user here: %1").arg(said)));
        QVERIFY2(trashed, qPrintable(said));
        QCOMPARE(said, QStringLiteral("trashed"));

        QVERIFY(!QFile::exists(slot));
        QCOMPARE(readBytes(trash + QStringLiteral("/files/") + trashedName), crossword);
        if (nameTaken)
            QCOMPARE(readBytes(trash + QStringLiteral("/files/Crossword2.txt")), earlier);
        const QString info
            = QString::fromUtf8(readBytes(trash + QStringLiteral("/info/") + trashedName + QStringLiteral(".trashinfo")));
        const QRegularExpression layout(QStringLiteral("^\\[Trash Info\\]\nPath=(.+)\nDeletionDate=(.+)\n$"));
        const QRegularExpressionMatch match = layout.match(info);
        QVERIFY2(match.hasMatch(), qPrintable(info));
        QCOMPARE(QUrl::fromPercentEncoding(match.captured(1).toLatin1()), slot);
        QVERIFY2(match.captured(1).contains(QLatin1String("%20")) && !match.captured(1).contains(QLatin1Char(' ')),
                 qPrintable(match.captured(1))); // URL-escaped
        const QDateTime deleted = QDateTime::fromString(match.captured(2), Qt::ISODate);
        QVERIFY2(deleted >= before && deleted <= QDateTime::currentDateTime(), qPrintable(match.captured(2)));
        // Not saved by a trash on the data folder's own file system.
        QVERIFY(!QFileInfo::exists(top + QStringLiteral("/.Trash-%1/files/Crossword2.txt").arg(Nobody)));
        if (mounted)
            QVERIFY(!QFileInfo::exists(top + QStringLiteral("/.Trash")));
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
