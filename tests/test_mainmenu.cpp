#include "About.h"
#include "AnsiCodec.h"
#include "ClickGuard.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "CrosswordPlayerUnit.h"
#include "ErrorReport.h"
#include "Crossword.h"
#include "GrivloError.h"
#include "Ipuz.h"
#include "SlotFile.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <unistd.h>

#include <memory>

namespace {

// A crossword to put on paper, its title holding what a file name cannot.
Crossword paperCrossword()
{
    Crossword crossword;
    crossword.title = QStringLiteral("Урок 5: растения");
    crossword.countX = 4;
    crossword.countY = 3;
    CW word;
    word.Cells = {XY{0}, XY{3}, XY{6}, XY{9}};
    word.Word = QStringLiteral("ЛИСТ");
    word.Help = QStringLiteral("Зелёный, на ветке");
    crossword.words << word;
    return crossword;
}

QString plainTitleFile(const QString& title)
{
    return title + QStringLiteral("\r\n3 2\r\n0\r\n");
}

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

    CollectedReports reports;

    struct Row
    {
        QString caption;
        bool full;
    };
    QList<Row> rows(const TForm1& menu)
    {
        QList<Row> result;
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot)
            result.append({shownText(menu.slotButton(slot)), menu.deleteButton(slot)->isEnabled()});
        return result;
    }

    // HOME (and XDG_DATA_HOME below it, or none) for the test, put back when
    // the returned guard goes.
    static auto withHome(const QString& home, bool dataHomeNamed)
    {
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home));
        if (dataHomeNamed)
            qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
        else
            qunsetenv("XDG_DATA_HOME");
        return qScopeGuard([oldHome, oldDataHome] {
            qputenv("HOME", oldHome);
            if (oldDataHome.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", oldDataHome);
        });
    }

    // GLib's gio with the test's environment on a private session bus, and
    // its standard output; false, with what it said, when it failed.
    static bool gio(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("dbus-run-session"),
                      QStringList{QStringLiteral("--"), QStringLiteral("gio")} + arguments);
        const bool finished = process.waitForFinished(60000);
        if (output)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        if (process.error() == QProcess::FailedToStart)
            qWarning("dbus-run-session, gio and GVfs are needed: scripts/install-deps installs them");
        qWarning("gio %s: %s", qPrintable(arguments.join(u' ')), process.readAllStandardError().constData());
        return false;
    }

private slots:
    void initTestCase() { Startup::prepare(*qApp); }

    void init() { reports.clear(); }

    void layout_data()
    {
        addLayoutColumns();
        addLayoutRow("Image1", "Form1", {0, 33, 689, 395});
        addLayoutRow("sPanel1", "Form1", {0, 0, 689, 33});
        addLayoutRow("sLabelFX1", "sPanel1", {1, 1, 687, 31});
        addLayoutRow("sPanel2", "Form1", {6, 39, 673, 33}); // the row of slot 1
        addLayoutRow("sPanel6", "Form1", {6, 194, 673, 33}); // slot 5
        addLayoutRow("sPanel11", "Form1", {6, 388, 673, 33}); // slot 10
        addLayoutRow("sButton9", "sPanel10", {1, 1, 526, 31});
        addLayoutRow("sBitBtn3", "sPanel4", {528, 1, 144, 31});
        addLayoutRow("sButton11", "Form1", {0, 428, 689, 25}); // «О программе...»
    }
    void layout()
    {
        TempWorkspace ws;
        TForm1 menu;
        checkLayoutRow(menu);
    }

    void windowAndTexts()
    {
        TempWorkspace ws;
        TForm1 menu;
        QCOMPARE(menu.size(), QSize(689, 453));
        QCOMPARE(menu.minimumSize(), menu.maximumSize());
        QCOMPARE(menu.windowTitle(), QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!"));
        QCOMPARE(menu.font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(menu.font().pixelSize(), 21);
        QVERIFY(menu.font().italic());
        QCOMPARE(menu.sLabelFX1->text(),
                 QStringLiteral("Выберите пустой слот для создания кроссворда или полный для его проведения"));
        QCOMPARE(menu.sLabelFX1->font().pixelSize(), 20);
        QVERIFY(!menu.sLabelFX1->font().italic());
        QCOMPARE(menu.sLabelFX1->palette().color(QPalette::WindowText), QColor(206, 214, 235));
        QCOMPARE(menu.sButton11->text(), QStringLiteral("О программе..."));
        QVERIFY(!menu.Image1->pixmap().isNull());
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot) {
            QCOMPARE(shownText(menu.slotButton(slot)), QStringLiteral("Пустой слот"));
            QCOMPARE(menu.slotButton(slot)->toolTip(),
                     QStringLiteral("Импорт из ipuz — в контекстном меню слота: правый щелчок, клавиша Menu или Shift+F10"));
            QCOMPARE(menu.deleteButton(slot)->text(), QStringLiteral("Удалить"));
            QVERIFY(!menu.deleteButton(slot)->icon().isNull());
            QVERIFY(!menu.deleteButton(slot)->isEnabled());
            QCOMPARE(menu.deleteButton(slot)->toolTip(),
                     QStringLiteral("Вы можете удалять уже ненужные кроссворды нажатием кнопки \"  Удалить\""));
        }
        QVERIFY(reports.isEmpty());
    }

    void tabOrderFollowsTheRowPanels()
    {
        TempWorkspace ws;
        TForm1 menu;
        QStringList chain;
        QWidget* w = menu.slotButton(1);
        do {
            if (qobject_cast<QPushButton*>(w))
                chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != menu.slotButton(1));
        QStringList expected;
        for (int slot : {1, 2, 3, 4, 5, 6, 7, 8})
            expected << QStringLiteral("sButton%1").arg(slot) << QStringLiteral("sBitBtn%1").arg(slot);
        expected << QStringLiteral("sButton11") << QStringLiteral("sButton9") << QStringLiteral("sBitBtn9")
                 << QStringLiteral("sButton10") << QStringLiteral("sBitBtn10");
        QCOMPARE(chain, expected);
    }

    void focusStartsOnTheFirstSlot()
    {
        TempWorkspace ws;
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTRY_COMPARE(QApplication::focusWidget(), menu.slotButton(1));
    }

    void refreshReadsEveryKindOfSlot()
    {
        TempWorkspace ws;
        const QByteArray plainText = fixture(QStringLiteral("slots/worked-example.txt"));
        writeBytes(slotFileOnDisk(1), scrambled(plainText));
        writeBytes(slotFileOnDisk(2), scrambled("\r\n3 2\r\n0\r\n"));
        writeBytes(slotFileOnDisk(3), QByteArray());
        writeBytes(slotFileOnDisk(4), plainText); // stored without scrambling
        QDir().mkpath(slotFileOnDisk(6));         // a folder is no slot file
        writeBytes(QStringLiteral("DATA/CROSSWORDS/crossword7.TXT"), scrambled(plainTitleFile(QStringLiteral("Tom & Jerry")).toLatin1()));

        TForm1 menu;
        QVERIFY(reports.isEmpty());
        const QList<Row> got = rows(menu);
        QCOMPARE(got[0].caption, QStringLiteral("Пример"));
        QCOMPARE(got[1].caption, QString());
        QCOMPARE(got[2].caption, QString());
        // A plain file is descrambled all the same: its caption is the first
        // line of meaningless bytes.
        QByteArray garbled = descrambled(plainText);
        garbled.truncate(garbled.indexOf('\x1a') < 0 ? garbled.size() : garbled.indexOf('\x1a'));
        garbled.truncate(garbled.indexOf('\n') < 0 ? garbled.size() : garbled.indexOf('\n'));
        garbled.replace('\r', QByteArray());
        QCOMPARE(got[3].caption, AnsiCodec::decode(garbled));
        QVERIFY(got[3].caption != QStringLiteral("Пример"));
        QCOMPARE(got[6].caption, QStringLiteral("Tom & Jerry"));
        QCOMPARE(menu.slotButton(7)->text(), QStringLiteral("Tom && Jerry")); // no mnemonic
        for (int slot : {1, 2, 3, 4, 7})
            QVERIFY2(got[slot - 1].full, qPrintable(QString::number(slot)));
        for (int slot : {5, 6, 8, 9, 10}) {
            QVERIFY(!got[slot - 1].full);
            QCOMPARE(got[slot - 1].caption, QStringLiteral("Пустой слот"));
        }
        // Every file is left byte for byte as it was, the plain one included.
        QCOMPARE(readBytes(slotFileOnDisk(1)), scrambled(plainText));
        QCOMPARE(readBytes(slotFileOnDisk(3)), QByteArray());
        QCOMPARE(readBytes(slotFileOnDisk(4)), plainText);
    }

    // A title that cannot be read costs its row the caption, not its
    // fullness, and no other row anything; one report names what failed.
    void refreshGoesOnPastTitlesItCannotRead()
    {
        TempWorkspace ws;
        for (int slot = 1; slot <= 5; ++slot)
            writeBytes(slotFileOnDisk(slot), scrambled(plainTitleFile(QStringLiteral("Title %1").arg(slot)).toLatin1()));
        TForm1 menu;
        QVERIFY(reports.isEmpty());
        QFile tooBig(slotFileOnDisk(2));
        QVERIFY(tooBig.resize(17 << 20)); // past the size bound
        tooBig.close();
        makeUnreadable(slotFileOnDisk(4));
        guarded([] { RefreshSlots(); });

        QCOMPARE(reports.size(), 1);
        const QStringList lines = reports[0].split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Слот 2: Файл \"")) && lines[0].contains(QStringLiteral("Crossword2.txt")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Слот 4: Не удалось прочитать файл «%1»: %2.")
                               .arg(messagePath(slotFileOnDisk(4)), QStringLiteral("ошибка ввода-вывода: диск неисправен или отключён")));
        const QList<Row> got = rows(menu);
        for (int slot : {1, 3, 5})
            QCOMPARE(got[slot - 1].caption, QStringLiteral("Title %1").arg(slot));
        for (int slot : {2, 4})
            QCOMPARE(got[slot - 1].caption, QString());
        for (int slot = 1; slot <= 5; ++slot)
            QVERIFY2(got[slot - 1].full, qPrintable(QString::number(slot)));
        for (int slot = 6; slot <= TForm1::SlotCount; ++slot)
            QVERIFY(!got[slot - 1].full);
    }

    // A full slot whose title cannot be read still opens the player, never
    // the maker over the crossword.
    void unreadableFullSlotOpensThePlayer()
    {
        TempWorkspace ws;
        makeUnreadable(slotFileOnDisk(6));
        TForm1 menu;
        menu.show();
        QCOMPARE(reports, QStringList{QStringLiteral("Слот 6: Не удалось прочитать файл «%1»: %2.")
                                          .arg(messagePath(slotFileOnDisk(6)),
                                               QStringLiteral("ошибка ввода-вывода: диск неисправен или отключён"))});
        QCOMPARE(shownText(menu.slotButton(6)), QString());
        // Readable again by the time the player reads it.
        QVERIFY(QFile::remove(slotFileOnDisk(6)));
        writeBytes(slotFileOnDisk(6), scrambled(plainTitleFile(QStringLiteral("Six")).toLatin1()));
        bool player = false;
        QTimer::singleShot(0, [&] {
            player = Form3 != nullptr && Form2 == nullptr;
            if (Form3)
                Form3->close();
            else if (Form2)
                Form2->close();
        });
        menu.slotButton(6)->click();
        QVERIFY(player);
        QCOMPARE(shownText(menu.slotButton(6)), QStringLiteral("Six"));
    }

    // The slot folder read-only, as a user without root rights meets it
    // (root writes through any mode bits, so the rows are read by another
    // user when the test runs as root). Reading a title writes nothing, so
    // every row shows its title; a file that user may not read at all is
    // reported and its row stays full.
    void readOnlyFolderAsAnotherUser()
    {
        TempWorkspace ws;
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot)
            writeBytes(slotFileOnDisk(slot), scrambled(plainTitleFile(QStringLiteral("Title %1").arg(slot)).toLatin1()));
        const QString tool = ws.file(QStringLiteral("menu_rows"));
        QVERIFY(QFile::copy(QStringLiteral(MENU_ROWS_EXECUTABLE), tool)); // reachable whatever the build folder's modes
        const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto enterable = readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(ws.path(), enterable | QFileDevice::WriteOwner));
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot)
            QVERIFY(QFile::setPermissions(slotFileOnDisk(slot), slot == 7 ? QFileDevice::Permissions() : readable));
        QVERIFY(QFile::setPermissions(QStringLiteral("DATA/CROSSWORDS"), enterable));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(QStringLiteral("DATA/CROSSWORDS"), enterable | QFileDevice::WriteOwner);
        });

        QProcess rows;
        rows.setWorkingDirectory(ws.path());
        if (::geteuid() == 0)
            rows.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), tool});
        else
            rows.start(tool, {});
        const bool finished = rows.waitForFinished(60000);
        const QString why = QString::fromLocal8Bit(rows.readAllStandardError()).trimmed();
        // Only setpriv itself failing (no right to change user here, or a
        // temporary folder that user cannot reach) is a reason to skip.
        if (::geteuid() == 0 && (rows.error() == QProcess::FailedToStart || why.startsWith(QLatin1String("setpriv:"))))
            QSKIP(qPrintable(QStringLiteral("cannot run as an unprivileged user here: %1")
                                 .arg(why.isEmpty() ? rows.errorString() : why)));
        QVERIFY2(finished && rows.exitStatus() == QProcess::NormalExit && rows.exitCode() == 0,
                 qPrintable(QStringLiteral("menu_rows failed: %1").arg(why)));
        const QStringList lines = QString::fromLocal8Bit(rows.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.contains(QStringLiteral("folder read-only")), qPrintable(lines.join(QLatin1Char('\n'))));
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot) {
            const QString expected = slot == 7 ? QStringLiteral("row 7 full ") : QStringLiteral("row %1 full Title %1").arg(slot);
            QVERIFY2(lines.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + lines.join(QLatin1Char('\n'))));
        }
        const QStringList reported = lines.filter(QRegularExpression(QStringLiteral("^report ")));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].startsWith(QStringLiteral("report Слот 7: Не удалось открыть файл «"))
                     && reported[0].contains(QStringLiteral("Crossword7.txt»: нет прав доступа")),
                 qPrintable(reported[0]));
    }

    void missingBackgroundIsReportedAndRowsStayEmpty()
    {
        TempWorkspace ws;
        QVERIFY(QFile::remove(QStringLiteral("DATA/Images/1.jpg")));
        writeBytes(slotFileOnDisk(1), scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));
        TForm1 menu;
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0], QStringLiteral("Не удалось открыть файл «%1»: нет такого файла или папки.")
                                 .arg(messagePath(QStringLiteral("DATA/Images/1.jpg"))));
        QCOMPARE(shownText(menu.slotButton(1)), QStringLiteral("Пустой слот"));
        QVERIFY(!menu.deleteButton(1)->isEnabled());
    }

    void noCrosswordsFolder()
    {
        TempWorkspace ws;
        QVERIFY(QDir(QStringLiteral("DATA/CROSSWORDS")).removeRecursively());
        TForm1 menu;
        QVERIFY(reports.isEmpty());
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot)
            QVERIFY(!menu.deleteButton(slot)->isEnabled());
    }

    // «Удалить» moves the file to the desktop's trash, where the file manager
    // can bring it back; only where the user has no trash is it removed, and
    // then only when the user answers «Да» to the question. Either way nothing is left beside DATA/ in the working folder. A new
    // account or a portable start may have no data home yet: the trash is
    // made with the folders above it.
    void deleteEmptiesOnlyItsRow_data()
    {
        QTest::addColumn<bool>("dataHomeNamed"); // XDG_DATA_HOME set, or left to HOME
        QTest::addColumn<QString>("madeFolder"); // below the home, before the start
        QTest::addColumn<QString>("plainFile"); // below the home, where a folder would go
        QTest::addColumn<bool>("trash");
        QTest::addColumn<QString>("answer"); // to «Корзина недоступна…», "" where none may come
        QTest::newRow("into the trash") << true << "/.local/share" << "" << true << "";
        QTest::newRow("into the trash: a new home") << false << "" << "" << true << "";
        QTest::newRow("into the trash: the named data home not made yet") << true << "" << "" << true << "";
        QTest::newRow("into the trash: the home's share not made yet") << false << "/.local" << "" << true << "";
        QTest::newRow("no trash: removed on «Да»") << true << "/.local/share" << "/.local/share/Trash" << false << "yes";
        QTest::newRow("no trash: kept on «Нет»") << true << "/.local/share" << "/.local/share/Trash" << false << "no";
        QTest::newRow("no data home: removed on «Да»") << false << "" << "/.local" << false << "yes";
        QTest::newRow("no data home: kept on «Нет»") << false << "" << "/.local" << false << "no";
    }
    void deleteEmptiesOnlyItsRow()
    {
        QFETCH(bool, dataHomeNamed);
        QFETCH(QString, madeFolder);
        QFETCH(QString, plainFile);
        QFETCH(bool, trash);
        QFETCH(QString, answer);
        TempWorkspace ws;
        // A home of the test's own, on the same disk as the slots.
        QTemporaryDir homeDir;
        QVERIFY(homeDir.isValid());
        const QString home = homeDir.path();
        const auto restore = withHome(home, dataHomeNamed);
        if (!madeFolder.isEmpty())
            QVERIFY(QDir().mkpath(home + madeFolder));
        if (!plainFile.isEmpty())
            writeBytes(home + plainFile, "a file where a folder would be");
        const QString trashFolder = home + QStringLiteral("/.local/share/Trash");

        const QByteArray two = scrambled(plainTitleFile(QStringLiteral("Two")).toLatin1());
        writeBytes(slotFileOnDisk(2), two);
        writeBytes(slotFileOnDisk(3), scrambled(plainTitleFile(QStringLiteral("Three")).toLatin1()));
        TForm1 menu;
        menu.show();
        QString question;
        bool noIsDefault = false;
        ModalAnswerer answerer(QStringLiteral("questionBox"), {[&](QDialog* dialog) {
                                   auto* box = qobject_cast<QMessageBox*>(dialog);
                                   question = box->text();
                                   noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                                   box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)
                                       ->click();
                               }});
        QTest::mouseClick(menu.deleteButton(2), Qt::LeftButton);
        QCOMPARE(QDir(ws.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("DATA")});
        if (answer.isEmpty()) {
            QCOMPARE(answerer.answered(), 0);
        } else {
            QCOMPARE(question, QStringLiteral("Корзина недоступна. Удалить кроссворд «Two» навсегда?"));
            QVERIFY(noIsDefault);
        }
        if (answer == QLatin1String("no")) {
            // Kept, and shown as kept: the row still opens the player.
            QCOMPARE(readBytes(slotFileOnDisk(2)), two);
            QCOMPARE(shownText(menu.slotButton(2)), QStringLiteral("Two"));
            QVERIFY(menu.deleteButton(2)->isEnabled());
            return;
        }
        QVERIFY(!QFile::exists(slotFileOnDisk(2)));
        if (trash) {
            QCOMPARE(QDir(trashFolder + QStringLiteral("/files")).entryList(QDir::Files),
                     QStringList{QStringLiteral("Crossword2.txt")});
            QCOMPARE(readBytes(trashFolder + QStringLiteral("/files/Crossword2.txt")), two);
            // Where it came from, for the file manager's «Restore».
            const QString info =
                QString::fromUtf8(readBytes(trashFolder + QStringLiteral("/info/Crossword2.txt.trashinfo")));
            QVERIFY2(info.contains(QStringLiteral("\nPath=") + QFileInfo(slotFileOnDisk(2)).absoluteFilePath() + u'\n'),
                     qPrintable(info));
            // Folders made for the user are the user's alone.
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                             | QFile::WriteOther | QFile::ExeOther;
            QCOMPARE(QFileInfo(trashFolder).permissions() & others, QFile::Permissions());
            if (madeFolder.isEmpty())
                QCOMPARE(QFileInfo(home + QStringLiteral("/.local/share")).permissions() & others, QFile::Permissions());
        } else {
            QVERIFY(!QFileInfo(trashFolder).isDir());
        }
        QCOMPARE(shownText(menu.slotButton(2)), QStringLiteral("Пустой слот"));
        QVERIFY(!menu.deleteButton(2)->isEnabled());
        QCOMPARE(shownText(menu.slotButton(3)), QStringLiteral("Three"));
        QVERIFY(menu.deleteButton(3)->isEnabled());
        QVERIFY(QFile::exists(slotFileOnDisk(3)));
        QVERIFY(reports.isEmpty());
    }

    // What a file manager sees of a deleted crossword: GLib's own tool lists
    // it in the trash with its place of origin, and restores it there, after
    // which the menu shows the slot full again. GLib reaches the trash through
    // GVfs, which runs on a session bus of the test's own.
    void fileManagerRestoresADeletedCrossword()
    {
        TempWorkspace ws;
        QTemporaryDir homeDir;
        QVERIFY(homeDir.isValid());
        const auto restore = withHome(homeDir.path(), false);
        const QByteArray two = scrambled(plainTitleFile(QStringLiteral("Two")).toLatin1());
        writeBytes(slotFileOnDisk(2), two);
        const QString origin = QFileInfo(slotFileOnDisk(2)).absoluteFilePath();
        TForm1 menu;
        menu.show();
        QTest::mouseClick(menu.deleteButton(2), Qt::LeftButton);
        QVERIFY(!QFile::exists(origin));

        QString listed;
        QVERIFY(gio({QStringLiteral("trash"), QStringLiteral("--list")}, &listed));
        QCOMPARE(listed, QStringLiteral("trash:///Crossword2.txt\t") + origin + u'\n');
        QVERIFY(gio({QStringLiteral("trash"), QStringLiteral("--restore"), QStringLiteral("trash:///Crossword2.txt")}));
        QVERIFY(QFile::exists(origin));
        QCOMPARE(readBytes(origin), two);
        QVERIFY(gio({QStringLiteral("trash"), QStringLiteral("--list")}, &listed));
        QCOMPARE(listed, QString());

        RefreshSlots();
        QCOMPARE(shownText(menu.slotButton(2)), QStringLiteral("Two"));
        QVERIFY(menu.deleteButton(2)->isEnabled());
        QVERIFY(reports.isEmpty());
    }

    // The second click of a double click on the button that closes a slot
    // window (or any click that quick) must not reach the menu beneath; keys
    // still work at once.
    void clicksRightAfterAWindowClosedAreIgnored_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("after the maker") << false;
        QTest::newRow("after the player") << true;
    }
    void clicksRightAfterAWindowClosedAreIgnored()
    {
        QFETCH(bool, full);
        TempWorkspace ws;
        const QByteArray four = scrambled(plainTitleFile(QStringLiteral("Four")).toLatin1());
        writeBytes(slotFileOnDisk(4), four);
        if (full)
            writeBytes(slotFileOnDisk(6), scrambled(plainTitleFile(QStringLiteral("Six")).toLatin1()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The maker's size prompts: Cancel keeps the defaults.
        ModalAnswerer prompts(QStringLiteral("InputBox"), {ModalAnswerer::inputBox(std::nullopt)}, true);
        QTimer::singleShot(0, [&] {
            if (!full)
                QTRY_COMPARE(Form2->CompList.count(), 140);
            QDialog* window = full ? static_cast<QDialog*>(Form3) : static_cast<QDialog*>(Form2);
            QTRY_VERIFY(window->isVisible());
            window->close();
        });
        menu.slotButton(6)->click();
        QVERIFY(menu.isVisible());

        QTest::mouseClick(menu.deleteButton(4), Qt::LeftButton);
        QTest::mouseDClick(menu.deleteButton(4), Qt::LeftButton);
        QVERIFY(menu.deleteButton(4)->isEnabled());
        QCOMPARE(readBytes(slotFileOnDisk(4)), four);
        QVERIFY(menu.clickGuard()->isArmed());

        // The keyboard is not held back: space on the focused delete button.
        menu.deleteButton(4)->setFocus();
        QTest::keyClick(menu.deleteButton(4), Qt::Key_Space);
        QVERIFY(!menu.deleteButton(4)->isEnabled());
        QVERIFY(!QFile::exists(slotFileOnDisk(4)));

        // Once the double-click interval has passed, clicks count again.
        QTRY_VERIFY(!menu.clickGuard()->isArmed());
        bool opened = false;
        QTimer::singleShot(0, [&] {
            opened = Form2 || Form3;
            if (Form2) {
                QTRY_COMPARE(Form2->CompList.count(), 140);
                Form2->close();
            }
        });
        QTest::mouseClick(menu.slotButton(4), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(reports.isEmpty());
    }

    // The same after a box over the menu closes: the About box here.
    void clicksRightAfterTheAboutBoxAreIgnored()
    {
        TempWorkspace ws;
        const QByteArray eight = scrambled(plainTitleFile(QStringLiteral("Eight")).toLatin1());
        writeBytes(slotFileOnDisk(8), eight);
        TForm1 menu;
        TAboutBox about;
        AboutBox = &about;
        const auto forget = qScopeGuard([] { AboutBox = nullptr; });
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(about.isVisible());
            QVERIFY(!menu.clickGuard()->isArmed());
            about.OKButton->click();
        });
        menu.sButton11->click();
        QVERIFY(menu.clickGuard()->isArmed());
        QTest::mouseClick(menu.deleteButton(8), Qt::LeftButton);
        QCOMPARE(readBytes(slotFileOnDisk(8)), eight);
        QVERIFY(menu.deleteButton(8)->isEnabled());
    }

    // Nothing made the About box before the menu was asked for it: the menu
    // makes it then, and shows that same box again the next time.
    void aboutBoxIsMadeWhenFirstAskedFor()
    {
        TempWorkspace ws;
        QVERIFY(!AboutBox);
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QList<TAboutBox*> shown;
        const auto answerAbout = [&](QDialog* dialog) {
            shown << qobject_cast<TAboutBox*>(dialog);
            QVERIFY(shown.last());
            QVERIFY(shown.last()->isVisible());
            shown.last()->OKButton->click();
        };
        ModalAnswerer answer(QStringLiteral("AboutBox"), {answerAbout, answerAbout});
        menu.sButton11->click();
        menu.sButton11->click();
        QCOMPARE(answer.answered(), 2);
        QCOMPARE(shown[0], shown[1]);
        QCOMPARE(AboutBox, shown[0]);
        QVERIFY(reports.isEmpty());
    }

    void slotButtonsOpenTheirWindow_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("empty slot opens the maker") << false;
        QTest::newRow("full slot opens the player") << true;
    }
    void slotButtonsOpenTheirWindow()
    {
        QFETCH(bool, full);
        TempWorkspace ws;
        if (full)
            writeBytes(slotFileOnDisk(6), scrambled(plainTitleFile(QStringLiteral("Six")).toLatin1()));
        TForm1 menu;
        menu.show();
        QString handedPath;
        bool menuHidden = false;
        bool otherWindow = false;
        // The maker asks for its sizes first: Cancel keeps the defaults.
        ModalAnswerer prompts(QStringLiteral("InputBox"), {ModalAnswerer::inputBox(std::nullopt)}, true);
        QTimer::singleShot(0, [&] {
            if (!full)
                QTRY_COMPARE(Form2->CompList.count(), 140);
            QDialog* window = full ? static_cast<QDialog*>(Form3) : static_cast<QDialog*>(Form2);
            otherWindow = full ? Form2 != nullptr : Form3 != nullptr;
            QVERIFY(window);
            QTRY_VERIFY(window->isVisible());
            handedPath = full ? Form3->FileToOpen : Form2->FileToOpen;
            menuHidden = !Form1->isVisible();
            // What the window did to the slot shows after it closes.
            writeBytes(slotFileOnDisk(8), scrambled(plainTitleFile(QStringLiteral("Made")).toLatin1()));
            window->close();
        });
        menu.slotButton(6)->click();
        QCOMPARE(handedPath, QStringLiteral("DATA\\CROSSWORDS\\Crossword6.txt"));
        QVERIFY(menuHidden);
        QVERIFY(!otherWindow);
        QVERIFY(menu.isVisible());
        QVERIFY(Form2 == nullptr && Form3 == nullptr); // destroyed after closing
        QCOMPARE(shownText(menu.slotButton(8)), QStringLiteral("Made"));
        QVERIFY(reports.isEmpty());
    }

    // The context menu holds what no control on screen shows: the slot
    // buttons' tooltips and accessible descriptions say so, and how to open
    // it, and follow the slot from full to empty.
    void slotHintsTellOfTheContextMenu()
    {
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(4), scrambled(plainTitleFile(QStringLiteral("Four")).toLatin1()));
        TForm1 menu;
        menu.show();
        const QString keys = QStringLiteral(": правый щелчок, клавиша Menu или Shift+F10");
        const QString fullHint
            = QStringLiteral("Печать, PDF, веб-страница, ipuz и «Изменить в конструкторе» — в контекстном меню слота") + keys;
        const QString emptyHint = QStringLiteral("Импорт из ipuz — в контекстном меню слота") + keys;
        QCOMPARE(menu.slotButton(4)->toolTip(), fullHint);
        QCOMPARE(menu.slotButton(4)->accessibleDescription(), fullHint);
        QCOMPARE(menu.slotButton(5)->toolTip(), emptyHint);
        QCOMPARE(menu.slotButton(5)->accessibleDescription(), emptyHint);
        QTest::mouseClick(menu.deleteButton(4), Qt::LeftButton);
        QVERIFY(!menu.isSlotFull(4));
        QCOMPARE(menu.slotButton(4)->toolTip(), emptyHint);
        QCOMPARE(menu.slotButton(4)->accessibleDescription(), emptyHint);
    }

    // A row shows what the slot list holds for its slot, whoever changed it,
    // and its slot button opens what the list says.
    void rowsShowTheSlotList()
    {
        TempWorkspace ws;
        TForm1 menu;
        menu.slotList().setFull(7, QStringLiteral("Семь & восемь"));
        QCOMPARE(shownText(menu.slotButton(7)), QStringLiteral("Семь & восемь"));
        QVERIFY(menu.deleteButton(7)->isEnabled());
        QCOMPARE(menu.slotButton(7)->accessibleName(), QStringLiteral("Слот 7: Семь & восемь"));
        QVERIFY(menu.isSlotFull(7));
        menu.slotList().setFull(7, QString());
        QCOMPARE(shownText(menu.slotButton(7)), QString());
        QCOMPARE(menu.slotButton(7)->accessibleName(), QStringLiteral("Слот 7: без названия"));
        QVERIFY(menu.deleteButton(7)->isEnabled());
        menu.slotList().setEmpty(7);
        QCOMPARE(shownText(menu.slotButton(7)), QStringLiteral("Пустой слот"));
        QVERIFY(!menu.deleteButton(7)->isEnabled());
        QVERIFY(!menu.isSlotFull(7));
        for (int slot = 1; slot <= TForm1::SlotCount; ++slot)
            QCOMPARE(menu.deleteButton(slot)->isEnabled(), false);
        // A button enabled by hand makes no slot full: the list is asked.
        menu.deleteButton(5)->setEnabled(true);
        QVERIFY(!menu.isSlotFull(5));
        QVERIFY(reports.isEmpty());
    }

    // A button glows only while the pointer is over it, also when Qt's mark
    // of the widget under the mouse was left behind (a window hidden under
    // the pointer hears of no leave): a slot's row repainted after its
    // crossword was deleted looks like any empty row.
    void aButtonTheMouseLeftDoesNotGlow()
    {
        TempWorkspace ws;
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QPushButton* button = menu.slotButton(3);
        QCursor::setPos(menu.mapToGlobal(QPoint(menu.width() + 40, menu.height() + 40)));
        QCoreApplication::processEvents();
        const QImage plain = button->grab().toImage();
        button->setAttribute(Qt::WA_UnderMouse, true); // the leave that never came
        QVERIFY(button->underMouse());
        QCOMPARE(button->grab().toImage(), plain);
        // The pointer really over it: it glows.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QCoreApplication::processEvents();
        button->setAttribute(Qt::WA_UnderMouse, true);
        QVERIFY(button->grab().toImage() != plain);
        QVERIFY(reports.isEmpty());
    }

    void slotMenuOffersWhatTheSlotHolds_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("how"); // 0 right click, 1 Menu key, 2 Shift+F10
        QTest::newRow("empty slot, right click") << false << 0;
        QTest::newRow("full slot, right click") << true << 0;
        QTest::newRow("full slot, Menu key") << true << 1;
        QTest::newRow("empty slot, Shift+F10") << false << 2;
    }
    void slotMenuOffersWhatTheSlotHolds()
    {
        QFETCH(bool, full);
        QFETCH(int, how);
        TempWorkspace ws;
        if (full)
            writeBytes(slotFileOnDisk(4), scrambled(plainTitleFile(QStringLiteral("Four")).toLatin1()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QPushButton* button = menu.slotButton(4);
        button->setFocus();
        if (how == 0) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), button->mapToGlobal(QPoint(20, 10)));
            QApplication::sendEvent(button, &event);
        } else {
            QTest::keyClick(button, how == 1 ? Qt::Key_Menu : Qt::Key_F10,
                            how == 1 ? Qt::NoModifier : Qt::ShiftModifier);
        }
        auto* popup = menu.findChild<QMenu*>(QStringLiteral("slotMenu"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(menu.findChildren<QMenu*>(QStringLiteral("slotMenu")).size(), 1); // one menu, not one per event
        const QList<QAction*> actions = popup->actions();
        QVERIFY(!actions.isEmpty());
        QCOMPARE(actions.first()->text(), full ? QStringLiteral("Открыть") : QStringLiteral("Создать"));
        QCOMPARE(popup->defaultAction(), actions.first());
        for (QAction* action : actions) // each item belongs to what the slot holds
            QVERIFY2(full || action->text() != QStringLiteral("Открыть"), qPrintable(action->text()));
        // Changing a crossword comes last, and only where there is one.
        QCOMPARE(actions.last()->text() == QStringLiteral("Изменить в конструкторе"), full);

        // The first item does what the left click does.
        ModalAnswerer prompts(QStringLiteral("InputBox"), {ModalAnswerer::inputBox(std::nullopt)}, true);
        bool opened = false;
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, [&] {
            QDialog* window = Form3 ? static_cast<QDialog*>(Form3) : static_cast<QDialog*>(Form2);
            if (!window || !window->isVisible())
                return;
            opened = full ? Form3 != nullptr : Form2 != nullptr;
            window->close();
        });
        closer.start();
        // Opened from the keyboard, the first item is active at once (and a
        // screen reader is told so); by the mouse, none is until Down.
        if (how == 0) {
            QCOMPARE(popup->activeAction(), nullptr);
            QTest::keyClick(popup, Qt::Key_Down);
        }
        QCOMPARE(popup->activeAction(), actions.first());
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(opened);
        QTRY_VERIFY(Form2 == nullptr && Form3 == nullptr);
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(reports.isEmpty());
    }

    // «Сохранить как веб-страницу…» on a full slot: the save dialog proposes
    // the title (made fit for a file name) with ".html", which is added when
    // the name is typed without it; Cancel writes nothing; a place that
    // cannot be written is reported once and leaves no file.
    void slotMenuSavesAWebPage_data()
    {
        QTest::addColumn<QString>("typed"); // empty: Cancel
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("report");
        QTest::newRow("name without the extension") << "Кроссворд" << "Кроссворд.html" << "";
        QTest::newRow("name with it") << "Кроссворд.HTML" << "Кроссворд.HTML" << "";
        QTest::newRow("Cancel") << "" << "" << "";
        QTest::newRow("missing folder") << "missing/Кроссворд" << "" << "Не удалось записать файл";
    }
    void slotMenuSavesAWebPage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, report);
        TempWorkspace ws;
        QDir().mkpath(QStringLiteral("out"));
        const QString plain = QStringLiteral("Кот/Пёс: <тест>\r\n3 1\r\n1\r\n3\r\n0\r\n1\r\n2\r\nКОТ\r\nЗверь\r\n");
        writeBytes(slotFileOnDisk(6), scrambled(AnsiCodec::encode(plain)));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QPushButton* button = menu.slotButton(6);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), button->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(button, &event);
        auto* popup = menu.findChild<QMenu*>(QStringLiteral("slotMenu"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        auto* action = popup->findChild<QAction*>(QStringLiteral("webPageAction"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Сохранить как веб-страницу…"));
        QCOMPARE(popup->actions().first()->text(), QStringLiteral("Открыть"));

        QString proposed;
        ModalAnswerer dialogs(QStringLiteral("exportDialog"), {[&](QDialog* dialog) {
                                  auto* files = qobject_cast<QFileDialog*>(dialog);
                                  proposed = files->selectedFiles().value(0);
                                  if (typed.isEmpty()) {
                                      files->reject();
                                      return;
                                  }
                                  // Typed into the name box, as a user does.
                                  auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                  QVERIFY(nameBox);
                                  nameBox->setText(QDir(ws.path()).filePath(QStringLiteral("out/") + typed));
                                  dialog->accept(); // QFileDialog::accept, through the public QDialog one
                              }});
        action->trigger();
        popup->close();
        QTRY_COMPARE(dialogs.answered(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Кот_Пёс_ _тест_.html"));

        const QStringList files = QDir(QStringLiteral("out")).entryList(QDir::Files | QDir::Hidden);
        if (written.isEmpty()) {
            QVERIFY2(files.isEmpty(), qPrintable(files.join(", ")));
        } else {
            QCOMPARE(files, QStringList{written});
            const QString page = QString::fromUtf8(readBytes(QStringLiteral("out/") + written));
            QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
            QVERIFY(page.contains(QStringLiteral("<h1>Кот/Пёс: &lt;тест&gt;</h1>")));
        }
        if (report.isEmpty()) {
            QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        } else {
            QCOMPARE(reports.size(), 1);
            QVERIFY2(reports.first().startsWith(report), qPrintable(reports.first()));
            reports.clear();
        }
    }

    // A full slot's menu offers paper and PDF after «Открыть»; an empty
    // one has nothing to print.
    void slotMenuOffersPaperOnFullSlotsOnly_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("full slot") << true;
        QTest::newRow("empty slot") << false;
    }
    void slotMenuOffersPaperOnFullSlotsOnly()
    {
        QFETCH(bool, full);
        TempWorkspace ws;
        if (full)
            SlotFile::storeSlot(slotFileOnDisk(2), SlotFile::formatCrossword(paperCrossword()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QMenu* popup = menu.showSlotMenu(2, menu.mapToGlobal(QPoint(10, 10)));
        QStringList texts;
        for (QAction* action : popup->actions())
            texts << action->text();
        QVERIFY2(full ? texts.mid(0, 4)
                            == QStringList({"Открыть", "Печать…", "Сохранить как PDF…", "Сохранить ответы как PDF…"})
                      : !texts.contains("Печать…") && !texts.contains("Сохранить как PDF…")
                            && !texts.contains("Сохранить ответы как PDF…"),
                 qPrintable(texts.join(", ")));
        popup->close();
    }

    // «Сохранить как PDF…» and «Сохранить ответы как PDF…»: the file dialog
    // starts in the documents folder with the title as the name; the item
    // chosen decides the key, not a kind of file in the dialog.
    void savePdfFromTheMenu_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("proposedName");
        QTest::addColumn<int>("pages");
        QTest::newRow("the puzzle") << "savePdfAction" << "Сохранить как PDF" << "Урок 5_ растения.pdf" << 1;
        QTest::newRow("with the answers") << "saveAnswersPdfAction" << "Сохранить ответы как PDF"
                                          << "Урок 5_ растения - ответы.pdf" << 2;
    }
    void savePdfFromTheMenu()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, proposedName);
        QFETCH(int, pages);
        TempWorkspace ws;
        // A home of the test's own, with its documents folder.
        const QByteArray home = qgetenv("HOME");
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
        qputenv("HOME", ws.file(QStringLiteral("home")).toLocal8Bit());
        QDir().mkpath(ws.file(QStringLiteral("home/Documents")));
        SlotFile::storeSlot(slotFileOnDisk(2), SlotFile::formatCrossword(paperCrossword()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QString proposed;
        QString shownCaption;
        QStringList filters;
        ModalAnswerer files(QStringLiteral("pdfFileDialog"), {[&](QDialog* dialog) {
                                auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
                                proposed = fileDialog->selectedFiles().value(0);
                                shownCaption = fileDialog->windowTitle();
                                filters = fileDialog->nameFilters();
                                // As a user does: a name typed (without ".pdf") over
                                // the proposed one, Enter.
                                auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                if (!name)
                                    return dialog->reject();
                                name->setText(ws.file(QStringLiteral("handout")));
                                dialog->accept(); // as the dialog's own button does
                            }});
        QMenu* popup = menu.showSlotMenu(2, menu.mapToGlobal(QPoint(10, 10)));
        popup->findChild<QAction*>(action)->trigger();
        QTRY_COMPARE(files.answered(), 1);
        QCOMPARE(shownCaption, caption);
        // The title, without the ":" a file name cannot hold everywhere.
        QCOMPARE(proposed, ws.file(QStringLiteral("home/Documents/") + proposedName));
        QCOMPARE(filters, QStringList{QStringLiteral("PDF (*.pdf)")});
        const QString pdf = ws.file(QStringLiteral("handout.pdf"));
        QTRY_VERIFY(QFileInfo::exists(pdf));
        QVERIFY(readBytes(pdf).startsWith("%PDF-"));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput())
                     .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 "the key was not what the kind of file asked for");
        QVERIFY(reports.isEmpty());
    }

    void savePdfCancelledWritesNothing()
    {
        TempWorkspace ws;
        SlotFile::storeSlot(slotFileOnDisk(2), SlotFile::formatCrossword(paperCrossword()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QStringList before = QDir(ws.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ModalAnswerer files(QStringLiteral("pdfFileDialog"), {[&](QDialog* dialog) {
                                qobject_cast<QFileDialog*>(dialog)->selectFile(ws.file(QStringLiteral("handout.pdf")));
                                dialog->reject();
                            }});
        menu.showSlotMenu(2, QPoint())->findChild<QAction*>(QStringLiteral("savePdfAction"))->trigger();
        QTRY_COMPARE(files.answered(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QDir(ws.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(reports.isEmpty());
    }

    // «Печать…»: a preview of the pages with «Печатать ответы», off; on,
    // the key's page joins the preview.
    void printFromTheMenuPreviewsWithTheKeyOnRequest()
    {
        TempWorkspace ws;
        SlotFile::storeSlot(slotFileOnDisk(2), SlotFile::formatCrossword(paperCrossword()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        int pagesBefore = -1, pagesAfter = -1;
        bool checkedAtFirst = true;
        QString caption;
        ModalAnswerer preview(QStringLiteral("printPreviewDialog"), {[&](QDialog* dialog) {
                                  auto* view = dialog->findChild<QPrintPreviewWidget*>();
                                  auto* answers = dialog->findChild<QCheckBox*>(QStringLiteral("printAnswers"));
                                  if (!view || !answers)
                                      return dialog->reject();
                                  caption = answers->text();
                                  checkedAtFirst = answers->isChecked();
                                  pagesBefore = view->pageCount();
                                  answers->click();
                                  pagesAfter = view->pageCount();
                                  dialog->reject();
                              }});
        menu.showSlotMenu(2, QPoint())->findChild<QAction*>(QStringLiteral("printAction"))->trigger();
        QTRY_COMPARE(preview.answered(), 1);
        QCOMPARE(caption, QStringLiteral("Печатать ответы"));
        QVERIFY(!checkedAtFirst);
        QCOMPARE(pagesBefore, 1);
        QCOMPARE(pagesAfter, 2);
        QVERIFY(reports.isEmpty());
    }

    // The preview's print button opens the system's print dialog, which
    // offers the same option among its own; printed to a file there, the
    // pages come out with the key as chosen.
    void printingGoesThroughThePrintDialog()
    {
        TempWorkspace ws;
        SlotFile::storeSlot(slotFileOnDisk(2), SlotFile::formatCrossword(paperCrossword()));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QString pdf = ws.file(QStringLiteral("printed.pdf"));
        ModalAnswerer preview(QStringLiteral("printPreviewDialog"), {[&](QDialog* dialog) {
                                  dialog->findChild<QCheckBox*>(QStringLiteral("printAnswers"))->click();
                                  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
                                  for (QAction* action : dialog->findChild<QToolBar*>()->actions()) {
                                      if (action->text() == print)
                                          QTimer::singleShot(0, action, &QAction::trigger);
                                  }
                              }});
        bool optionShown = false, optionChecked = false;
        ModalAnswerer printDialog(QStringLiteral("printDialog"), {[&](QDialog* dialog) {
                                      auto* answers = dialog->findChild<QCheckBox*>(QStringLiteral("printAnswers"));
                                      optionShown = answers && answers->text() == QStringLiteral("Печатать ответы");
                                      optionChecked = answers && answers->isChecked();
                                      // The printer "Print to File (PDF)", the last one listed.
                                      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                                      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                                      if (!printers || !file)
                                          return dialog->reject();
                                      printers->setCurrentIndex(printers->count() - 1);
                                      file->setText(pdf);
                                      dialog->accept();
                                  }});
        menu.showSlotMenu(2, QPoint())->findChild<QAction*>(QStringLiteral("printAction"))->trigger();
        QTRY_COMPARE(printDialog.answered(), 1);
        QVERIFY(optionShown);
        QVERIFY(optionChecked); // as it was set in the preview
        QTRY_VERIFY(QFileInfo::exists(pdf));
        QTRY_VERIFY(!QApplication::activeModalWidget()); // printing closes the preview
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(text));
        QVERIFY(reports.isEmpty());
    }

    // A damaged slot: the player's message, and no dialog asks anything.
    void paperFromADamagedSlotIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("print") << "printAction";
        QTest::newRow("save as PDF") << "savePdfAction";
        QTest::newRow("save the answers as PDF") << "saveAnswersPdfAction";
    }
    void paperFromADamagedSlotIsRefused()
    {
        QFETCH(QString, action);
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(2), scrambled("Damaged\r\n3 3\r\n1\r\n2\r\n0\r\n99\r\nAB\r\nclue\r\n"));
        QString expected;
        try {
            SlotFile::readCrossword(SlotFile::slotPath(2));
        } catch (const GrivloError& error) {
            expected = error.message();
        }
        QVERIFY(!expected.isEmpty());
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        ModalAnswerer any(QString(), {[](QDialog* dialog) { dialog->reject(); }}, true);
        menu.showSlotMenu(2, QPoint())->findChild<QAction*>(action)->trigger();
        QTRY_COMPARE(reports, QStringList{expected});
        QTest::qWait(50);
        QCOMPARE(any.answered(), 0);
    }

    // «Экспорт в ipuz…» on a full slot proposes the title as the file name
    // and writes the crossword; «Импорт из ipuz…» on an empty slot stores it
    // there and shows its title. Cancel does nothing.
    void ipuzItemsExportAndImport()
    {
        TempWorkspace ws;
        const QByteArray plain = fixture(QStringLiteral("slots/ipuz-house.txt"));
        writeBytes(slotFileOnDisk(4), scrambled(plain));
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const auto itemOf = [&](int slot, const QString& name) {
            QMenu* popup = menu.showSlotMenu(slot, menu.mapToGlobal(QPoint(10, 10)));
            QAction* action = popup->findChild<QAction*>(name);
            QAction* other = popup->findChild<QAction*>(
                name == QStringLiteral("ipuzExportAction") ? QStringLiteral("ipuzImportAction")
                                                            : QStringLiteral("ipuzExportAction"));
            popup->close();
            return std::make_pair(action, other);
        };

        QString proposed;
        const auto saveAs = [&](const QString& path) {
            return [&, path](QDialog* dialog) {
                auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
                QVERIFY(fileDialog);
                proposed = QFileInfo(fileDialog->selectedFiles().value(0)).fileName();
                if (path.isEmpty()) {
                    fileDialog->reject();
                    return;
                }
                // Typed into the name box, as a user does.
                auto* nameBox = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nameBox);
                nameBox->setText(path);
                dialog->accept(); // QFileDialog::accept, as the Save or Open button does
            };
        };

        // Export, the name typed without its extension.
        auto [exportItem, noImport] = itemOf(4, QStringLiteral("ipuzExportAction"));
        QVERIFY(exportItem);
        QVERIFY(!noImport);
        QCOMPARE(exportItem->text(), QStringLiteral("Экспорт в ipuz…"));
        {
            ModalAnswerer answer(QStringLiteral("exportDialog"), {saveAs(ws.file(QStringLiteral("дом")))});
            exportItem->trigger();
            QTRY_COMPARE(answer.answered(), 1);
        }
        QCOMPARE(proposed, QStringLiteral("Дом у реки.ipuz"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        QTRY_VERIFY(QFile::exists(ws.file(QStringLiteral("дом.ipuz"))));
        const Crossword exported = Ipuz::read(readBytes(ws.file(QStringLiteral("дом.ipuz"))), QString());
        QCOMPARE(SlotFile::formatCrossword(exported), plain);

        // Import cancelled: the slot stays empty.
        auto [importItem, noExport] = itemOf(6, QStringLiteral("ipuzImportAction"));
        QVERIFY(importItem);
        QVERIFY(!noExport);
        QCOMPARE(importItem->text(), QStringLiteral("Импорт из ipuz…"));
        {
            ModalAnswerer answer(QStringLiteral("ipuzFileDialog"), {saveAs(QString())});
            importItem->trigger();
            QTRY_COMPARE(answer.answered(), 1);
        }
        QTest::qWait(50);
        QVERIFY(!QFile::exists(slotFileOnDisk(6)));
        QVERIFY(!menu.deleteButton(6)->isEnabled());

        // Import of the exported file.
        importItem = itemOf(6, QStringLiteral("ipuzImportAction")).first;
        {
            ModalAnswerer answer(QStringLiteral("ipuzFileDialog"), {saveAs(ws.file(QStringLiteral("дом.ipuz")))});
            importItem->trigger();
            QTRY_COMPARE(answer.answered(), 1);
        }
        QTRY_VERIFY(menu.deleteButton(6)->isEnabled());
        QCOMPARE(shownText(menu.slotButton(6)), QStringLiteral("Дом у реки"));
        QCOMPARE(descrambled(readBytes(slotFileOnDisk(6))), plain);
        QVERIFY(reports.isEmpty());
    }

    void aboutBox()
    {
        TempWorkspace ws;
        TAboutBox about;
        QCOMPARE(about.size(), QSize(502, 229));
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе..."));
        QCOMPARE(about.OKButton->geometry(), QRect(8, 199, 489, 26));
        QCOMPARE(about.OKButton->text(), QStringLiteral("Назад"));
        QVERIFY(about.OKButton->isDefault());
        QCOMPARE(about.sPanel1->geometry(), QRect(8, 8, 489, 185));
        QCOMPARE(about.ProgramIcon->geometry(), QRect(1, 11, 137, 134));
        const QImage icon = about.ProgramIcon->pixmap().toImage();
        QCOMPARE(icon.size(), QSize(128, 128));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(about.ProductName->text(), QStringLiteral("Grivlo"));
        QCOMPARE(about.ProductName->pos(), QPoint(146, 4));
        QCOMPARE(about.Version->text(), QStringLiteral("Версия программы 1.10.5.13"));
        QCOMPARE(about.Developer->text(), QStringLiteral("Разработчик Тарвелов"));
        QVERIFY(about.Label1->text().startsWith(QStringLiteral("Обратная связь ")));
        QVERIFY(about.Label1->text().contains(QLatin1Char('@')));
        QCOMPARE(about.Comments->pos(), QPoint(146, 96));
        QCOMPARE(about.Comments->width(), 341);
        QVERIFY(about.Comments->wordWrap());
        QCOMPARE(about.Comments->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(about.Comments->font().pixelSize(), 19);
        QVERIFY(about.Comments->font().italic());
    }

    void aboutBoxKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter closes") << int(Qt::Key_Return) << true << 1;
        QTest::newRow("Escape does not") << int(Qt::Key_Escape) << false << 0;
    }
    void aboutBoxKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(int, result);
        TAboutBox about;
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &about, Qt::Key(key));
            stillOpen = about.isVisible();
            if (stillOpen)
                about.close();
        });
        const int got = about.exec();
        QCOMPARE(stillOpen, !closes);
        QCOMPARE(got, closes ? result : 2);
    }
};

QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
