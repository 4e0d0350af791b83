// «Подбор слова» beside the maker, on the offscreen platform: the pattern
// taken from the grid, the list following the pattern, a word written into
// the grid in stage 1 (and refused where it clashes), nothing written in
// stage 2, and the keys of its window kept out of the maker's grid.
#include "CrosswordMakerUnit.h"
#include "MakerTestSupport.h"
#include "SpokenMessage.h"
#include "Startup.h"
#include "TestSupportUi.h"
#include "WordFinder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace CrosswordMakerUnit;

namespace {

// A hunspell-style .dic: the stem count on the first line, then one stem with its flags per line,
// so with eight stems the text starts "8\n". The tests below expect the words КОТ, КИТ, КАТ, ТОК,
// ЁЛКА, ТИК and СКАТ from it, and none of their expected lists holds ЧИТАТЬ.
QByteArray fixtureDictionary()
{
    const QStringList stems = {"кот/K", "кит/K", "кат/J", "ток/K", "ёлка/I", "тик/K", "скат/K", "читать/L"};
    return (QString::number(stems.size()) + "\n" + stems.join("\n") + "\n").toUtf8();
}

} // namespace

class TestWordFinder : public MakerTest
{
    Q_OBJECT

    QTemporaryDir elsewhere; // the dictionary and the cache, outside the data folder

    // A maker on a grid of 4 columns and 3 rows, shown.
    void openMaker()
    {
        // Answers the two InputBox prompts the maker shows on opening with 4 and then 3, the
        // columns and rows of the grid, which then holds 4 × 3 = 12 cells; the wait on CompList
        // checks that count.
        ModalAnswerer prompts(QStringLiteral("InputBox"),
                              {ModalAnswerer::inputBox(QStringLiteral("4")), ModalAnswerer::inputBox(QStringLiteral("3"))});
        form = std::make_unique<TForm2>();
        form->FileToOpen = SlotPath;
        form->show();
        QTRY_COMPARE(prompts.answered(), 2);
        QTRY_COMPARE(form->CompList.count(), 12);
        // The maker is made the active window before any test presses Ctrl+F in its grid.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Ctrl+F in the maker, with cell `number` focused.
    WordFinder* findFrom(int number)
    {
        // Ctrl+F takes its run from the focused cell, so the cell is focused first, and the key
        // goes to the grid's editor rather than to the form.
        cell(number)->focusByProgram();
        QTest::keyClick(form->grid->editor(), Qt::Key_F, Qt::ControlModifier);
        WordFinder* finder = form->wordFinder;
        // Gives nullptr when the finder was not made or is hidden, or when it has not become the
        // active window within about one second (100 waits of 10 ms).
        if (!finder || !finder->isVisible())
            return nullptr;
        // Activation is shared with the maker, so qWaitForWindowActive
        // would not wait for the finder's own.
        for (int i = 0; i < 100 && QApplication::activeWindow() != finder; ++i)
            QTest::qWait(10);
        return QApplication::activeWindow() == finder ? finder : nullptr;
    }

    // Row r of the grid, "_" for an empty cell.
    QString row(int r)
    {
        // Cells are numbered down each column, so cell c*3+r is column c, row r of this 3-row
        // grid: row(2) reads cells 2, 5, 8 and 11. Letters come back as stored, so a letter that
        // was in the grid before a word was written keeps its case, as in "ТоК_".
        QString out;
        for (int c = 0; c < 4; ++c) {
            const QString text = form->letters.letter(c * 3 + r);
            out += text.isEmpty() ? QStringLiteral("_") : text;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // Before any maker opens, the dictionary and the XDG cache are pointed into the temporary
        // folder, so every test in this case finds its words in the fixture dictionary.
        Startup::prepare(*qApp);
        writeBytes(elsewhere.filePath("ru_RU.dic"), fixtureDictionary());
        qputenv("GRIVLO_DICTIONARY", elsewhere.filePath("ru_RU.dic").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", elsewhere.filePath("cache").toLocal8Bit());
    }

    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void opensBesideTheMakerWithThePatternOfTheRun()
    {
        openMaker();
        // Cells 4 and 10 are row 2 of columns 2 and 4. From cell 7 the run across is cells 1, 4, 7
        // and 10, giving "?К?Т", which only СКАТ fits among the fixture words.
        form->letters.setLetter(4, QStringLiteral("к")); // column 2, row 2
        form->letters.setLetter(10, QStringLiteral("т")); // column 4, row 2
        WordFinder* finder = findFrom(7);
        QVERIFY(finder);
        QCOMPARE(finder->windowTitle(), QStringLiteral("Подбор слова"));
        QVERIFY(!finder->isModal());
        QVERIFY(!QApplication::activeModalWidget()); // the maker stays usable
        QCOMPARE(finder->patternBox->text(), QStringLiteral("?К?Т"));
        QVERIFY(finder->patternBox->hasFocus());
        QCOMPARE(finder->words(), QStringList({"СКАТ"}));
        QCOMPARE(finder->countLabel->text(), QStringLiteral("Найдено: 1"));
        QCOMPARE(finder->wordList->accessibleDescription(), QStringLiteral("Найдено: 1"));
        // The spoken count is polled until it arrives, where the label and description are
        // compared at once.
        QTRY_COMPARE(SpokenMessage::last(finder), QStringLiteral("Найдено: 1"));

        // Down the column through the same cell.
        finder->downButton->setChecked(true);
        QCOMPARE(finder->patternBox->text(), QStringLiteral("???"));
        QCOMPARE(finder->words(), QStringList({"КАТ", "КИТ", "КОТ", "ТИК", "ТОК"}));
    }

    void theListFollowsThePattern_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("count");
        // Each row types over the pattern Ctrl+F filled in. "е*" finds ЁЛКА because Е in a pattern
        // also matches Ё, and "к1т" shows a message instead of a count, which is compared by its
        // start.
        QTest::newRow("letters and ?") << "к?т" << QStringList{"КАТ", "КИТ", "КОТ"} << "Найдено: 3";
        QTest::newRow("star") << "*к" << QStringList{"ТИК", "ТОК"} << "Найдено: 2";
        QTest::newRow("Е finds Ё") << "е*" << QStringList{"ЁЛКА"} << "Найдено: 1";
        QTest::newRow("none") << "кот?" << QStringList{} << "Найдено: 0";
        QTest::newRow("a digit") << "к1т" << QStringList{} << "В образце «к1т» есть цифра «1»";
    }
    void theListFollowsThePattern()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        QFETCH(QString, count);
        openMaker();
        // selectAll and then typing replaces whatever pattern the empty cell 0 produced.
        WordFinder* finder = findFrom(0);
        finder->patternBox->selectAll();
        typeText(finder->patternBox, typed);
        QCOMPARE(finder->words(), words);
        QVERIFY2(finder->countLabel->text().startsWith(count), qPrintable(finder->countLabel->text()));
    }

    void enterWritesTheWordFromTheStartOfTheRun()
    {
        openMaker();
        form->letters.setLetter(5, QStringLiteral("о")); // column 2, row 3
        WordFinder* finder = findFrom(2);
        QCOMPARE(finder->patternBox->text(), QStringLiteral("?О??"));
        finder->patternBox->selectAll();
        typeText(finder->patternBox, QStringLiteral("?о?"));
        QCOMPARE(finder->words(), QStringList({"КОТ", "ТОК"}));
        // Enter goes to the words, Down to the second, Enter writes it.
        QTest::keyClick(finder->patternBox, Qt::Key_Return);
        QVERIFY(finder->wordList->hasFocus());
        QTest::keyClick(finder->wordList, Qt::Key_Down);
        QTest::keyClick(finder->wordList, Qt::Key_Return);
        QCOMPARE(reports, QStringList());
        QCOMPARE(row(2), QStringLiteral("ТоК_"));
        QCOMPARE(SpokenMessage::last(finder), QStringLiteral("Слово ТОК вписано"));
        QCOMPARE(finder->patternBox->text(), QStringLiteral("ТОК?"));
        // The row above is untouched, because writing goes only along the run.
        QCOMPARE(row(1), QStringLiteral("____"));
    }

    void aClashingWordIsRefusedNamingTheCell()
    {
        openMaker();
        // Cell 8 is column 3, row 3. КАТ, the first word for "к?т", has Т there, so writing it is
        // refused with a report naming that cell, and the grid keeps its "ш".
        form->letters.setLetter(8, QStringLiteral("ш")); // column 3, row 3
        WordFinder* finder = findFrom(2);
        finder->patternBox->selectAll();
        typeText(finder->patternBox, QStringLiteral("к?т"));
        QTest::keyClick(finder->patternBox, Qt::Key_Return);
        QTest::keyClick(finder->wordList, Qt::Key_Return);
        QCOMPARE(reports,
                 QStringList({"Слово КАТ не вписано: в клетке (столбец 3, ряд 3) стоит «ш», а у слова там «Т»."}));
        QCOMPARE(row(2), QStringLiteral("__ш_"));

        // A double click writes as Enter does.
        reports.clear();
        // With cell 8 empty again, the second word, КИТ, fits. Its row is made current and clicked
        // before the double click.
        form->letters.setLetter(8, QString());
        const QModelIndex second = finder->wordList->model()->index(1, 0);
        finder->wordList->setCurrentIndex(second);
        const QPoint at = finder->wordList->visualRect(second).center();
        QTest::mouseClick(finder->wordList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(finder->wordList->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(reports, QStringList());
        QCOMPARE(row(2), QStringLiteral("КИТ_"));
    }

    void inStageTwoTheListOnlyInforms()
    {
        openMaker();
        // Cells 1, 4 and 7 spell КОТ along row 2. After sButton11 makes the base the empty cell 10
        // is gone, so the run from cell 4 is only cells 1, 4 and 7 and the pattern is "КОТ".
        form->letters.setLetter(1, QStringLiteral("к"));
        form->letters.setLetter(4, QStringLiteral("о"));
        form->letters.setLetter(7, QStringLiteral("т"));
        form->sButton11->click();
        WordFinder* finder = findFrom(4);
        QVERIFY(finder);
        QCOMPARE(finder->patternBox->text(), QStringLiteral("КОТ"));
        QCOMPARE(finder->words(), QStringList({"КОТ"}));
        QVERIFY(!finder->writeButton->isEnabled());
        QVERIFY(finder->noteLabel->text().contains(QStringLiteral("На втором этапе")));
        // In stage 2, Enter on a word changes no cell and makes no report. The finder only speaks
        // its stage-2 note.
        finder->patternBox->selectAll();
        typeText(finder->patternBox, QStringLiteral("т?к"));
        QTest::keyClick(finder->patternBox, Qt::Key_Return);
        QTest::keyClick(finder->wordList, Qt::Key_Return);
        QCOMPARE(form->letters.letter(1), QStringLiteral("к"));
        QCOMPARE(form->letters.letter(4), QStringLiteral("о"));
        QCOMPARE(reports, QStringList());
        QVERIFY(SpokenMessage::last(finder).startsWith(QStringLiteral("На втором этапе")));
    }

    void theBaseMadeWhileItIsOpenStopsTheWriting()
    {
        openMaker();
        // Only cell 1 holds a letter, so making the base while the finder is open removes cell 4
        // and the other empty cells. The open finder turns its write button off without being
        // reopened, and Enter then writes nothing.
        form->letters.setLetter(1, QStringLiteral("к"));
        WordFinder* finder = findFrom(1);
        QVERIFY(finder->writeButton->isEnabled());
        form->sButton11->click(); // the empty cells go
        finder->patternBox->selectAll();
        typeText(finder->patternBox, QStringLiteral("к?т"));
        QTest::keyClick(finder->patternBox, Qt::Key_Return);
        QTest::keyClick(finder->wordList, Qt::Key_Return);
        QCOMPARE(reports, QStringList());
        QCOMPARE(form->letters.letter(1), QStringLiteral("к"));
        QVERIFY(!cell(4));
        QVERIFY(!finder->writeButton->isEnabled());
    }

    void itsKeysStayOutOfTheGrid()
    {
        openMaker();
        form->letters.setLetter(4, QStringLiteral("к"));
        WordFinder* finder = findFrom(4);
        finder->patternBox->selectAll();
        // Delete and the arrow keys pressed in the finder must leave the maker's grid alone. The
        // wait lets the maker's poll run, so a key that reached the grid would have moved its
        // focus or changed cell 4. Down in the pattern box enters the list, and the second Down
        // reaches row 1.
        typeText(finder->patternBox, QStringLiteral("*"));
        QTest::keyClick(finder->patternBox, Qt::Key_Delete);
        QTest::keyClick(finder->patternBox, Qt::Key_Down);
        QTest::keyClick(finder->wordList, Qt::Key_Down);
        QTest::keyClick(finder->wordList, Qt::Key_Right);
        QTest::qWait(350); // three ticks of the maker's poll
        QCOMPARE(FocusedCell, 4);
        QCOMPARE(form->letters.letter(4), QStringLiteral("к"));
        QCOMPARE(finder->wordList->currentIndex().row(), 1);
    }

    void withoutTheDictionaryTheOwnWordsAnswer()
    {
        // Points the dictionary at a missing file for this test only. The scope guard restores the
        // old value even when a QCOMPARE returns early, so later tests keep the fixture
        // dictionary.
        const QByteArray dictionary = qgetenv("GRIVLO_DICTIONARY");
        qputenv("GRIVLO_DICTIONARY", elsewhere.filePath("none/ru_RU.dic").toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("GRIVLO_DICTIONARY", dictionary); });
        // The own list sits in the data folder with a UTF-8 byte-order mark and CR LF line ends.
        // With no dictionary, its КОТ and КРОТ are the only answers to "к*т".
        writeBytes(ws->file(QStringLiteral("DATA/словарь.txt")), "\xEF\xBB\xBFкрот\r\nкот\r\n");
        openMaker();
        WordFinder* finder = findFrom(0);
        QVERIFY2(finder->noteLabel->text().contains(QStringLiteral("hunspell-ru")),
                 qPrintable(finder->noteLabel->text()));
        finder->patternBox->selectAll();
        typeText(finder->patternBox, QStringLiteral("к*т"));
        QCOMPARE(finder->words(), QStringList({"КОТ", "КРОТ"}));
    }
};

QTEST_MAIN(TestWordFinder)
#include "test_word_finder.moc"
