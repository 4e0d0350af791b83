// «Кроссворд из списка слов»: the window's logic on the offscreen platform,
// and the road from the main menu through it to the maker and a saved slot
// (run again under a real X server, see tests/CMakeLists.txt).
#include "Crossword.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "ListComposeDialog.h"
#include "ListPreview.h"
#include "Skin.h"
#include "SlotFile.h"
#include "SpokenMessage.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString Animals = QStringLiteral("# Звери\nКОТ — Мурлыка\nКРОТ — Роет норы\nТОК: Течёт по проводам\nЩИ\tСуп\n\n");

// Flattens the words to "Word=Help" strings and sorts them, so comparisons do not depend on the
// order the words are stored in.
QStringList wordsOf(const Crossword& crossword)
{
    QStringList words;
    for (const CW& word : crossword.words)
        words << word.Word + QLatin1Char('=') + word.Help;
    words.sort();
    return words;
}

} // namespace

class TestComposeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempWorkspace> ws;
    // Collects whatever gets reported during a test; each test ends by checking that it stays
    // empty.
    CollectedReports reports;

private slots:
    // Runs once for the whole run, before any window is built.
    void initTestCase() { Startup::prepare(*qApp); }
    void init()
    {
        reports.clear();
        // Each test gets a fresh workspace, so a slot file written by one test cannot be seen by
        // the next; the last test relies on slot 4 not being on disk yet.
        ws = std::make_unique<TempWorkspace>();
    }
    void cleanup() { ws.reset(); }

    void composesWhatIsPasted()
    {
        ListComposeDialog window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Кроссворд из списка слов"));
        QCOMPARE(window.listBox()->accessibleName(), QStringLiteral("Слова и вопросы"));
        QVERIFY(!window.makerButton()->isEnabled());
        // Neither button works before a successful compose.
        QVERIFY(!window.variantButton()->isEnabled());

        QGuiApplication::clipboard()->setText(Animals);
        window.listBox()->setFocus();
        // The list arrives by Ctrl+V from the clipboard, through the box's own key handling,
        // rather than by setting its text.
        QTest::keyClick(window.listBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window.listBox()->toPlainText(), Animals);
        window.composeButton()->click();
        const QString summary = QStringLiteral("Уложено 3 слова из 4; не уложено: ЩИ");
        QCOMPARE(window.summaryLabel()->text(), summary);
        // The same text is also the window's last spoken message, so a screen reader hears the
        // summary shown on screen.
        QCOMPARE(SpokenMessage::last(&window), summary);
        QVERIFY(window.makerButton()->isEnabled());
        // The preview shows the crossword that «В конструктор» takes along.
        QVERIFY(window.crossword());
        const Crossword& crossword = *window.crossword();
        // The expected picture has countY rows of countX dots, with each placed letter written
        // into it.
        QStringList drawn(crossword.countY, QString(crossword.countX, u'.'));
        const QHash<qint32, QChar> letters = crossword.cellLetters();
        for (auto it = letters.cbegin(); it != letters.cend(); ++it)
            drawn[it.key() % crossword.countY][it.key() / crossword.countY] = it.value();
        QCOMPARE(window.preview()->rows(), drawn);

        // Another layout of the same words; the same summary.
        window.variantButton()->click();
        QCOMPARE(window.summaryLabel()->text(), summary);
        QVERIFY(window.makerButton()->isEnabled());

        // A changed text is no longer the layout's list.
        window.listBox()->appendPlainText(QStringLiteral("ЁЖ - Колючий"));
        QVERIFY(!window.makerButton()->isEnabled());
        QVERIFY(window.preview()->rows().isEmpty());
        QVERIFY(reports.isEmpty());
    }

    void aBadLineIsNamedAndSelected_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("no clue") << QStringLiteral("КОТ — Мурлыка\n\nПЁС\nЁЖ - Колючий") << QStringLiteral("ПЁС")
                                 << QStringLiteral("Строка 3: у слова «ПЁС» нет вопроса");
        // The repeat is found regardless of case ("кот" against КОТ), and the message quotes the
        // word as written on its own line.
        QTest::newRow("the same word twice")
            << QStringLiteral("КОТ — Мурлыка\nкот — Зверь") << QStringLiteral("кот — Зверь")
            << QStringLiteral("Строка 2: слово «кот» уже было в строке 1");
    }
    void aBadLineIsNamedAndSelected()
    {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        ListComposeDialog window;
        window.show();
        // Waits for activation, not just exposure, because focus is checked below.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.listBox()->setPlainText(text);
        window.composeButton()->setFocus();
        // Compose is pressed with Space on the focused button, the way a keyboard user would press
        // it.
        QTest::keyClick(window.composeButton(), Qt::Key_Space);
        QCOMPARE(window.summaryLabel()->text(), message);
        QCOMPARE(SpokenMessage::last(&window), message);
        // On error, the offending line is selected and focus goes back to the list box, ready for
        // correction.
        QCOMPARE(window.listBox()->textCursor().selectedText(), selected);
        QVERIFY(window.listBox()->hasFocus());
        QVERIFY(!window.makerButton()->isEnabled());
        QVERIFY(reports.isEmpty()); // told in the window, no box to dismiss
    }

    void aFileIsLoadedWithItsName()
    {
        // The file begins with a UTF-8 byte order mark; the box text must equal the list without
        // it.
        writeBytes(QStringLiteral("Звери.txt"), QByteArray("\xEF\xBB\xBF") + Animals.toUtf8());
        ListComposeDialog window;
        window.loadFile(QStringLiteral("Звери.txt"));
        QCOMPARE(window.listBox()->toPlainText(), Animals);
        // compose() is called directly; the window never needs to be shown.
        window.compose();
        QVERIFY(window.crossword());
        QCOMPARE(window.crossword()->title, QStringLiteral("Звери"));
        // ЩИ is missing here because it was not placed.
        QCOMPARE(wordsOf(*window.crossword()),
                 (QStringList{"КОТ=Мурлыка", "КРОТ=Роет норы", "ТОК=Течёт по проводам"}));
    }

    // From an empty slot's context menu, by the keyboard: paste the list,
    // «Составить», «В конструктор»; the maker opens in stage 2 on the
    // crossword, nothing is stored until «Заполнить основу».
    void theRoadFromTheMenuToASavedSlot()
    {
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // Answers exactly one InputBox with "Звери"; the count and the slot caption are checked at
        // the end.
        ModalAnswerer titles(QStringLiteral("InputBox"), {ModalAnswerer::inputBox(QStringLiteral("Звери"))});
        QStringList steps;
        // Kept so the composed crossword can be compared with the stored slot after the window has
        // closed.
        std::optional<Crossword> composed;
        QTimer driver;
        driver.setInterval(10);
        // A 10 ms timer drives the modal windows from inside their own event loops, since the key
        // press that opens them may not return until they close.
        connect(&driver, &QTimer::timeout, [&] {
            if (auto* window = qobject_cast<ListComposeDialog*>(QApplication::activeModalWidget());
                window && window->isActiveWindow() && steps.isEmpty()) {
                steps << QStringLiteral("window");
                QGuiApplication::clipboard()->setText(Animals);
                QTest::keyClick(window->listBox(), Qt::Key_V, Qt::ControlModifier);
                // Tab must leave the list box instead of inserting a tab character.
                QTest::keyClick(window->listBox(), Qt::Key_Tab); // to «Открыть файл…»
                QTest::keyClick(window->openButton(), Qt::Key_Tab); // to «Составить»
                QTest::keyClick(window->composeButton(), Qt::Key_Space);
                steps << window->summaryLabel()->text();
                composed = window->crossword();
                window->makerButton()->setFocus();
                QTest::keyClick(window->makerButton(), Qt::Key_Space);
                // Returning ends this tick, so the maker is handled on a later one.
                return;
            }
            TForm2* maker = Form2;
            // Waits for the maker to be visible with its fill button enabled, and for exactly the
            // two compose steps to have been recorded.
            if (!maker || !maker->isVisible() || !maker->sButton12->isEnabled() || steps.size() != 2)
                return;
            // Whether slot 4 exists on disk before the fill; the expected "0" means nothing is
            // stored before that point.
            steps << QStringLiteral("maker in stage 2, slot stored %1").arg(QFile::exists(slotFileOnDisk(4)));
            maker->sButton12->click(); // «Заполнить основу»
            steps << QStringLiteral("saved");
            // After sButton13, the test waits for the menu to be visible again.
            maker->sButton13->click();
        });
        driver.start();
        menu.slotButton(4)->setFocus();
        // The Menu key opens the slot button's context menu without the mouse.
        QTest::keyClick(menu.slotButton(4), Qt::Key_Menu);
        QMenu* popup = menu.findChild<QMenu*>(QStringLiteral("slotMenu"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        // Up, with no item active yet, wraps to the menu's last item.
        QTest::keyClick(popup, Qt::Key_Up); // the last item
        QCOMPARE(popup->activeAction()->text(), QStringLiteral("Составить из списка слов…"));
        QTest::keyClick(popup, Qt::Key_Return);
        // Allows up to 20 s for all four steps, since the maker may take a while to appear.
        QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 4, 20000);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(steps, (QStringList{"window", "Уложено 3 слова из 4; не уложено: ЩИ",
                                     "maker in stage 2, slot stored 0", "saved"}));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
        QCOMPARE(titles.answered(), 1);
        QCOMPARE(shownText(menu.slotButton(4)), QStringLiteral("Звери"));
        QVERIFY(composed);
        // Reads the slot back from disk and requires the same grid size, words and letters as the
        // composed crossword.
        const Crossword stored = SlotFile::readCrossword(slotFileOnDisk(4));
        QCOMPARE(stored.countX, composed->countX);
        QCOMPARE(stored.countY, composed->countY);
        QCOMPARE(wordsOf(stored), wordsOf(*composed));
        QCOMPARE(stored.cellLetters(), composed->cellLetters());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestComposeWindow)
#include "test_compose_window.moc"
