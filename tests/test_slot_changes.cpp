// Slots changed under the program's hands: by another program while the menu
// shows them, or while the maker is open on one of them.
#include "CrosswordExport.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "GrivloError.h"
#include "SafeFile.h"
#include "SafeFileTesting.h"
#include "SlotFile.h"
#include "SlotIdentity.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

QByteArray slotBytes(const QString& title)
{
    return scrambled(SlotFile::formatCrossword(Crossword{title, 3, 1, wordsFromEntries({QStringLiteral("0 1 2=КОТ")})}));
}

QString titleOnDisk(int slot)
{
    return SlotFile::readSlotTitle(SlotFile::slotPath(slot));
}

} // namespace

class TestSlotChanges : public QObject
{
    Q_OBJECT

    CollectedReports reports;
    QTemporaryDir home; // the trash of the tests, never the user's

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
        Startup::prepare(*qApp);
    }

    void init() { reports.clear(); }

    // A file that comes, changes or goes while the menu shows its slot is
    // shown within about a second, however the other program writes it.
    void menuFollowsTheSlotFolder_data()
    {
        QTest::addColumn<QString>("before"); // the title on disk at start, none for no file
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after"); // the caption then
        QTest::addColumn<bool>("full");
        QTest::newRow("a file comes") << "" << "write" << "Новый" << true;
        QTest::newRow("overwritten in place") << "Старый" << "write" << "Новый" << true;
        QTest::newRow("renamed over") << "Старый" << "rename" << "Новый" << true;
        QTest::newRow("removed") << "Старый" << "remove" << "Пустой слот" << false;
        QTest::newRow("moved away") << "Старый" << "move away" << "Пустой слот" << false;
        QTest::newRow("the folder made, then a file") << "" << "make folder" << "Новый" << true;
    }
    void menuFollowsTheSlotFolder()
    {
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(bool, full);
        TempWorkspace ws;
        const QString file = slotFileOnDisk(3);
        if (!before.isEmpty())
            writeBytes(file, slotBytes(before));
        if (change == QLatin1String("make folder"))
            QVERIFY(QDir(QStringLiteral("DATA/CROSSWORDS")).removeRecursively());
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.isSlotFull(3), !before.isEmpty());
        if (change == QLatin1String("make folder")) {
            QVERIFY(QDir().mkdir(QStringLiteral("DATA/CROSSWORDS")));
            QTest::qWait(300); // as a person or a script would, not in one breath
            writeBytes(file, slotBytes(after));
        } else if (change == QLatin1String("write")) {
            QFile out(file); // the same file written anew, as cp does
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(out.write(slotBytes(after)) > 0);
        } else if (change == QLatin1String("rename")) {
            writeBytes(ws.file(QStringLiteral("DATA/CROSSWORDS/.new")), slotBytes(after));
            QVERIFY(::rename(QFile::encodeName(ws.file(QStringLiteral("DATA/CROSSWORDS/.new"))).constData(),
                             QFile::encodeName(file).constData())
                    == 0);
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(file));
        } else {
            QVERIFY(QFile::rename(file, ws.file(QStringLiteral("elsewhere.txt"))));
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownText(menu.slotButton(3)), after, 1000);
        QCOMPARE(menu.isSlotFull(3), full);
        QVERIFY(reports.isEmpty());
    }

    // A change the watch did not bring to the rows (made while the menu was
    // hidden, or on a folder whose changes the system does not report) shows
    // when the menu window becomes active again.
    void menuRereadsTheSlotsWhenActivated()
    {
        TempWorkspace ws;
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QWidget elsewhere; // another program's window, where the user went
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        menu.hide();
        writeBytes(slotFileOnDisk(7), slotBytes(QStringLiteral("Семь")));
        QTest::qWait(400); // the watch has told of it, and the hidden menu let it be
        QCOMPARE(shownText(menu.slotButton(7)), QStringLiteral("Пустой слот"));
        menu.show();
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(menu.slotButton(7)), QStringLiteral("Семь"), 1000);
        QVERIFY(menu.isSlotFull(7));
    }

    // A slot that cannot be read is reported once, not again at every
    // change of its folder; the rows still follow the folder.
    void unreadableSlotIsReportedOnce()
    {
        TempWorkspace ws;
        makeUnreadable(slotFileOnDisk(6));
        TForm1 menu;
        menu.show();
        QCOMPARE(reports.size(), 1);
        writeBytes(slotFileOnDisk(2), slotBytes(QStringLiteral("Два")));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(menu.slotButton(2)), QStringLiteral("Два"), 1000);
        QTest::qWait(300);
        QCOMPARE(reports.size(), 1);
    }

    // The maker saves into its slot only what the author has seen there: a
    // crossword that came meanwhile (an import, another copy of Grivlo) or a
    // file changed since the maker read it is replaced only on «Да», after
    // going to the trash; «Нет» offers the empty slots or the way back.
    void saveIntoASlotChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("openedToChange"); // else opened on the slot shown empty
        QTest::addColumn<bool>("othersFull"); // every other slot holds a crossword
        QTest::addColumn<QString>("answer"); // to the question: "yes", "no"; "" when none is expected
        QTest::addColumn<int>("chosen"); // the slot chosen after «Нет», 0 for Cancel
        QTest::addColumn<int>("savedInto"); // 0: nothing saved, back in the maker
        QTest::newRow("filled meanwhile: Да") << false << false << "yes" << 0 << 3;
        QTest::newRow("filled meanwhile: Нет, another slot") << false << false << "no" << 4 << 4;
        QTest::newRow("filled meanwhile: Нет, cancel") << false << false << "no" << 0 << 0;
        QTest::newRow("filled meanwhile: Нет, no slot empty") << false << true << "no" << 0 << 0;
        QTest::newRow("changed since read: Нет, cancel") << true << false << "no" << 0 << 0;
        QTest::newRow("changed since read: Да") << true << false << "yes" << 0 << 3;
    }
    void saveIntoASlotChangedMeanwhile()
    {
        QFETCH(bool, openedToChange);
        QFETCH(bool, othersFull);
        QFETCH(QString, answer);
        QFETCH(int, chosen);
        QFETCH(int, savedInto);
        TempWorkspace ws;
        QVERIFY(QDir(home.filePath(QStringLiteral("share/Trash"))).removeRecursively());
        writeBytes(slotFileOnDisk(1), slotBytes(QStringLiteral("Первый")));
        if (othersFull) {
            for (int slot = 2; slot <= SlotFile::SlotCount; ++slot)
                writeBytes(slotFileOnDisk(slot), slotBytes(QStringLiteral("Слот %1").arg(slot)));
        }
        const QString path = SlotFile::slotPath(3);
        const Crossword mine{QStringLiteral("Мой"), 3, 1, wordsFromEntries({QStringLiteral("0 1 2=ЛЕС")})};
        TForm2 maker;
        maker.FileToOpen = path;
        maker.CrosswordToChange = mine;
        if (openedToChange) {
            writeBytes(slotFileOnDisk(3), slotBytes(QStringLiteral("Мой")));
            maker.OpenedSlot = SlotIdentity::of(path);
        } else {
            maker.OpenedSlot = SlotIdentity(); // the menu showed it empty
        }
        maker.show();
        QTRY_VERIFY(maker.sButton12->isEnabled());

        // Meanwhile: an import from a terminal, or another author's save.
        writeBytes(slotFileOnDisk(3), slotBytes(QStringLiteral("Чужой")));
        const QByteArray theirs = readBytes(slotFileOnDisk(3));

        QString question;
        bool noIsDefault = false;
        QStringList offered;
        QString message;
        const auto answerQuestion = [&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            question = box->text();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)->click();
        };
        const auto answerChoice = [&](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) { // no slot is empty
                message = box->text();
                box->accept();
                return;
            }
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("chooseList"));
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i)
                offered << list->itemText(i);
            if (chosen == 0) {
                dialog->reject();
                return;
            }
            list->setCurrentText(QStringLiteral("Слот %1").arg(chosen));
            dialog->accept();
        };
        ModalAnswerer answerer(QString(), {ModalAnswerer::inputBox(QStringLiteral("Мой")), answerQuestion, answerChoice});
        maker.sButton12->click();
        QVERIFY(reports.isEmpty());

        QCOMPARE(question, QStringLiteral("Слот 3 уже занят кроссвордом «Чужой». Заменить его?"));
        QVERIFY(noIsDefault);
        if (answer == QLatin1String("no")) {
            if (othersFull) {
                QVERIFY2(message.startsWith(QStringLiteral("Пустых слотов нет")), qPrintable(message));
            } else {
                QStringList empty;
                for (int slot = 2; slot <= SlotFile::SlotCount; ++slot) {
                    if (slot != 3)
                        empty << QStringLiteral("Слот %1").arg(slot);
                }
                QCOMPARE(offered, empty);
            }
        }
        if (savedInto == 0) {
            // Back at the words, everything kept, to save again.
            QVERIFY(maker.sButton12->isEnabled());
            QVERIFY(maker.sPanel13->isEnabled());
            QVERIFY(maker.sScrollBox1->isEnabled());
            QCOMPARE(maker.draft.committedCount(), 1);
            QCOMPARE(maker.FileToOpen, path);
        } else {
            QVERIFY(!maker.sButton12->isEnabled());
            QCOMPARE(maker.FileToOpen, SlotFile::slotPath(savedInto));
            QCOMPARE(titleOnDisk(savedInto), QStringLiteral("Мой"));
        }
        if (savedInto == 3) {
            // Replaced like a delete: the crossword that was there is in the trash.
            QCOMPARE(readBytes(home.filePath(QStringLiteral("share/Trash/files/Crossword3.txt"))), theirs);
        } else {
            QCOMPARE(readBytes(slotFileOnDisk(3)), theirs);
            QVERIFY(!QFile::exists(home.filePath(QStringLiteral("share/Trash/files/Crossword3.txt"))));
        }
        maker.close();
    }

    // Two imports into one empty slot at the same moment: one crossword is
    // stored, the other refused as into a full slot; never both "done" with
    // one of them silently lost.
    void twoImportsAtOnceIntoOneEmptySlot_data()
    {
        QTest::addColumn<bool>("hardLink"); // the file system lacks RENAME_NOREPLACE
        QTest::newRow("renameat2 without replacing") << false;
        QTest::newRow("a hard link") << true;
    }
    void twoImportsAtOnceIntoOneEmptySlot()
    {
        QFETCH(bool, hardLink);
        TempWorkspace ws;
        SafeFile::testFaults().withoutRenameNoReplace = hardLink;
        const QStringList sources = rivalImports(ws);
        for (int round = 0; round < 40; ++round) {
            QFile::remove(slotFileOnDisk(3));
            std::atomic<int> ready{0};
            QString outcome[2];
            const auto import = [&](int which) {
                ++ready;
                while (ready.load() < 2) { } // both at the door, then both at once
                try {
                    CrosswordExport::importSlot(sources[which], 3);
                    outcome[which] = QStringLiteral("done");
                } catch (const GrivloError& error) {
                    outcome[which] = error.message();
                }
            };
            std::thread first(import, 0);
            std::thread second(import, 1);
            first.join();
            second.join();
            const int winner = outcome[0] == QLatin1String("done") ? 0 : 1;
            QVERIFY2(outcome[winner] == QLatin1String("done") && outcome[1 - winner] != QLatin1String("done"),
                     qPrintable(QStringLiteral("round %1: %2 / %3").arg(round).arg(outcome[0], outcome[1])));
            QCOMPARE(outcome[1 - winner], QStringLiteral("Слот 3 занят: сначала удалите из него кроссворд"));
            QCOMPARE(titleOnDisk(3), winner == 0 ? QStringLiteral("Первый") : QStringLiteral("Второй"));
            // No temporary file left behind.
            QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("Crossword3.txt")});
        }
    }
};

QTEST_MAIN(TestSlotChanges)
#include "test_slot_changes.moc"
