/*
 * Tests the byte scrambler. Encoding and decoding undo each other for sizes from empty to several
 * kilobytes under several keys. The first output byte depends only on the key's third value, and a
 * change carries forward but never backward. Calls keep no state between them, and a capacity that
 * differs from the input writes nothing. The slot key still yields the stored fixture.
 */
#include "Scrambler.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The generator is seeded by the data row, so each row scrambles the same bytes on every run.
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
        // Besides the slot key and one random key, the two constant keys cover the lowest and
        // highest value of every field.
        for (const TScrambleKey key : {SlotFileKey, randomKey(rng), TScrambleKey{0, 0, 0}, TScrambleKey{0xFFFF, 0xFFFF, 0xFFFF}}) {
            const QByteArray scrambledData = encodeBytes(data, key);
            QCOMPARE(scrambledData.size(), data.size());
            QCOMPARE(decodeBytes(scrambledData, key), data);
            // Decoding first and then encoding shows the pair inverts both ways, so even bytes
            // that were never scrambled come back unchanged.
            QCOMPARE(encodeBytes(decodeBytes(data, key), key), data);
        }
    }

    void firstByteUsesOnlyTheStartValue()
    {
        const QByteArray data("\x5A" "rest of it");
        // The high byte of the third value, 0xB7, is XORed into 0x5A. The first two values differ
        // between the calls below, which shows they play no part.
        const quint8 expected = 0x5A ^ quint8(0xB7E4 >> 8);
        QCOMPARE(quint8(encodeBytes(data, {0x1111, 0x2222, 0xB7E4}).at(0)), expected);
        QCOMPARE(quint8(encodeBytes(data, {0x9999, 0x0001, 0xB7E4}).at(0)), expected);
        QCOMPARE(quint8(encodeBytes(data, SlotFileKey).at(0)), expected);
    }

    void aChangedByteChangesNothingBeforeIt()
    {
        QRandomGenerator rng(99);
        const QByteArray data = randomBytes(rng, 200);
        QByteArray changed = data;
        changed[120] = char(changed[120] ^ 0x40);
        const QByteArray a = encodeBytes(data, SlotFileKey);
        const QByteArray b = encodeBytes(changed, SlotFileKey);
        QCOMPARE(a.left(120), b.left(120));
        QVERIFY(a.at(120) != b.at(120));
        QVERIFY(a.mid(121) != b.mid(121)); // the running key carries the change on
    }

    void everyCallStartsAfresh()
    {
        const QByteArray data("same bytes");
        QCOMPARE(encodeBytes(data, SlotFileKey), encodeBytes(data, SlotFileKey));
    }

    void capacityMustMatch()
    {
        const QByteArray data("abc");
        // Capacities of 4 and 2 against 3 input bytes must both fail. The 'z' fill lets the final
        // check prove nothing was written.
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
        const QByteArray plain = fixture(QStringLiteral("slots/worked-example.txt"));
        const QByteArray stored = fixture(QStringLiteral("slots/worked-example.scrambled"));
        QCOMPARE(encodeBytes(plain, SlotFileKey), stored);
        // What the slot files are written and read with.
        QCOMPARE(scrambleSlotBytes(plain), stored);
        QCOMPARE(descrambleSlotBytes(stored), plain);
    }
};

QTEST_GUILESS_MAIN(TestScrambler)
#include "test_scrambler.moc"
