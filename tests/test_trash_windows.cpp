/*
 * Tests Trash::moveToTrash on Windows by counting the items in the Recycle Bin of the slot's disk
 * before and after the call. A file must vanish and add one item. A missing path or a folder must
 * make the call return false and leave the path and the count unchanged.
 */
#include "TestSupport.h"
#include "Trash.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <windows.h>
#include <shellapi.h>

namespace {

// Counts the items in the Recycle Bin of the drive root holding the path's folder, or returns -1
// when the shell query fails.
qint64 itemsInRecycleBin(const QString& path)
{
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof bin;
    const QString disk = QDir::toNativeSeparators(QFileInfo(path).absoluteDir().rootPath());
    if (FAILED(SHQueryRecycleBinW(reinterpret_cast<const wchar_t*>(disk.utf16()), &bin)))
        return -1;
    return bin.i64NumItems;
}

} // namespace

// A deleted slot goes to the Recycle Bin of its disk, where Explorer lists it
// and can put it back; nothing else is ever removed.
class TestTrashWindows : public QObject
{
    Q_OBJECT

private slots:
    void aFileGoesToTheRecycleBin()
    {
        TempWorkspace ws;
        const QString slot = ws.file(QStringLiteral("DATA/CROSSWORDS/Crossword1.txt"));
        writeBytes(slot, scrambled("Кроссворд"));
        const qint64 before = itemsInRecycleBin(slot);
        QVERIFY2(before >= 0, "the disk has a Recycle Bin");

        QVERIFY(Trash::moveToTrash(slot));

        QVERIFY(!QFileInfo::exists(slot));
        QCOMPARE(itemsInRecycleBin(slot), before + 1);
    }

    void whatIsNoFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("DATA/CROSSWORDS/Crossword7.txt");
        QTest::newRow("a folder") << QStringLiteral("DATA/CROSSWORDS");
    }
    void whatIsNoFileIsLeftAlone()
    {
        QFETCH(QString, name);
        TempWorkspace ws;
        const QString path = ws.file(name);
        const bool existed = QFileInfo::exists(path);
        const qint64 before = itemsInRecycleBin(path);

        QVERIFY(!Trash::moveToTrash(path));

        // For the folder case, existed is true, so the folder must still be there afterwards.
        QCOMPARE(QFileInfo::exists(path), existed);
        QCOMPARE(itemsInRecycleBin(path), before);
    }
};

QTEST_GUILESS_MAIN(TestTrashWindows)
#include "test_trash_windows.moc"
