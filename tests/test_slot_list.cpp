// Which slots are full, without a window: what a look at the slot files
// makes of each slot, and what the menu's rows are told. Linked against the
// Core library alone.
#include "SlotList.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

using Title = std::optional<QString>; // nothing for an empty slot

// "none": no file; "title:T": a file whose title reads T; "unread:W": a file
// whose title could not be read, because of W.
SlotList::Found found(const QString& what)
{
    SlotList::Found f;
    if (what == QLatin1String("none"))
        return f;
    f.exists = true;
    if (what.startsWith(QLatin1String("title:")))
        f.title = what.mid(6);
    else
        f.unreadBecause = what.mid(7);
    return f;
}

Title titleOf(const SlotList& list, int slot)
{
    return list.isFull(slot) ? Title(list.title(slot)) : std::nullopt;
}

QList<int> changedSlots(const QSignalSpy& spy)
{
    QList<int> slotsTold;
    for (const QList<QVariant>& call : spy)
        slotsTold << call.at(0).toInt();
    return slotsTold;
}

} // namespace

class TestSlotList : public QObject
{
    Q_OBJECT

private slots:
    void aNewListHasTenEmptySlots()
    {
        SlotList list;
        for (int slot = 1; slot <= SlotList::Count; ++slot) {
            QVERIFY(!list.isFull(slot));
            QCOMPARE(list.title(slot), QString());
            QCOMPARE(list.opens(slot), SlotList::Opens::Maker);
        }
    }

    // One slot, 3, as it was and as a look at its file finds it.
    void refreshOneSlot_data()
    {
        QTest::addColumn<Title>("before");
        QTest::addColumn<QString>("look");
        QTest::addColumn<Title>("after");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("report");
        const Title empty;
        QTest::newRow("empty, no file") << empty << "none" << empty << false << "";
        QTest::newRow("empty, a file") << empty << "title:Звери" << Title("Звери") << true << "";
        QTest::newRow("empty, a file with an empty title") << empty << "title:" << Title("") << true << "";
        QTest::newRow("full, the same title") << Title("Звери") << "title:Звери" << Title("Звери") << false << "";
        QTest::newRow("full, another title") << Title("Звери") << "title:Птицы" << Title("Птицы") << true << "";
        QTest::newRow("full, the file gone") << Title("Звери") << "none" << empty << true << "";
        // A file whose title cannot be read still holds a crossword: the
        // slot must open the player, never the maker over it.
        QTest::newRow("empty, an unreadable file")
            << empty << "unread:Нет доступа." << Title("") << true << "Слот 3: Нет доступа.";
        QTest::newRow("full, now unreadable")
            << Title("Звери") << "unread:Нет доступа." << Title("") << true << "Слот 3: Нет доступа.";
        QTest::newRow("unreadable again")
            << Title("") << "unread:Нет доступа." << Title("") << false << "Слот 3: Нет доступа.";
    }
    void refreshOneSlot()
    {
        QFETCH(Title, before);
        QFETCH(QString, look);
        QFETCH(Title, after);
        QFETCH(bool, told);
        QFETCH(QString, report);
        SlotList list;
        if (before)
            list.setFull(3, *before);
        QSignalSpy changed(&list, &SlotList::slotChanged);
        SlotList::Look seen;
        seen[2] = found(look);
        QCOMPARE(list.refresh(seen), report);
        QCOMPARE(titleOf(list, 3), after);
        QCOMPARE(list.opens(3), after ? SlotList::Opens::Player : SlotList::Opens::Maker);
        QCOMPARE(changedSlots(changed), told ? QList<int>{3} : QList<int>{});
    }

    // Every slot is read, also after one that cannot be; what could not be
    // read is told in one report, slot by slot.
    void refreshReadsAllTen()
    {
        SlotList list;
        list.setFull(9, QStringLiteral("Старый"));
        QSignalSpy changed(&list, &SlotList::slotChanged);
        SlotList::Look look;
        look[1] = found(QStringLiteral("unread:Файл занят."));
        look[4] = found(QStringLiteral("title:Пять"));
        look[6] = found(QStringLiteral("unread:Нет доступа."));
        look[9] = found(QStringLiteral("title:Десять"));
        QCOMPARE(list.refresh(look), QStringLiteral("Слот 2: Файл занят.\nСлот 7: Нет доступа."));
        QCOMPARE(changedSlots(changed), (QList<int>{2, 5, 7, 9, 10}));
        QList<Title> titles;
        for (int slot = 1; slot <= SlotList::Count; ++slot)
            titles << titleOf(list, slot);
        const Title empty;
        QCOMPARE(titles, (QList<Title>{empty, Title(""), empty, empty, Title("Пять"), empty, Title(""), empty, empty,
                                       Title("Десять")}));
    }

    void changesAreToldOnce()
    {
        SlotList list;
        QSignalSpy changed(&list, &SlotList::slotChanged);
        list.setFull(4, QStringLiteral("Звери"));
        list.setFull(4, QStringLiteral("Звери"));
        list.setEmpty(4);
        list.setEmpty(4);
        list.setEmpty(5);
        list.setFull(6, QString());
        list.setFull(6, QStringLiteral(""));
        QCOMPARE(changedSlots(changed), (QList<int>{4, 4, 6}));
        QVERIFY(list.isFull(6));
        QCOMPARE(list.opens(6), SlotList::Opens::Player);
    }

    void numbersOfNoSlotChangeNothing_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("0") << 0;
        QTest::newRow("11") << 11;
        QTest::newRow("-1") << -1;
    }
    void numbersOfNoSlotChangeNothing()
    {
        QFETCH(int, slot);
        SlotList list;
        QSignalSpy changed(&list, &SlotList::slotChanged);
        list.setFull(slot, QStringLiteral("Звери"));
        QVERIFY(!list.isFull(slot));
        QCOMPARE(list.title(slot), QString());
        QCOMPARE(list.opens(slot), SlotList::Opens::Maker);
        QCOMPARE(changed.count(), 0);
        for (int other = 1; other <= SlotList::Count; ++other)
            QVERIFY(!list.isFull(other));
    }
};

QTEST_GUILESS_MAIN(TestSlotList)
#include "test_slot_list.moc"
