// Two copies of the real program started together in one folder: each reads
// the ten slots as it starts, and neither may change a byte of them; two
// imports into one slot store one crossword and refuse the other.
#include "SlotFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <memory>

class TestProcesses : public QObject
{
    Q_OBJECT

private slots:
    void twoCopiesLeaveEverySlotAsItWas()
    {
        TempWorkspace ws;
        QList<QByteArray> stored;
        for (int slot = 1; slot <= SlotFile::SlotCount; ++slot) {
            QByteArray plain = QStringLiteral("Crossword %1\r\n3 2\r\n1\r\n2\r\n0\r\n2\r\ncat\r\npet\r\n")
                                   .arg(slot)
                                   .toLatin1();
            stored << scrambled(plain);
            writeBytes(slotFileOnDisk(slot), stored.last());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        // Each start reads every slot; a reader that wrote the file back could
        // interleave with the other copy's and leave it plain or scrambled
        // twice, which happened in about one start out of three.
        constexpr int Starts = 20;
        for (int run = 0; run < Starts; ++run) {
            std::unique_ptr<QProcess> copies[2];
            for (auto& copy : copies) {
                copy = std::make_unique<QProcess>();
                copy->setProcessEnvironment(env);
                copy->setWorkingDirectory(ws.path());
                copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                copy->setStandardOutputFile(QProcess::nullDevice());
            }
            for (auto& copy : copies)
                copy->start(QStringLiteral(GRIVLO_EXECUTABLE), {});
            for (auto& copy : copies)
                QVERIFY2(copy->waitForStarted(), qPrintable(copy->errorString()));
            QTest::qWait(1500);
            for (auto& copy : copies) {
                QCOMPARE(copy->state(), QProcess::Running); // it lived to be stopped
                copy->kill();
                copy->waitForFinished();
            }
            for (int slot = 1; slot <= SlotFile::SlotCount; ++slot)
                QVERIFY2(readBytes(slotFileOnDisk(slot)) == stored[slot - 1],
                         qPrintable(QStringLiteral("start %1: slot %2 changed").arg(run + 1).arg(slot)));
            QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden).size(),
                     SlotFile::SlotCount);
        }
    }

    // Two `grivlo --import` into one empty slot started together: one stores
    // its crossword, the other ends with the full-slot message and status 1;
    // the slot holds the winner's crossword whole, and no temporary file is
    // left behind.
    void twoImportsIntoOneEmptySlot()
    {
        TempWorkspace ws;
        const QStringList sources = rivalImports(ws);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (int run = 0; run < 15; ++run) {
            QFile::remove(slotFileOnDisk(3));
            std::unique_ptr<QProcess> copies[2];
            for (int i = 0; i < 2; ++i) {
                copies[i] = std::make_unique<QProcess>();
                copies[i]->setProcessEnvironment(env);
                copies[i]->setWorkingDirectory(ws.path());
            }
            for (int i = 0; i < 2; ++i)
                copies[i]->start(QStringLiteral(GRIVLO_EXECUTABLE), {QStringLiteral("--import"), sources[i], QStringLiteral("3")});
            int winner = -1;
            for (int i = 0; i < 2; ++i) {
                QVERIFY(copies[i]->waitForFinished(60000));
                const QString said = QString::fromLocal8Bit(copies[i]->readAllStandardError());
                if (copies[i]->exitCode() == 0) {
                    QVERIFY2(winner < 0, qPrintable(QStringLiteral("run %1: both imports said done").arg(run + 1)));
                    winner = i;
                } else {
                    QCOMPARE(copies[i]->exitCode(), 1);
                    QVERIFY2(said.contains(QStringLiteral("Слот 3 занят")), qPrintable(said));
                }
            }
            QVERIFY2(winner >= 0, qPrintable(QStringLiteral("run %1: neither import stored its crossword").arg(run + 1)));
            QCOMPARE(SlotFile::readSlotTitle(SlotFile::slotPath(3)), winner == 0 ? QStringLiteral("Первый") : QStringLiteral("Второй"));
            QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("Crossword3.txt")});
        }
    }
};

QTEST_GUILESS_MAIN(TestProcesses)
#include "test_processes.moc"
