// Two copies of the real program started together in one folder: each reads
// the ten slots as it starts, and neither may change a byte of them.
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
};

QTEST_GUILESS_MAIN(TestProcesses)
#include "test_processes.moc"
