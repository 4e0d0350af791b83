#include "GrivloError.h"
#include "SafeFile.h"
#include "Scrambler.h"
#include "TestSupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

namespace {

QByteArray encode(const QByteArray& in, TScrambleKey key)
{
    QByteArray out(in.size(), '\0');
    if (!EncodeBuffer(reinterpret_cast<const quint8*>(in.constData()), in.size(),
                      reinterpret_cast<quint8*>(out.data()), out.size(), key))
        qFatal("EncodeBuffer refused a matching capacity");
    return out;
}

QByteArray decode(const QByteArray& in, TScrambleKey key)
{
    QByteArray out(in.size(), '\0');
    if (!DecodeBuffer(reinterpret_cast<const quint8*>(in.constData()), in.size(),
                      reinterpret_cast<quint8*>(out.data()), out.size(), key))
        qFatal("DecodeBuffer refused a matching capacity");
    return out;
}

QByteArray randomBytes(QRandomGenerator& rng, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(rng.bounded(256));
    return bytes;
}

TScrambleKey randomKey(QRandomGenerator& rng)
{
    return {quint16(rng.bounded(65536)), quint16(rng.bounded(65536)), quint16(rng.bounded(65536))};
}

} // namespace

class TestScrambler : public QObject
{
    Q_OBJECT

private slots:
    void eachUndoesTheOther_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("seed");
        for (int size : {0, 1, 2, 7, 256, 4099}) {
            for (quint32 seed : {1u, 77u, 4242u})
                QTest::addRow("%d bytes, seed %u", size, seed) << size << seed;
        }
    }
    void eachUndoesTheOther()
    {
        QFETCH(int, size);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        const QByteArray data = randomBytes(rng, size);
        for (const TScrambleKey key : {SlotFileKey, randomKey(rng), TScrambleKey{0, 0, 0}, TScrambleKey{0xFFFF, 0xFFFF, 0xFFFF}}) {
            const QByteArray scrambledData = encode(data, key);
            QCOMPARE(scrambledData.size(), data.size());
            QCOMPARE(decode(scrambledData, key), data);
            QCOMPARE(encode(decode(data, key), key), data);
        }
    }

    void firstByteUsesOnlyTheStartValue()
    {
        const QByteArray data("\x5A" "rest of it");
        const quint8 expected = 0x5A ^ quint8(0xB7E4 >> 8);
        QCOMPARE(quint8(encode(data, {0x1111, 0x2222, 0xB7E4}).at(0)), expected);
        QCOMPARE(quint8(encode(data, {0x9999, 0x0001, 0xB7E4}).at(0)), expected);
        QCOMPARE(quint8(encode(data, SlotFileKey).at(0)), expected);
    }

    void aChangedByteChangesNothingBeforeIt()
    {
        QRandomGenerator rng(99);
        const QByteArray data = randomBytes(rng, 200);
        QByteArray changed = data;
        changed[120] = char(changed[120] ^ 0x40);
        const QByteArray a = encode(data, SlotFileKey);
        const QByteArray b = encode(changed, SlotFileKey);
        QCOMPARE(a.left(120), b.left(120));
        QVERIFY(a.at(120) != b.at(120));
        QVERIFY(a.mid(121) != b.mid(121)); // the running key carries the change on
    }

    void everyCallStartsAfresh()
    {
        const QByteArray data("same bytes");
        QCOMPARE(encode(data, SlotFileKey), encode(data, SlotFileKey));
    }

    void capacityMustMatch()
    {
        const QByteArray data("abc");
        QByteArray out(4, 'z');
        QVERIFY(!EncodeBuffer(reinterpret_cast<const quint8*>(data.constData()), 3,
                              reinterpret_cast<quint8*>(out.data()), 4, SlotFileKey));
        QVERIFY(!DecodeBuffer(reinterpret_cast<const quint8*>(data.constData()), 3,
                              reinterpret_cast<quint8*>(out.data()), 2, SlotFileKey));
        QCOMPARE(out, QByteArray("zzzz"));
    }

    // The stored form of the worked example: a change of key or algorithm
    // would make every stored crossword unreadable.
    void storedFormIsStable()
    {
        QCOMPARE(encode(fixture(QStringLiteral("slots/worked-example.txt")), SlotFileKey),
                 fixture(QStringLiteral("slots/worked-example.scrambled")));
    }

    void filesInPlace()
    {
        TempWorkspace ws;
        QRandomGenerator rng(5);
        const QByteArray data = randomBytes(rng, 1000);
        writeBytes(slotFileOnDisk(4), data);
        EncodeFile(QStringLiteral("DATA\\CROSSWORDS\\Crossword4.txt"));
        QCOMPARE(readBytes(slotFileOnDisk(4)), scrambled(data));
        DecodeFile(QStringLiteral("data\\crosswords\\crossword4.TXT"));
        QCOMPARE(readBytes(slotFileOnDisk(4)), data);
    }

    void emptyFileStaysEmpty()
    {
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(1), QByteArray());
        QVERIFY(TransformFile(QStringLiteral("DATA\\CROSSWORDS\\Crossword1.txt"),
                              QStringLiteral("DATA\\CROSSWORDS\\Crossword1.txt"), SlotFileKey, true));
        QCOMPARE(readBytes(slotFileOnDisk(1)), QByteArray());
    }

    void missingFileIsAnOpenError()
    {
        TempWorkspace ws;
        try {
            DecodeFile(QStringLiteral("DATA\\CROSSWORDS\\Crossword2.txt"));
            QFAIL("no error");
        } catch (const GrivloError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file \"%1")
                                                .arg(QDir::toNativeSeparators(ws.file(QStringLiteral("DATA"))))),
                     qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(slotFileOnDisk(2)));
    }

    void failedWritesLeaveTheOldFileWhole_data()
    {
        QTest::addColumn<bool>("failCreate");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full part-way") << false << QStringLiteral("Stream write error");
        QTest::newRow("cannot create") << true << QStringLiteral("Cannot create file");
    }
    void failedWritesLeaveTheOldFileWhole()
    {
        QFETCH(bool, failCreate);
        QFETCH(QString, message);
        TempWorkspace ws;
        const QByteArray stored = scrambled(fixture(QStringLiteral("slots/worked-example.txt")));
        writeBytes(slotFileOnDisk(3), stored);
        if (failCreate)
            SafeFile::testFaults().failCreate = true;
        else
            SafeFile::testFaults().failAfterBytes = 10;
        try {
            DecodeFile(QStringLiteral("DATA\\CROSSWORDS\\Crossword3.txt"));
            QFAIL("no error");
        } catch (const GrivloError& e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        QCOMPARE(readBytes(slotFileOnDisk(3)), stored);
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Crossword3.txt")});
    }
};

QTEST_GUILESS_MAIN(TestScrambler)
#include "test_scrambler.moc"
