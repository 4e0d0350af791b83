/*
 * Tests how numbered crossword slot files are written and read. formatSlot and formatCrossword
 * build the plain text, and storeSlot stores it scrambled. readSlot, readCrossword and
 * readSlotTitle read it back. Fixtures hold plain text, and scrambled() turns it into the stored
 * form. Every test that touches the disk runs in a fresh TempWorkspace whose DATA/CROSSWORDS
 * folder holds slot 5. readSlot hands what it parses to a LoadTarget; RecordingTarget turns each
 * call into one line, so a whole read compares as one string list. Failures arrive as GrivloError,
 * and most tests also check that the file and its folder are left as they were.
 */
#include "Crossword.h"
#include "FolderWatch.h"
#include "GrivloError.h"
#include "SlotFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {


// Stands in for the player: a cell list of countX x countY entries and a
// record of everything the reader handed over, as one line of text each.
class RecordingTarget : public SlotFile::LoadTarget
{
public:
    // One entry per call, in call order, for example "grid 3 2" then "cell 0"; reader() compares
    // the whole list against the expected events of its row.
    QStringList events;
    // Cell count of the last grid built, the bound that showCell checks each tag against.
    qint64 cells = 0;

    void buildGrid(qint32 countX, qint32 countY) override
    {
        // Zero or negative sizes give no cells, so every tag then fails. Multiplying in 64 bits
        // keeps a 100000 x 100000 grid from overflowing. For 3 x 2 the count is 6.
        cells = countX > 0 && countY > 0 ? qint64(countX) * countY : 0;
        events << QStringLiteral("grid %1 %2").arg(countX).arg(countY);
    }
    void showCell(qint32 tag) override
    {
        // Checked before the event is recorded, so a failing tag never appears in events. With 6
        // cells, tags 0 and 2 pass and tag 6 gives "List index out of bounds (6)". In a 0 x 2
        // grid, tag 0 already fails.
        checkListIndex(tag, cells);
        events << QStringLiteral("cell %1").arg(tag);
    }
    void wordLoaded(qsizetype index, const CW& word) override
    {
        QStringList tags;
        for (const XY& cell : word.Cells)
            tags << QString::number(cell.tag);
        // Texts go in untrimmed, so blanks at their edges show up around the slash, as in the
        // blanks-kept row.
        events << QStringLiteral("word %1 [%2] %3 / %4").arg(index).arg(tags.join(QLatin1Char(' ')), word.Word, word.Help);
    }
};

// Slot 5 in the program's own backslash form; the tests read and write the same file through
// slotFileOnDisk(5) under DATA/CROSSWORDS.
const QString SlotPath = QStringLiteral("DATA\\CROSSWORDS\\Crossword5.txt");

CW word(QList<qint32> tags, const QString& answer, const QString& clue, bool committed = true)
{
    CW w;
    for (qint32 t : tags)
        w.Cells.append(XY{t});
    // A committed word records its cell count in l. The word still being typed gets 0, like the
    // last entry of each writer list.
    w.l = committed ? qint32(w.Cells.size()) : 0;
    w.Word = answer;
    w.Help = clue;
    return w;
}

} // namespace

class TestSlotFile : public QObject
{
    Q_OBJECT

private slots:
    void writerGivesTheWorkedExample()
    {
        const WordList words{word({0, 2, 4}, QStringLiteral("КОТ"), QStringLiteral("Домашнее животное")),
                             word({1}, QString(), QString(), false)}; // the word in progress
        // The last argument is the number of words written. It is 1 here, so the trailing word in
        // progress is left out, as the byte count shows.
        const QByteArray text = SlotFile::formatSlot(QStringLiteral("Пример"), 3, 2, words, 1);
        QCOMPARE(text.size(), 52);
        QCOMPARE(text, fixture(QStringLiteral("slots/worked-example.txt")));
    }

    void writerKeepsEveryTextOnOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("line");
        // Each character the single-byte encoding lacks becomes one '?', the emoji included,
        // though it takes two UTF-16 units.
        QTest::newRow("outside the code page") << QStringLiteral("снег ☃ и 😀") << QByteArray("\xF1\xED\xE5\xE3 ? \xE8 ?");
        // Each CR and each LF becomes one blank, so CR LF leaves two blanks and the final CR
        // leaves a trailing one. No text can start a new line in the file.
        QTest::newRow("pasted line breaks") << QStringLiteral("одна\r\nдве\nтри\r") << QByteArray("\xEE\xE4\xED\xE0  \xE4\xE2\xE5 \xF2\xF0\xE8 ");
        // Ctrl-Z is written as '?' as well; the reader rows show that a Ctrl-Z met in a clue cuts
        // the clue there.
        QTest::newRow("ctrl-z") << QStringLiteral("a\x1A" "b") << QByteArray("a?b");
        QTest::newRow("blanks kept") << QStringLiteral("  x  ") << QByteArray("  x  ");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void writerKeepsEveryTextOnOneLine()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, line);
        // The same text serves as title, answer and clue, so the one expected line appears three
        // times in the output.
        const WordList words{word({0}, text, text), word({}, {}, {}, false)};
        // Layout after the title and sizes: word count, then for each word its cell count, one tag
        // per line, the answer and the clue. Here that is 1 word with 1 cell, tag 0.
        const QByteArray expected = line + "\r\n1 1\r\n1\r\n1\r\n0\r\n" + line + "\r\n" + line + "\r\n";
        QCOMPARE(SlotFile::formatSlot(text, 1, 1, words, 1), expected);
    }

    void writerWritesEmptyWordsAndNoWords()
    {
        // A count of 0 writes no words at all, and an empty title gives an empty first line.
        QCOMPARE(SlotFile::formatSlot(QString(), 14, 10, {word({}, {}, {}, false)}, 0), QByteArray("\r\n14 10\r\n0\r\n"));
        const WordList words{word({}, QStringLiteral("Слово"), QStringLiteral("Подсказка")), word({}, {}, {}, false)};
        // Sizes go out as given, even negative ones. A committed word with no cells writes cell
        // count 0 and no tag lines before its two texts.
        QCOMPARE(SlotFile::formatSlot(QStringLiteral("T"), -3, 0, words, 1),
                 QByteArray("T\r\n-3 0\r\n1\r\n0\r\n\xD1\xEB\xEE\xE2\xEE\r\n\xCF\xEE\xE4\xF1\xEA\xE0\xE7\xEA\xE0\r\n"));
    }

    void storedSlotIsScrambled()
    {
        TempWorkspace ws;
        // storeSlot takes the program's path and the plain text, and writes the scrambled form, so
        // the disk bytes match the scrambled fixture and not the plain one.
        SlotFile::storeSlot(SlotPath, fixture(QStringLiteral("slots/worked-example.txt")));
        QCOMPARE(readBytes(slotFileOnDisk(5)), fixture(QStringLiteral("slots/worked-example.scrambled")));
    }

    // A save that fails leaves the old crossword whole and nothing beside it.
    void failedStoreKeepsTheOldSlot_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("the disk fills up during the save")
            << "disk-full" << "Не удалось записать файл «%F»: на диске нет места";
        QTest::newRow("the file cannot be created")
            << "uncreatable" << "Не удалось создать файл «%F»: нет прав доступа";
    }
    void failedStoreKeepsTheOldSlot()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TempWorkspace ws;
        const QByteArray old = fixture(QStringLiteral("slots/worked-example.scrambled"));
        writeBytes(slotFileOnDisk(5), old);
        // storeSlot also accepts a prepared QSaveFile. These test-support subclasses make the
        // fault happen inside the save itself: the disk-full row fails while writing, the other
        // row fails on creating the file.
        std::unique_ptr<QSaveFile> failing;
        if (fault == QLatin1String("disk-full"))
            failing = std::make_unique<FullDiskFile>(slotFileOnDisk(5), 5);
        else
            failing = std::make_unique<UncreatableFile>(slotFileOnDisk(5));
        QString raised;
        try {
            SlotFile::storeSlot(*failing, QByteArray("other\r\n1 1\r\n0\r\n"));
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        // The expected message names the file as messagePath renders it, put in place of %F.
        QCOMPARE(raised, message.replace(QStringLiteral("%F"), messagePath(slotFileOnDisk(5))));
        QCOMPARE(readBytes(slotFileOnDisk(5)), old);
        // Listing hidden files too catches any temporary file the aborted save might have left.
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Crossword5.txt")});
    }

#ifdef Q_OS_WIN
    // Another program (an editor, an antivirus) holds the slot file open and
    // shares it with no one: the save says so and leaves the old crossword
    // whole, and the next save, once the file is let go, goes through.
    void aSlotHeldOpenElsewhereIsKept()
    {
        TempWorkspace ws;
        const QByteArray old = fixture(QStringLiteral("slots/worked-example.scrambled"));
        writeBytes(slotFileOnDisk(5), old);
        const std::wstring path = messagePath(slotFileOnDisk(5)).toStdWString();
        // Share mode 0 denies every other open of the file, reads included, until this handle is
        // closed.
        HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        // Closes the handle if a check fails and leaves the test early, so the workspace can still
        // remove the file.
        auto letGo = qScopeGuard([&] { CloseHandle(held); });
        QString raised;
        try {
            SlotFile::storeSlot(SlotPath, QByteArray("other\r\n1 1\r\n0\r\n"));
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        // Only the start and the end of the message are fixed; the wording between them is not
        // checked.
        QVERIFY2(raised.startsWith(QStringLiteral("Не удалось ")), qPrintable(raised));
        QVERIFY2(raised.endsWith(QStringLiteral("«%1»: файл занят другой программой").arg(messagePath(slotFileOnDisk(5)))),
                 qPrintable(raised));
        // Released by hand here, because the reads and the second save below need the file free.
        letGo.dismiss();
        CloseHandle(held);
        QCOMPARE(readBytes(slotFileOnDisk(5)), old);
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Crossword5.txt")});
        // Same path and same bytes as the failed save; with the handle gone this save must succeed
        // and replace the old content.
        SlotFile::storeSlot(SlotPath, QByteArray("other\r\n1 1\r\n0\r\n"));
        QVERIFY(readBytes(slotFileOnDisk(5)) != old);
    }
#endif

    void creatableChecks_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("message");
        // An empty message means the check must return without throwing.
        QTest::newRow("folder exists") << "" << QString();
        QTest::newRow("no CROSSWORDS folder")
            << "no-folder" << QStringLiteral("Не удалось создать файл «%F»: нет папки «%D»");
        QTest::newRow("a folder where the file belongs")
            << "folder-as-file" << QStringLiteral("Не удалось создать файл «%F»: это папка, а не файл");
    }
    void creatableChecks()
    {
        QFETCH(QString, inTheWay);
        QFETCH(QString, message);
        TempWorkspace ws;
        if (inTheWay == QLatin1String("no-folder"))
            QVERIFY(QDir(QStringLiteral("DATA/CROSSWORDS")).removeRecursively());
        if (inTheWay == QLatin1String("folder-as-file"))
            QVERIFY(QDir().mkpath(slotFileOnDisk(5)));
        QString error;
        try {
            SlotFile::checkSlotCreatable(SlotPath);
        } catch (const GrivloError& e) {
            error = e.message();
        }
        QCOMPARE(error, message.replace(QStringLiteral("%F"), messagePath(slotFileOnDisk(5)))
                            .replace(QStringLiteral("%D"), messagePath(QStringLiteral("DATA/CROSSWORDS"))));
        // The check only inspects the path: afterwards something exists there only where the test
        // itself put a folder.
        QCOMPARE(QFileInfo::exists(slotFileOnDisk(5)), inTheWay == QLatin1String("folder-as-file")); // nothing created
    }

    void reader_data()
    {
        QTest::addColumn<QString>("fixtureName");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("error");

        const QString kot = QStringLiteral("word 0 [0 2 4] КОТ / Домашнее животное");
        const QStringList worked{QStringLiteral("grid 3 2"), QStringLiteral("cell 0"), QStringLiteral("cell 2"),
                                 QStringLiteral("cell 4"), kot};
        QTest::newRow("worked example") << "worked-example.txt" << worked << QString();
        // These four fixtures vary the worked example and must give the same events. LF line ends,
        // two blanks between the sizes, a trailing word on the sizes line and hexadecimal numbers
        // are all accepted.
        QTest::newRow("LF line ends") << "lf-line-ends.txt" << worked << QString();
        QTest::newRow("two blanks between the sizes") << "two-blanks.txt" << worked << QString();
        QTest::newRow("a word after the sizes") << "trailing-word.txt" << worked << QString();
        QTest::newRow("hexadecimal numbers") << "hexadecimal.txt" << worked << QString();
        QTest::newRow("ctrl-z in the clue")
            << "ctrl-z.txt"
            << QStringList{QStringLiteral("grid 3 2"), QStringLiteral("cell 0"), QStringLiteral("cell 2"),
                           QStringLiteral("cell 4"), QStringLiteral("word 0 [0 2 4] КОТ / Домашнее")}
            << QString();
        // A file that ends early is no error; the reader stops with what it has so far.
        QTest::newRow("cut short after the sizes") << "cut-after-sizes.txt" << QStringList{QStringLiteral("grid 3 2")}
                                                   << QString();
        // Cut inside the words: the first word gets tags 4 and 0 and empty texts, and a second
        // word still arrives with no cells. The cells of each word reach showCell before the word
        // itself.
        QTest::newRow("cut short inside a word")
            << "cut-in-word.txt"
            << QStringList{QStringLiteral("grid 3 2"), QStringLiteral("cell 4"), QStringLiteral("cell 0"),
                           QStringLiteral("word 0 [4 0]  / "), QStringLiteral("word 1 []  / ")}
            << QString();
        // Even an empty file calls buildGrid, with 0 x 0.
        QTest::newRow("zero-length file") << "empty.txt" << QStringList{QStringLiteral("grid 0 0")} << QString();
        QTest::newRow("no words") << "empty-crossword.txt" << QStringList{QStringLiteral("grid 3 2")} << QString();
        QTest::newRow("blanks around texts")
            << "blanks-kept.txt"
            << QStringList{QStringLiteral("grid 3 2"), QStringLiteral("cell 0"),
                           QStringLiteral("word 0 [0]   К  /   подсказка  ")}
            << QString();
        // Number errors carry these fixed English messages, and they strike after the grid has
        // been built.
        QTest::newRow("a word where a number belongs")
            << "not-a-number.txt" << QStringList{QStringLiteral("grid 3 2")} << QStringLiteral("Invalid numeric input");
        QTest::newRow("number past 32 bits")
            << "number-past-int32.txt" << QStringList{QStringLiteral("grid 3 2")} << QStringLiteral("Invalid numeric input");
        QTest::newRow("negative word count")
            << "negative-word-count.txt" << QStringList{QStringLiteral("grid 3 2")} << QStringLiteral("Range check error");
        QTest::newRow("negative cell count")
            << "negative-cell-count.txt" << QStringList{QStringLiteral("grid 3 2")} << QStringLiteral("Range check error");
        QTest::newRow("cell 6 in a 3 x 2 grid")
            << "cell-past-grid.txt"
            << QStringList{QStringLiteral("grid 3 2"), QStringLiteral("cell 0"), QStringLiteral("cell 2")}
            << QStringLiteral("List index out of bounds (6)");
        // The 0 x 2 grid has no cells, so RecordingTarget rejects tag 0.
        QTest::newRow("cell of a grid without cells")
            << "no-cells-grid.txt" << QStringList{QStringLiteral("grid 0 2")}
            << QStringLiteral("List index out of bounds (0)");
        // The grid bound is checked before buildGrid is called, so this row has no events. The
        // word and cell bounds strike only after "grid 3 2".
        QTest::newRow("grid past the bound")
            << "grid-past-bound.txt" << QStringList{}
            << QStringLiteral("Размер сетки 100000 × 100000 больше допустимого: не более 200 клеток по каждой оси");
        QTest::newRow("words past the bound")
            << "words-past-bound.txt" << QStringList{QStringLiteral("grid 3 2")}
            << QStringLiteral("Слишком много слов в кроссворде: 2000000000 (не более 20000)");
        QTest::newRow("cells past the bound")
            << "cells-past-bound.txt" << QStringList{QStringLiteral("grid 3 2")}
            << QStringLiteral("Слишком много клеток в словах кроссворда: не более 40000 в слове и 400000 во всех");
    }
    void reader()
    {
        QFETCH(QString, fixtureName);
        QFETCH(QStringList, events);
        QFETCH(QString, error);
        TempWorkspace ws;
        // Fixtures are plain text; scrambled() gives the form that storeSlot writes and that the
        // reader expects on disk.
        const QByteArray stored = scrambled(fixture(QStringLiteral("slots/") + fixtureName));
        writeBytes(slotFileOnDisk(5), stored);

        RecordingTarget target;
        // The sizes start at -1 and the list holds a stale word, so the test can see the reader
        // overwrite both.
        qint32 countX = -1;
        qint32 countY = -1;
        WordList words{word({9}, QStringLiteral("old"), QStringLiteral("old"))};
        QString raised;
        try {
            SlotFile::readSlot(SlotPath, countX, countY, words, target);
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(target.events, events);
        // Read or not, the file is left scrambled and byte for byte as it was.
        QCOMPARE(readBytes(slotFileOnDisk(5)), stored);
        // No temporary or backup file may appear beside the slot.
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Crossword5.txt")});
        if (error.isEmpty()) {
            // The stale "old" word is gone: the list holds exactly the words the target was told
            // about.
            QCOMPARE(words.size(), events.filter(QStringLiteral("word ")).size());
            for (const CW& w : words)
                QCOMPARE(w.l, 0); // the player goes by the length of Cells
        }
    }

    void readerSizesAndWordsSurviveAFailure()
    {
        TempWorkspace ws;
        // This fixture fails on tag 6 of the first word, after the sizes and two good tags.
        writeBytes(slotFileOnDisk(5), scrambled(fixture(QStringLiteral("slots/cell-past-grid.txt"))));
        RecordingTarget target;
        qint32 countX = 0, countY = 0;
        WordList words;
        // After the throw, the out-parameters keep what was parsed: sizes 3 x 2, and the first
        // word with all three tags, the failing 6 included.
        QVERIFY_THROWS_EXCEPTION(GrivloError, SlotFile::readSlot(SlotPath, countX, countY, words, target));
        QCOMPARE(countX, 3);
        QCOMPARE(countY, 2);
        QCOMPARE(words.size(), 1);
        QCOMPARE(words[0].Cells.size(), 3);
        QCOMPARE(words[0].Cells[2].tag, 6);
    }

    void wholeCrosswordRoundTrips()
    {
        TempWorkspace ws;
        Crossword made;
        made.title = QStringLiteral("Кот и ты");
        made.countX = 3;
        made.countY = 2;
        // Two words share cell 2; one is bent; the last has a single cell.
        made.words = {word({0, 2, 4}, QStringLiteral("КОТ"), QStringLiteral("Домашнее животное")),
                      word({1, 2, 5}, QStringLiteral("ТОЫ"), QStringLiteral("Изогнутое")),
                      word({3}, QStringLiteral("Я"), QStringLiteral("Одна буква"))};
        for (CW& w : made.words)
            w.l = 0; // the reader counts the cells itself
        // formatCrossword writes all three words even though every l is 0, so it does not rely on
        // l to pick them.
        SlotFile::storeSlot(SlotPath, SlotFile::formatCrossword(made));
        const QByteArray stored = readBytes(slotFileOnDisk(5));
        const Crossword read = SlotFile::readCrossword(SlotPath);
        QCOMPARE(read.title, made.title);
        QCOMPARE(read.countX, 3);
        QCOMPARE(read.countY, 2);
        QCOMPARE(read.words.size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(read.words[i].Word, made.words[i].Word);
            QCOMPARE(read.words[i].Help, made.words[i].Help);
            // readCrossword sets l to the cell count (3, 3 and 1 here), whereas the reader rows
            // show readSlot leaving it at 0.
            QCOMPARE(read.words[i].l, qint32(made.words[i].Cells.size()));
            QCOMPARE(read.words[i].Cells.size(), made.words[i].Cells.size());
            for (qsizetype j = 0; j < read.words[i].Cells.size(); ++j)
                QCOMPARE(read.words[i].Cells[j].tag, made.words[i].Cells[j].tag);
        }
        QCOMPARE(readBytes(slotFileOnDisk(5)), stored); // only read
        // The six distinct cells 0 to 5 each get one letter. Cell 2 is the second letter of both
        // КОТ and ТОЫ, an О either way, and cell 5 is the Ы that ends ТОЫ.
        const QHash<qint32, QChar> letters = read.cellLetters();
        QCOMPARE(letters.size(), 6);
        QCOMPARE(letters.value(2), QChar(u'О'));
        QCOMPARE(letters.value(5), QChar(u'Ы'));
    }

    void wholeCrosswordIsNeverHalfRead()
    {
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(5), scrambled(fixture(QStringLiteral("slots/cell-past-grid.txt"))));
        QString raised;
        try {
            SlotFile::readCrossword(SlotPath);
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        // The same message readSlot gives for this fixture; no partial Crossword comes back.
        QCOMPARE(raised, QStringLiteral("List index out of bounds (6)"));
    }

    void readerOfAMissingFile()
    {
        TempWorkspace ws;
        RecordingTarget target;
        qint32 countX = 0, countY = 0;
        WordList words;
        QString raised;
        try {
            SlotFile::readSlot(SlotPath, countX, countY, words, target);
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        // The message carries the absolute path with native separators, so it starts with the
        // workspace's DATA folder, and it ends with the system's reason.
        QVERIFY2(raised.startsWith(QStringLiteral("Не удалось открыть файл «%1")
                                       .arg(QDir::toNativeSeparators(ws.file(QStringLiteral("DATA"))))),
                 qPrintable(raised));
        QVERIFY2(raised.endsWith(QStringLiteral(": нет такого файла или папки")), qPrintable(raised));
        QVERIFY(target.events.isEmpty());
        // Reading a missing slot does not create it.
        QVERIFY(!QFile::exists(slotFileOnDisk(5)));
    }

    void titleReader_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("title");
        QTest::newRow("worked example") << fixture(QStringLiteral("slots/worked-example.txt")) << QStringLiteral("Пример");
        // The title is the first line; an empty first line or an empty file both give an empty
        // title.
        QTest::newRow("empty title") << QByteArray("\r\n3 2\r\n0\r\n") << QString();
        QTest::newRow("zero-length file") << QByteArray() << QString();
        // With no line end, every byte of the file belongs to the title.
        QTest::newRow("no line end") << QByteArray("\xCF\xF0\xE8") << QStringLiteral("При");
    }
    void titleReader()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QString, title);
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(5), scrambled(plain));
        QCOMPARE(SlotFile::readSlotTitle(SlotPath), title);
        // Reading the title leaves the scrambled file unchanged.
        QCOMPARE(readBytes(slotFileOnDisk(5)), scrambled(plain));
    }

    // Reading a slot, whatever it meets, never opens the file for writing,
    // creates nothing beside it and renames nothing over it: two programs
    // reading one folder cannot get in each other's way, and a read-only
    // folder reads like any other.
    void readersNeverWrite_data()
    {
        QTest::addColumn<bool>("titleOnly");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("failRead");
        QTest::addColumn<QString>("error");
        const QByteArray example = scrambled(fixture(QStringLiteral("slots/worked-example.txt")));
        const QByteArray damaged = scrambled(fixture(QStringLiteral("slots/cell-past-grid.txt")));
        // readSlotTitle must also read this unscrambled copy without an error; the title it
        // returns is not checked.
        const QByteArray plain = fixture(QStringLiteral("slots/worked-example.txt")); // stored unscrambled
        const QString readError
            = QStringLiteral("Не удалось прочитать файл «%F»: ошибка ввода-вывода: диск неисправен или отключён");
        QTest::newRow("title") << true << example << false << QString();
        QTest::newRow("title of a plain file") << true << plain << false << QString();
        // Title reads and whole reads share one read-error message.
        QTest::newRow("title, read error") << true << example << true << readError;
        QTest::newRow("crossword") << false << example << false << QString();
        QTest::newRow("damaged crossword") << false << damaged << false << QStringLiteral("List index out of bounds (6)");
        QTest::newRow("crossword, read error") << false << example << true << readError;
    }
    void readersNeverWrite()
    {
        QFETCH(bool, titleOnly);
        QFETCH(QByteArray, stored);
        QFETCH(bool, failRead);
        QFETCH(QString, error);
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(5), stored);
        // Records every change in the folder from here on; the checks at the end expect none.
        FolderWatch watch(QStringLiteral("DATA/CROSSWORDS"));
        // Wraps the same path so that reads through it fail, for the read-error rows.
        UnreadableFile unreadable(slotFileOnDisk(5));
        bool reached = false;
        QString raised;
        try {
            RecordingTarget target;
            qint32 countX = 0, countY = 0;
            WordList words;
            // The two read-error rows pass the UnreadableFile instead of the path.
            if (titleOnly && failRead)
                SlotFile::readSlotTitle(unreadable);
            else if (titleOnly)
                SlotFile::readSlotTitle(SlotPath);
            else if (failRead)
                SlotFile::readSlot(unreadable, countX, countY, words, target);
            else
                SlotFile::readSlot(SlotPath, countX, countY, words, target);
            reached = true;
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        QCOMPARE(raised, error.replace(QStringLiteral("%F"), messagePath(slotFileOnDisk(5))));
        // reached is set only when nothing was thrown, so it must be true exactly when the row
        // expects no error.
        QCOMPARE(reached, error.isEmpty());
        QCOMPARE(watch.changes(), QStringList());
        QCOMPARE(readBytes(slotFileOnDisk(5)), stored);
    }
};

// A main without a GUI application: nothing in these tests needs widgets.
QTEST_GUILESS_MAIN(TestSlotFile)
#include "test_slotfile.moc"
