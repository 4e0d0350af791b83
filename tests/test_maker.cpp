/*
 * Drives the crossword maker window, TForm2, from start to end under QTest: building a grid from
 * the two size prompts, moving between cells with the polled arrow keys, stripping the grid to a
 * base, marking cells into words, committing them, taking marks back, and saving to slot 3's file.
 * It also covers reopening a stored crossword and reaching the maker from the menu window, TForm1.
 * The code under test blocks in modal input boxes, so PromptAnswerer answers them from a timer.
 * Each test builds its window through openMaker or reopenMaker into the shared form member,
 * between the base's beginTest and endTest. Saved files are descrambled and compared byte for byte
 * with fixtures or with SlotFile::formatCrossword of the expected crossword.
 */
#include "AnsiCodec.h"
#include "Crossword.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "GridGeometry.h"
#include "KeyState.h"
#include "KeyStateTesting.h"
#include "MakerRules.h"
#include "MakerTestSupport.h"
#include "SafeFile.h"
#include "SafeFileTesting.h"
#include "Skin.h"
#include "SlotFile.h"
#include "SpokenMessage.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"
#include "TextDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <set>

using namespace CrosswordMakerUnit;

namespace {

// Answers the input boxes as they come up: a text is typed over the field
// and OK pressed; no text means Cancel. Records what each box showed.
class PromptAnswerer : public QObject
{
public:
    // One box as it came up: its window title, its prompt label's text, the field's text before
    // any answer was typed over it, and the widget it was parented to. sizePrompts compares that
    // widget's pointer with the maker's.
    struct Seen
    {
        QString caption, prompt, field;
        const QWidget* owner = nullptr;
    };
    // Used front first, one entry per box. A box that comes up after the queue is empty is left
    // alone and stays open until the test itself deals with it.
    std::deque<std::optional<QString>> answers;
    // Grows only for boxes that received an answer, so its size counts the prompts that came up
    // while answers were left.
    QList<Seen> seen;

    // Polling starts at once, every 5 ms, for as long as the object lives. The answerer must
    // therefore exist before the action that opens a box. The box's own modal event loop keeps
    // delivering the timer, which is how a blocked call still gets answered.
    explicit PromptAnswerer(std::deque<std::optional<QString>> queued)
        : answers(std::move(queued))
    {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }

private:
    // Acts only on a visible modal dialog named InputBox. Message boxes and menus are ignored, so
    // other timers in the tests, such as the QMessageBox closer, can run beside it.
    void poll()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("InputBox") || !box->isVisible() || answers.empty())
            return;
        // The field is read before any answer is written into it, so seen.field holds the proposed
        // default, for example "14" for the OX prompt.
        auto* edit = box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"));
        seen.append({box->windowTitle(), box->findChild<QLabel*>(QStringLiteral("InputBoxPrompt"))->text(),
                     edit->text(), box->parentWidget()});
        // Copied out before pop_front, because a reference from front() would no longer be valid
        // once the entry is popped.
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        // Any value, even an empty QString, counts as an answer and is accepted. An empty value is
        // how the "empty title" row saves an empty title. Only nullopt cancels the box.
        if (answer) {
            edit->setText(*answer);
            box->accept();
        } else {
            box->reject();
        }
    }
    // A member timer, so polling ends when the answerer is destroyed. An answerer declared inside
    // a block therefore answers only within that block.
    QTimer timer_;
};

// A click on a cell where the user would click it: in its middle.
void clickCell(const LetterCell* cell, Qt::MouseButton button)
{
    // The click goes to the grid's cell layer rather than to a cell widget, at the centre of the
    // cell's rect. The grid's own hit-testing then decides which cell is struck, just as with a
    // user's click.
    QTest::mouseClick(cell->grid()->cellLayer(), button, {}, cell->rect().center());
}

// A crossword on a 3 x 2 grid from words written "0 2 4=КОТ" (the cell
// numbers, then the answer), each clue "Подсказка <number>".
Crossword crosswordOf(const QStringList& entries, const QString& title = QStringLiteral("Звери"))
{
    // The entries fix the cells and answers. The clues are then numbered by position, so the first
    // entry gets "Подсказка 1". The list descriptions and the reopened saves are compared against
    // these clues.
    Crossword crossword{title, 3, 2, wordsFromEntries(entries)};
    for (qsizetype i = 0; i < crossword.words.size(); ++i)
        crossword.words[i].Help = QStringLiteral("Подсказка %1").arg(i + 1);
    return crossword;
}

// The texts of the list's rows in row order, for comparison with the expected answers.
QStringList listItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void pressCtrlZ(QWidget* window)
{
    // Sent to the window handle rather than to a widget. Qt then routes the key to whichever
    // widget has the focus, as with a real press, so that widget's own shortcut handling gets the
    // first chance at it.
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
}

// Real input through the X server, as a user's own mouse and keyboard give
// it: the window system decides where a click puts the focus. True when
// xdotool ran and did it.
bool xdotool(const QStringList& arguments)
{
    // Waits at most 10000 ms. A timeout, a failed start, a crash or a non-zero exit all give
    // false, so a missing or failing xdotool shows up as a failed QVERIFY rather than a hang.
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool realClick(const QWidget* widget, QPoint at)
{
    // xdotool moves the pointer in screen coordinates, so the point in the widget is mapped to
    // global coordinates first. Button 1 is the left button.
    const QPoint global = widget->mapToGlobal(at);
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// Keys by their X names ("a", "space", "Return", "ctrl+a").
bool realKeys(const QStringList& names)
{
    // --delay 40 puts 40 ms between successive keys, so each name arrives as its own press and
    // release.
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
}

} // namespace

// Each private slot is one test, and a slot with a _data twin runs once per row of its table.
// form, reports, cell(), letter() and FocusedCell are used here as the MakerTest base provides
// them.
class TestMaker : public MakerTest
{
    Q_OBJECT

    // A maker window on slot 3, shown, its size prompts answered.
    void openMaker(std::optional<QString> x, std::optional<QString> y)
    {
        // The answerer must exist before show(), because the size prompts come up after the window
        // is shown; x answers OX and y answers OY, and nullopt means Cancel. QTRY_VERIFY waits
        // until both answers have been used.
        PromptAnswerer answerer({x, y});
        form = std::make_unique<TForm2>();
        form->FileToOpen = SlotPath;
        form->show();
        QTRY_VERIFY(answerer.answers.empty());
        // One short wait lets the work queued after the second prompt run. The window is then
        // activated again, because the modal boxes took activation away from it.
        QTest::qWait(1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // A maker window on slot 3 changing the crossword stored there, as the
    // menu opens it: the file read first, then the window shown.
    void reopenMaker(const Crossword& stored)
    {
        // Follows the menu's path: the slot file is written scrambled, read back through
        // SlotFile::readCrossword into CrosswordToChange, and only then is the window shown.
        writeBytes(slotFileOnDisk(3), scrambled(SlotFile::formatCrossword(stored)));
        form = std::make_unique<TForm2>();
        form->FileToOpen = SlotPath;
        form->CrosswordToChange = SlotFile::readCrossword(SlotPath);
        form->show();
        // sButton12 turns on in the Words stage (see theControlsShowTheStage), so its being
        // enabled shows that the stored crossword has been laid out.
        QTRY_VERIFY(form->sButton12->isEnabled());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Per cell of a 3 x 2 grid: its letter, "_" for a cell kept empty, "."
    // for a cell gone.
    QString gridLetters()
    {
        // Walks CompList by number, so cells removed by the base still keep their place. On a 3 x
        // 2 grid with К at 0, О at 2, cell 4 kept empty and the rest gone, it gives "К.О._.".
        QString out;
        for (int i = 0; i < form->CompList.count(); ++i)
            out += !cell(i) ? QStringLiteral(".") : letter(i).isEmpty() ? QStringLiteral("_") : letter(i);
        return out;
    }

    void typeLetters(const QMap<int, QString>& letters)
    {
        // Letters go straight into the letters model with no key events, so neither the key poll
        // nor the editor's handlers run. A QMap visits the letters in order of cell number.
        for (auto it = letters.begin(); it != letters.end(); ++it)
            form->letters.setLetter(it.key(), it.value());
    }

    // A right click is what marks a cell into the word in progress once the base exists.
    void rightClick(int number) { clickCell(cell(number), Qt::RightButton); }

    // The slot file is stored scrambled on disk. Descrambling gives back the exact text the maker
    // formatted, including its CR LF line ends.
    QByteArray savedPlainText() { return descrambled(readBytes(slotFileOnDisk(3))); }

private slots:
    void initTestCase()
    {
        // Runs once, before any test, on the application QTEST_MAIN created.
        Startup::prepare(*qApp);
    }

    // beginTest and endTest frame every test, including each row of a data-driven test.
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // Each row gives a control's parent, its geometry in parent coordinates, its caption and
    // whether the control itself starts enabled. The word panel sPanel13 and the later stage
    // buttons start disabled until a base exists.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Image2") << "Image2" << "Form2" << QRect(0, 33, 685, 430) << "" << true;
        QTest::newRow("sPanel12") << "sPanel12" << "Form2" << QRect(0, 0, 685, 33) << "" << true;
        QTest::newRow("sLabelFX3") << "sLabelFX3" << "sPanel12" << QRect(1, 1, 683, 31)
                                   << "Вы используете режим разработки кроссвордов" << true;
        QTest::newRow("sScrollBox1") << "sScrollBox1" << "Form2" << QRect(8, 40, 497, 338) << "" << true;
        QTest::newRow("sPanel13") << "sPanel13" << "Form2" << QRect(8, 384, 497, 73) << "" << false;
        QTest::newRow("sLabelFX7") << "sLabelFX7" << "sPanel13" << QRect(8, -4, 296, 23)
                                   << "Добавление нового слова в кроссворд" << true;
        QTest::newRow("sEdit1") << "sEdit1" << "sPanel13" << QRect(8, 22, 129, 29) << "Слово" << true;
        QTest::newRow("sEdit2") << "sEdit2" << "sPanel13" << QRect(143, 22, 306, 29) << "Подсказка для разгадывания"
                                << true;
        QTest::newRow("sButton17") << "sButton17" << "sPanel13" << QRect(455, 23, 33, 25) << ">>" << true;
        QTest::newRow("sLabelFX8") << "sLabelFX8" << "sPanel13" << QRect(14, 50, 456, 23)
                                   << "Совет: Читайте раздел Помощь, он создан неспроста!" << true;
        QTest::newRow("sPanel14") << "sPanel14" << "Form2" << QRect(510, 40, 169, 110) << "" << true;
        QTest::newRow("sLabelFX4") << "sLabelFX4" << "sPanel14" << QRect(8, -4, 101, 23) << "Этапы р-ки" << true;
        QTest::newRow("sButton14") << "sButton14" << "sPanel14" << QRect(4, 18, 17, 25) << ">" << true;
        QTest::newRow("sButton11") << "sButton11" << "sPanel14" << QRect(24, 18, 141, 25) << "Создать основу" << true;
        QTest::newRow("sButton15") << "sButton15" << "sPanel14" << QRect(4, 49, 17, 25) << ">" << false;
        QTest::newRow("sButton12") << "sButton12" << "sPanel14" << QRect(24, 49, 141, 25) << "Заполнить основу" << false;
        QTest::newRow("sButton16") << "sButton16" << "sPanel14" << QRect(4, 80, 17, 25) << ">" << false;
        QTest::newRow("sButton13") << "sButton13" << "sPanel14" << QRect(24, 80, 141, 25) << "Готово! (Выход)" << false;
        QTest::newRow("sPanel15") << "sPanel15" << "Form2" << QRect(511, 156, 169, 222) << "" << true;
        QTest::newRow("sLabelFX5") << "sLabelFX5" << "sPanel15" << QRect(8, -4, 68, 23) << "Помощь" << true;
        QTest::newRow("sMemo1") << "sMemo1" << "sPanel15" << QRect(8, 16, 153, 197) << "" << true;
        QTest::newRow("sPanel16") << "sPanel16" << "Form2" << QRect(511, 384, 169, 73) << "" << true;
        QTest::newRow("sLabelFX6") << "sLabelFX6" << "sPanel16" << QRect(8, -4, 153, 23) << "Добавленные слова" << true;
        QTest::newRow("sListBox1") << "sListBox1" << "sPanel16" << QRect(8, 18, 153, 50) << "" << true;
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        // A TForm2 that is constructed but never shown. No size prompts come up, so only what the
        // constructor lays out is checked.
        TForm2 maker;
        QVERIFY(reports.isEmpty());
        auto* w = maker.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        // sLabelFX3 is the banner of the top panel and must keep its exact geometry. The other
        // labels are checked for position and height only, and for a width at least the one given
        // and at least their text's size hint.
        if (qobject_cast<SkinLabel*>(w) && name != QLatin1String("sLabelFX3")) {
            // Section labels grow to their text rather than cut it off.
            QCOMPARE(w->pos(), geometry.topLeft());
            QCOMPARE(w->height(), geometry.height());
            QVERIFY(w->width() >= geometry.width());
            QVERIFY(w->width() >= w->sizeHint().width());
        } else {
            QCOMPARE(w->geometry(), geometry);
        }
        // Qt sets WA_ForceDisabled only through the widget's own setEnabled(false). isEnabled()
        // would also be false for any child of a disabled panel. That is why sLabelFX7, inside the
        // disabled sPanel13, can expect true here.
        QCOMPARE(!w->testAttribute(Qt::WA_ForceDisabled), enabled); // its own state, not its panel's
        if (auto* b = qobject_cast<QPushButton*>(w))
            QCOMPARE(b->text(), text);
        if (auto* l = qobject_cast<QLabel*>(w); l && !text.isEmpty()) {
            QCOMPARE(l->text(), text);
            // Only labels with a caption carry the section colour and font; the image and panels
            // have no text to check.
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(206, 214, 235));
            QCOMPARE(l->font().family(), QStringLiteral("Times New Roman"));
        }
        if (auto* e = qobject_cast<QLineEdit*>(w))
            QCOMPARE(e->text(), text);
    }

    void windowAndFocus()
    {
        // Both prompts are cancelled, so the default size stays. The remaining checks cover the
        // fixed window size, the read-only boxes, the fonts and the first help text.
        openMaker(std::nullopt, std::nullopt);
        QCOMPARE(form->size(), QSize(685, 463));
        QCOMPARE(form->windowTitle(), QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!"));
        QVERIFY(form->sEdit1->isReadOnly());
        QVERIFY(form->sMemo1->isReadOnly());
        QCOMPARE(form->sMemo1->toPlainText(), TextDocument::load(QStringLiteral("DATA\\HELPS\\1.txt")));
        QCOMPARE(form->sLabelFX3->font().pixelSize(), 24);
        QVERIFY(form->sLabelFX5->font().italic());
        QCOMPARE(form->sButton12->font().pixelSize(), 17);
        QVERIFY(form->sButton12->font().italic());
        // After the prompts close, the first stage button, not a cell, holds the focus.
        QCOMPARE(QApplication::focusWidget(), form->sButton11);
        QVERIFY(reports.isEmpty());
    }

    void sizePrompts()
    {
        // No FileToOpen is set here. The test records what the two prompts show and cancels both.
        PromptAnswerer answerer({std::nullopt, std::nullopt});
        form = std::make_unique<TForm2>();
        form->show();
        QTRY_COMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen[0].caption, QStringLiteral("Подготовка рабочего пространства"));
        QCOMPARE(answerer.seen[0].prompt, QStringLiteral("Введите количество клеток по оси OX"));
        QCOMPARE(answerer.seen[0].field, QStringLiteral("14"));
        QCOMPARE(answerer.seen[1].prompt, QStringLiteral("Введите количество клеток по оси OY"));
        QCOMPARE(answerer.seen[1].field, QStringLiteral("10"));
        // Both stand over the maker, which is not active yet when they come.
        QCOMPARE(answerer.seen[0].owner, form.get());
        QCOMPARE(answerer.seen[1].owner, form.get());
        // QTRY because the grid is built only after the prompts return. Cancelling both keeps 14 x
        // 10, which gives 140 cells, a running key poll and a draft holding one word, the empty
        // word in progress.
        QTRY_COMPARE(form->CompList.count(), 140); // Cancel keeps the defaults
        QCOMPARE(form->draft.totalCells(), 140);
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->draft.words().size(), 1);
    }

    void closingBeforeThePromptsComeBuildsNothing()
    {
        PromptAnswerer answerer({QStringLiteral("3"), QStringLiteral("2")});
        form = std::make_unique<TForm2>();
        form->FileToOpen = SlotPath;
        // show() only queues the prompts. Closing before the queue is flushed must drop them, so
        // the flush afterwards brings up no prompt, builds no grid, starts no word and leaves the
        // timer stopped.
        form->show(); // queues the size prompts
        form->close();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(answerer.seen.isEmpty());
        QVERIFY(!form->grid);
        QVERIFY(!form->draft.hasWordInProgress());
        QVERIFY(!form->Timer1->isActive());
    }

    void gridBuild_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<int>("cells");
        // Triples of cell number, expected left and expected top in pixels. Cells run down each
        // column, 35 px apart. On 14 x 10, cell 23 is in column 23 / 10 = 2 and row 23 % 10 = 3,
        // so at 70, 105. Cell 139 is in column 13, row 9, so at 455, 315. A zero or negative size
        // gives no cells.
        QTest::addColumn<QList<int>>("probe"); // cell number, left, top
        QTest::newRow("14 x 10") << "14" << "10" << 140 << QList<int>{0, 0, 0, 9, 0, 315, 10, 35, 0, 23, 70, 105, 139, 455, 315};
        QTest::newRow("1 x 1") << "1" << "1" << 1 << QList<int>{0, 0, 0};
        QTest::newRow("3 x 2") << "3" << "2" << 6 << QList<int>{2, 35, 0, 4, 70, 0, 5, 70, 35};
        QTest::newRow("0 columns") << "0" << "10" << 0 << QList<int>{};
        QTest::newRow("negative") << "-3" << "-4" << 0 << QList<int>{};
    }
    void gridBuild()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(int, cells);
        QFETCH(QList<int>, probe);
        openMaker(x, y);
        QCOMPARE(form->CompList.count(), cells);
        for (int i = 0; i < cells; ++i) {
            // Every cell's tag equals its number, it starts standing and empty, and it is 35 x 35.
            // A single editor with room for one character serves the whole grid.
            QCOMPARE(cell(i)->tag(), i);
            QVERIFY(form->letters.stands(i));
            QVERIFY(letter(i).isEmpty());
            QCOMPARE(cell(i)->rect().size(), QSize(35, 35));
        }
        QCOMPARE(form->grid->editor()->maxLength(), 1);
        // Steps through the triples three at a time; an empty probe checks nothing.
        for (int i = 0; i + 2 < probe.size(); i += 3)
            QCOMPARE(cell(probe[i])->gridPos(), QPoint(probe[i + 1], probe[i + 2]));
        QVERIFY(reports.isEmpty());
    }

    void badSizeBuildsNothing()
    {
        // A valid OX followed by a non-numeric OY. Exactly one report names the bad number, and OX
        // is not kept either.
        openMaker(QStringLiteral("12"), QStringLiteral("abc"));
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].contains(QStringLiteral("не число")), qPrintable(reports[0]));
        QCOMPARE(form->draft.countX(), 0); // both answers or neither
        QCOMPARE(form->CompList.count(), 0);
        QVERIFY(!form->Timer1->isActive());
        // Whatever is pressed then touches nothing that does not exist.
        FocusedCell = 3;
        KeyState::setTestSource([](Qt::Key) { return true; });
        form->Timer1Timer();
        form->sButton11Click();
        form->sButton17Click();
        QCOMPARE(form->sListBox1->count(), 0);
    }

    void tabGoesDownEachColumn()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        // Tab follows the cell numbers, which run down each column. On 3 x 2, cells 0 and 1 are
        // the first column, then 2 and 3, then 4 and 5.
        cell(0)->focusByProgram();
        QList<int> order{FocusedCell};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // After each Tab the grid's current cell itself has the focus, not just some widget
            // inside the grid.
            QVERIFY(form->grid->currentCell()->hasFocus());
            order << FocusedCell;
        }
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5}));
        // After the last cell the grid is left, and Shift+Tab comes back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!form->grid->editor()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(cell(5)->hasFocus());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("size");      // "x y"
        QTest::addColumn<int>("focused");       // FocusedCell before the tick
        QTest::addColumn<QList<int>>("keys");   // keys pressed in one tick
        QTest::addColumn<int>("expected");      // FocusedCell after it
        // Cells run down the columns, so on 14 x 10 Down adds 1 and Right adds 10: 5 becomes 15.
        // Down from 9, a column's bottom, goes on to 10, the next column's top, and Up from 10
        // goes back to 9. Left from 10 gives 0. Right from 133, in the last column, and Left from
        // 4, in the first, stay put. Two keys in one tick both apply: 0 + 10 + 1 = 11.
        const int R = Qt::Key_Right, L = Qt::Key_Left, U = Qt::Key_Up, D = Qt::Key_Down;
        QTest::newRow("down to the next column's top") << "14 10" << 9 << QList<int>{D} << 10;
        QTest::newRow("up to the previous column's bottom") << "14 10" << 10 << QList<int>{U} << 9;
        QTest::newRow("left in the same row") << "14 10" << 10 << QList<int>{L} << 0;
        QTest::newRow("right in the same row") << "14 10" << 5 << QList<int>{R} << 15;
        QTest::newRow("right from the last column") << "14 10" << 133 << QList<int>{R} << 133;
        QTest::newRow("left from the first column") << "14 10" << 4 << QList<int>{L} << 4;
        QTest::newRow("up from cell 0") << "14 10" << 0 << QList<int>{U} << 0;
        QTest::newRow("down from the last cell") << "14 10" << 139 << QList<int>{D} << 139;
        QTest::newRow("right and down in one tick") << "14 10" << 0 << QList<int>{R, D} << 11;
        QTest::newRow("left and up in one tick") << "14 10" << 11 << QList<int>{L, U} << 0;
        QTest::newRow("1 x 1: nothing moves") << "1 1" << 0 << QList<int>{R, L, U, D} << 0;
        // 139 names no cell of a 2 x 2 grid and no cell is focused, so the move starts from cell 0
        // and Down gives 1.
        QTest::newRow("number from a larger grid, no cell focused: from cell 0") << "2 2" << 139 << QList<int>{D} << 1;
        QTest::newRow("no cells at all") << "-2 -2" << 0 << QList<int>{R, D} << 0;
    }
    void keys()
    {
        QFETCH(QString, size);
        QFETCH(int, focused);
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        // The size column holds "x y"; its two parts become the answers to the OX and OY prompts.
        openMaker(size.section(QLatin1Char(' '), 0, 0), size.section(QLatin1Char(' '), 1, 1));
        FocusedCell = focused;
        // cell() gives null for a number the grid lacks, and then no cell is focused before the
        // tick.
        if (LetterCell* start = cell(focused))
            start->focusByProgram();
        const std::set<int> down(keys.begin(), keys.end());
        // The keys of the row read as held for the whole tick. One call to Timer1Timer is one tick
        // of the poll.
        KeyState::setTestSource([&](Qt::Key key) { return down.count(key) > 0; });
        form->Timer1Timer();
        QCOMPARE(FocusedCell, expected);
        if (LetterCell* target = cell(expected))
            QVERIFY(target->hasFocus());
        QVERIFY(reports.isEmpty());
    }

    void arrowSelectsTheLetterSoTypingReplacesIt()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        // Cell 1 starts with a letter so that the selection can be seen after the move.
        form->letters.setLetter(1, QStringLiteral("А"));
        cell(0)->focusByProgram();
        KeyState::setTestSource([](Qt::Key key) { return key == Qt::Key_Down; });
        form->Timer1Timer();
        QVERIFY(cell(1)->hasFocus());
        // A move made by the poll selects the target's letter, so the next key typed replaces it.
        QCOMPARE(form->grid->editor()->selectedText(), QStringLiteral("А"));
        typeText(cell(1), QStringLiteral("Б"));
        QCOMPARE(letter(1), QStringLiteral("Б"));
        // After a click the caret stands in the cell, and the letter typed
        // replaces the one there all the same.
        clickCell(cell(1), Qt::LeftButton);
        // A click leaves the caret in the cell without a selection. Since the editor holds one
        // character, the typed letter still takes the old one's place.
        QVERIFY(form->grid->editor()->selectedText().isEmpty());
        typeText(cell(1), QStringLiteral("В"));
        QCOMPARE(letter(1), QStringLiteral("В"));
        // A blank is no letter: the cell keeps its own, and an empty cell
        // stays empty and goes with the base.
        typeText(cell(1), QStringLiteral(" "));
        QCOMPARE(letter(1), QStringLiteral("В"));
        clickCell(cell(2), Qt::LeftButton);
        typeText(cell(2), QStringLiteral(" "));
        QVERIFY(letter(2).isEmpty());
        form->sButton11Click();
        QVERIFY(!cell(2));
        QVERIFY(cell(1));
    }

    // On a grid larger than its box, the cell that the arrows reach comes into
    // view, however far they go, and the letter typed there goes into it.
    void theArrowsBringTheCellIntoView_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        // On a 30 x 30 grid, cells run down the columns, so n presses of Right reach n * 30 and n
        // presses of Down reach n.
        QTest::addColumn<int>("target"); // 30 cells to a column
        QTest::newRow("Right 20 times") << int(Qt::Key_Right) << 20 << 20 * 30;
        QTest::newRow("Down 20 times") << int(Qt::Key_Down) << 20 << 20;
        QTest::newRow("Right 29 times, to the last column") << int(Qt::Key_Right) << 29 << 29 * 30;
    }
    void theArrowsBringTheCellIntoView()
    {
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, target);
        // 30 cells of 35 px make 1050 px each way, far larger than the 497 x 338 scroll box.
        openMaker(QStringLiteral("30"), QStringLiteral("30"));
        clickCell(cell(0), Qt::LeftButton);
        typeText(cell(0), QStringLiteral("К"));
        QScrollArea* area = form->sScrollBox1;
        QWidget* view = area->viewport();
        for (int i = 0; i < presses; ++i) {
            const int before = area->verticalScrollBar()->value();
            QTest::keyClick(form->grid->editor(), Qt::Key(key));
            // The key itself moves nothing: the view follows the focus, which
            // the poll moves.
            if (key == Qt::Key_Down)
                QCOMPARE(area->verticalScrollBar()->value(), before);
            form->Timer1Timer();
        }
        QVERIFY(cell(target)->hasFocus());
        typeText(cell(target), QStringLiteral("Т"));
        QCOMPARE(letter(target), QStringLiteral("Т"));
        // The editor sits over the focused cell. Its position is mapped into the viewport, and the
        // whole 35 x 35 square must lie within the visible rect.
        const QRect shown(cell(target)->grid()->editor()->mapTo(view, QPoint(0, 0)), QSize(35, 35));
        QVERIFY2(view->rect().contains(shown), qPrintable(QStringLiteral("cell %1 at %2,%3 of the view")
                                                               .arg(target)
                                                               .arg(shown.x())
                                                               .arg(shown.y())));
    }

    void deleteEmptiesTheLastFocusedCellWhereverTheFocusIs()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        typeLetters({{0, QStringLiteral("А")}, {4, QStringLiteral("Б")}});
        // Focusing cell 4 records it in FocusedCell. The focus then moves to sButton11, yet the
        // tick still empties cell 4 and leaves cell 0 alone.
        cell(4)->focusByProgram();
        form->sButton11->setFocus();
        KeyState::setTestSource([](Qt::Key key) { return key == Qt::Key_Delete; });
        form->Timer1Timer();
        QVERIFY(letter(4).isEmpty());
        QCOMPARE(letter(0), QStringLiteral("А"));
    }

    // The real key events reach the poll whichever control has the focus,
    // and the running timer acts on them.
    void realKeysDriveTheTimer()
    {
        // Keys arrive as events rather than through the test source, and the timer keeps running.
        // Down on a button moves 0 to 1. Right in the editor moves 1 to 3, because columns are two
        // cells tall on 3 x 2.
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        FocusedCell = 0;
        form->sButton11->setFocus();
        QTest::keyClick(form->sButton11, Qt::Key_Down);
        QTRY_COMPARE(FocusedCell, 1);
        QTRY_VERIFY(cell(1)->hasFocus());
        QTest::keyClick(form->grid->editor(), Qt::Key_Right);
        QTRY_COMPARE(FocusedCell, 3);
        // Two extra ticks change nothing, so each press is counted once and then cleared.
        form->Timer1Timer();
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 3); // counted once, then forgotten
    }

    // Every press counts, in order with the letters typed between them,
    // however fast: the keys go through the window as the system's do.
    void fastTyping_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("keys");   // a letter, or R L U D for the arrows
        QTest::addColumn<int>("apart");      // milliseconds between keys
        QTest::addColumn<QString>("letters"); // the grid's cells afterwards, "." for empty
        QTest::addColumn<int>("focused");
        // R, L, U and D stand for the arrows, and any other character is typed as a letter. On 4 x
        // 2, Right adds 2: К goes in 0, Right reaches 2 for О, Right reaches 4 for Ш, Down reaches
        // 5 for А. That gives "К.О.ША.." with the focus on 5.
        QTest::newRow("letters and arrows, back to back") << "4 2" << "КRОRШDА" << 0 << "К.О.ША.." << 5;
        QTest::newRow("letters and arrows, 5 ms apart") << "4 2" << "КRОRШDА" << 5 << "К.О.ША.." << 5;
        QTest::newRow("ten rights, 3 ms apart") << "12 1" << "RRRRRRRRRRЯ" << 3 << "..........Я." << 10;
        // Down is not an edit box's key: the cell takes it without acting,
        // so that it scrolls nothing, and it still counts once.
        QTest::newRow("ten downs, 3 ms apart") << "1 12" << "DDDDDDDDDDЯ" << 3 << "..........Я." << 10;
        QTest::newRow("ten downs, then the ticks") << "1 12" << "DDDDDDDDDD" << 3 << "............" << 10;
        // On 3 x 1, Right, Right, Left ends on cell 1, where Ж goes.
        QTest::newRow("back and forth") << "3 1" << "RRLЖ" << 2 << ".Ж." << 1;
    }
    void fastTyping()
    {
        QFETCH(QString, size);
        QFETCH(QString, keys);
        QFETCH(int, apart);
        QFETCH(QString, letters);
        QFETCH(int, focused);
        openMaker(size.section(QLatin1Char(' '), 0, 0), size.section(QLatin1Char(' '), 1, 1));
        cell(0)->focusByProgram();
        // Every key goes to the window handle, so Qt delivers it to whichever widget has the focus
        // at that moment, as the system would.
        QWindow* window = form->windowHandle();
        for (const QChar key : keys) {
            const auto arrow = QMap<QChar, Qt::Key>{{QLatin1Char('R'), Qt::Key_Right}, {QLatin1Char('L'), Qt::Key_Left},
                                                   {QLatin1Char('U'), Qt::Key_Up}, {QLatin1Char('D'), Qt::Key_Down}}
                                   .value(key, Qt::Key_unknown);
            if (arrow != Qt::Key_unknown)
                QTest::keyClick(window, arrow);
            else
                QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(key), Qt::NoModifier);
            if (apart > 0)
                QTest::qWait(apart);
        }
        for (int tick = 0; tick < 3; ++tick) // what waits for a tick moves now, then nothing more
            form->Timer1Timer();
        QString seen;
        // Unlike gridLetters, no cell is removed before a base, so "." here just means an empty
        // cell.
        for (int i = 0; i < form->CompList.count(); ++i)
            seen += letter(i).isEmpty() ? QStringLiteral(".") : letter(i);
        QCOMPARE(seen, letters);
        QCOMPARE(FocusedCell, focused);
        QVERIFY(cell(focused)->hasFocus());
        QVERIFY(reports.isEmpty());
    }

    // A key sent straight to the edit box that has the focus (not through
    // the window) follows the arrows pressed before it all the same.
    void letterSentToTheOldCellFollowsTheArrow()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("1"));
        cell(0)->focusByProgram();
        QLineEdit* box = form->grid->editor();
        // The Right and the letter are both sent to the editor that sits on cell 0. The letter
        // still lands in cell 1, so an arrow already pressed is applied before the letter that
        // follows it.
        QTest::keyClick(box, Qt::Key_Right);
        typeText(box, QStringLiteral("Ю"));
        QVERIFY(letter(0).isEmpty());
        QCOMPARE(letter(1), QStringLiteral("Ю"));
        QCOMPARE(FocusedCell, 1);
    }

    // A single press moves one cell, however late its release comes (a
    // screen reader hands keys on late); a key really held, repeating by
    // itself, moves one cell per tick and stops when it is let go.
    void heldKeyMovesOncePerTick()
    {
        openMaker(QStringLiteral("8"), QStringLiteral("1"));
        // With the timer stopped, only the explicit Timer1Timer calls advance the poll.
        form->Timer1->stop(); // the ticks are driven here
        cell(0)->focusByProgram();
        QLineEdit* box = form->grid->editor();
        // A press with no release moves one cell on the first tick and no further on the next two.
        QTest::keyPress(box, Qt::Key_Right);
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 1);
        form->Timer1Timer(); // the release has not come yet
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 1);
        for (int i = 0; i < 3; ++i) {
            // The fifth constructor argument marks the event as an auto-repeat, as a held key
            // sends it.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(box, &repeat);
        }
        // Three repeats were queued, yet each tick moves one cell: 1 to 2, then 2 to 3. After the
        // release the next tick moves nothing.
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 2);
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 3);
        QTest::keyRelease(box, Qt::Key_Right);
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 3);
        // A late release of a single press again: one cell.
        QTest::keyPress(box, Qt::Key_Right);
        form->Timer1Timer();
        form->Timer1Timer();
        QTest::keyRelease(box, Qt::Key_Right);
        form->Timer1Timer();
        QCOMPARE(FocusedCell, 4);
    }

    // Nothing of an earlier maker window reaches a new one: after a refused
    // size there is no grid, and a save writes no sizes and no words.
    void refusedSizeKeepsNothingOfAnEarlierWindow_data()
    {
        QTest::addColumn<QString>("answerX");
        QTest::addColumn<QString>("answerY");
        // 250 lies beyond the accepted OX range, 1e9 lies far beyond it, and abc is not a number
        // at all. Each must give exactly one report.
        QTest::newRow("OX past the bound") << "250" << "5";
        QTest::newRow("OX far too large") << "1e9" << "5";
        QTest::newRow("OY not a number") << "5" << "abc";
    }
    void refusedSizeKeepsNothingOfAnEarlierWindow()
    {
        QFETCH(QString, answerX);
        QFETCH(QString, answerY);
        // The first window gets a base and a word in progress, then is closed and destroyed, so a
        // second window must start from nothing.
        openMaker(QStringLiteral("3"), QStringLiteral("4"));
        form->letters.setLetter(5, QStringLiteral("Ы"));
        form->sButton11Click();
        rightClick(5); // a word in progress
        form->close();
        form.reset();
        QVERIFY(reports.isEmpty());

        openMaker(answerX, answerY);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(form->CompList.count(), 0);
        QCOMPARE(form->draft.countX(), 0);
        QCOMPARE(form->draft.countY(), 0);
        QCOMPARE(form->draft.totalCells(), 0);
        QVERIFY(form->draft.words().isEmpty());
        // The base button on an empty grid, then a save. reports stays at one, and the file holds
        // only the title, "0 0" and a word count of 0.
        form->sButton11->click();
        PromptAnswerer answerer({QStringLiteral("Пусто")});
        form->sButton12->click();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(savedPlainText(), AnsiCodec::encode(QStringLiteral("Пусто")) + "\r\n0 0\r\n0\r\n");
    }

    // The cell last focused in an earlier window names no cell the author
    // chose in this one: the arrows start from cell 0 until a cell is focused.
    void arrowsOfANewGridStartFromCellZero()
    {
        openMaker(QStringLiteral("14"), QStringLiteral("10"));
        cell(57)->focusByProgram();
        form->close();
        form.reset();
        // FocusedCell outlives the window and still reads 57. The new window must not start from
        // it, so Down gives 1 rather than 58.
        QCOMPARE(FocusedCell, 57);

        openMaker(QStringLiteral("14"), QStringLiteral("10"));
        form->sButton11->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Down);
        QTRY_VERIFY(cell(1)->hasFocus());
        QCOMPARE(FocusedCell, 1);
    }

    void createBase()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        // Cells 1, 3 and 4 get no letter and are removed by the base. Cell 5 holds a blank and is
        // kept with 0 and 2.
        typeLetters({{0, QStringLiteral("К")}, {2, QStringLiteral("О")}, {5, QStringLiteral(" ")}});
        form->sButton11Click();
        QVERIFY(!form->Timer1->isActive());
        for (int i : {1, 3, 4}) {
            QVERIFY(!form->CompList.at(i));
            // Cell i of a 3 x 2 grid lies at 35 * (i / 2), 35 * (i % 2) from cell 0, plus 17 for
            // its middle. Hit-testing at a removed cell's middle must find nothing.
            QVERIFY(!form->grid->cellAt(form->grid->cell(0)->gridPos() + QPoint(35 * (i / 2) + 17, 35 * (i % 2) + 17)));
        }
        for (int i : {0, 2, 5}) { // a blank keeps its cell, and every cell its number
            QVERIFY(cell(i));
            QCOMPARE(cell(i)->tag(), i);
            // CompList keeps all 6 places, with null for each removed cell. Every kept cell gets
            // the mouse-down handler used for marking.
            QVERIFY(cell(i)->hasMouseDownHandler());
        }
        QCOMPARE(form->CompList.count(), 6);
        QCOMPARE(form->stage.stage(), MakerRules::Stage::Words);
        QCOMPARE(form->sMemo1->toPlainText(), TextDocument::load(QStringLiteral("DATA\\HELPS\\2.txt")));
        // The keys no longer act on the grid.
        FocusedCell = 0;
        // Every key reads as held, but the timer is stopped, and keys sent to the window neither
        // move the focus nor empty a cell.
        KeyState::setTestSource([](Qt::Key) { return true; });
        QTest::keyClick(form->windowHandle(), Qt::Key_Down); // no tick runs, and no key goes before the letters
        QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
        QCOMPARE(FocusedCell, 0);
        QCOMPARE(letter(0), QStringLiteral("К"));
    }

    // The stage buttons with their markers, the word tools, the grid and the
    // keyboard poll show the stage, whatever led to it.
    void theControlsShowTheStage_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Enabled or running, 1 or 0: sButton11, sButton14, sButton12,
        // sButton15, sButton13, sButton16, sPanel13, sScrollBox1, Timer1.
        QTest::addColumn<QString>("shown");
        // The steps drive the stage object directly rather than the buttons, so only how the
        // controls follow the stage is checked. After "base", "001100110" means sButton11 and
        // sButton14 off, sButton12 and sButton15 on, sButton13 and sButton16 off, the word panel
        // and the scroll box on, and the timer stopped.
        QTest::newRow("base") << QStringList{} << "110000011";
        QTest::newRow("words") << QStringList{"base"} << "001100110";
        QTest::newRow("saving") << QStringList{"base", "save"} << "000011010";
        // Writing turns the scroll box off as well, which is the only difference from saving.
        QTest::newRow("written") << QStringList{"base", "save", "write"} << "000011000";
        QTest::newRow("back to the words") << QStringList{"base", "save", "write", "undo"} << "001100110";
    }
    void theControlsShowTheStage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        for (const QString& step : steps) {
            // createBase and beginSave return whether the stage accepted the step; writing and
            // saveUndone return nothing to check.
            if (step == QLatin1String("base"))
                QVERIFY(form->stage.createBase());
            else if (step == QLatin1String("save"))
                QVERIFY(form->stage.beginSave());
            else if (step == QLatin1String("write"))
                form->stage.writing();
            else
                form->stage.saveUndone();
        }
        QString seen;
        for (const QWidget* w : {static_cast<QWidget*>(form->sButton11), static_cast<QWidget*>(form->sButton14),
                                 static_cast<QWidget*>(form->sButton12), static_cast<QWidget*>(form->sButton15),
                                 static_cast<QWidget*>(form->sButton13), static_cast<QWidget*>(form->sButton16),
                                 static_cast<QWidget*>(form->sPanel13), static_cast<QWidget*>(form->sScrollBox1.data())})
            seen += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        seen += form->Timer1->isActive() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(seen, shown);
        QVERIFY(reports.isEmpty());
    }

    void missingSecondHelpKeepsTheStageChange()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("2"));
        const QString before = form->sMemo1->toPlainText();
        // The second help file is removed before the base is made. The stage still changes and
        // sButton12 turns on. The single report names the missing file, and the help box keeps the
        // first text.
        QVERIFY(QFile::remove(QStringLiteral("DATA/HELPS/2.txt")));
        form->sButton11->click();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0], QStringLiteral("Не удалось открыть файл «%1»: нет такого файла или папки.")
                                 .arg(messagePath(QStringLiteral("DATA/HELPS/2.txt"))));
        QVERIFY(form->sButton12->isEnabled());
        QCOMPARE(form->sMemo1->toPlainText(), before);
    }

    void markingWords()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        typeLetters({{0, QStringLiteral("К")}, {2, QStringLiteral("О")}, {4, QStringLiteral("Т")}, {5, QStringLiteral("Д")}});
        form->sButton11Click();
        // Left and middle clicks mark nothing; the word box keeps its placeholder.
        clickCell(cell(0), Qt::LeftButton); // only the right button marks
        clickCell(cell(0), Qt::MiddleButton);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        for (int i : {0, 2, 4})
            rightClick(i);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КОТ"));
        // A marked cell turns yellow. The right click also focuses the cell and updates
        // FocusedCell.
        QCOMPARE(cell(2)->backgroundColor(), QColor(255, 255, 0));
        QVERIFY(cell(4)->hasFocus()); // a right click focuses too
        QCOMPARE(FocusedCell, 4);
        // Retyping cell 2 leaves the word box as it was, but the committed answer is read from the
        // cells, so it becomes КАТ.
        form->letters.setLetter(2, QStringLiteral("А")); // retyping does not change the word box
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КОТ"));
        // The first click in the clue box clears its placeholder so the real clue can be typed.
        QTest::mouseClick(form->sEdit2, Qt::LeftButton);
        QCOMPARE(form->sEdit2->text(), QString());
        typeText(form->sEdit2, QStringLiteral("Домашнее животное"));
        form->sButton17->click();
        QCOMPARE(form->draft.words().size(), 2);
        QCOMPARE(form->draft.words()[0].l, 3);
        QCOMPARE(form->draft.words()[0].Word, QStringLiteral("КАТ")); // what its cells spell
        QCOMPARE(form->draft.words()[0].Help, QStringLiteral("Домашнее животное"));
        // Committing clears the marks back to white, puts the answer in the list and restores both
        // placeholders.
        QCOMPARE(cell(2)->backgroundColor(), QColor(255, 255, 255));
        QCOMPARE(form->sListBox1->count(), 1);
        QCOMPARE(form->sListBox1->item(0)->text(), QStringLiteral("КАТ"));
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка для разгадывания"));

        // A repeated cell counts twice; clicking the word box empties it and
        // keeps the cells.
        rightClick(5);
        rightClick(5);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("ДД"));
        QTest::mouseClick(form->sEdit1, Qt::LeftButton);
        QCOMPARE(form->sEdit1->text(), QString());
        rightClick(4);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Т"));
        QCOMPARE(form->draft.currentCell(), 2);
        QTest::mouseClick(form->sEdit2, Qt::LeftButton); // no placeholder: stays
        form->sEdit2->setText(QStringLiteral("x"));
        QTest::mouseClick(form->sEdit2, Qt::LeftButton);
        QCOMPARE(form->sEdit2->text(), QStringLiteral("x"));
        form->sButton17Click();
        QCOMPARE(form->draft.words()[1].l, 3);
        // The word box lost the first two letters; the answer did not.
        QCOMPARE(form->draft.words()[1].Word, QStringLiteral("ДДТ"));
    }

    // The keyboard's context-menu keys on a cell: in stage 2 what a right
    // click does, so that a word can be marked without a mouse; in stage 1
    // nothing.
    void markingByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Both keys are the usual keyboard ways of asking for a context menu.
        QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void markingByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        typeLetters({{0, QStringLiteral("К")}, {2, QStringLiteral("О")}, {4, QStringLiteral("Т")}});
        // In stage 1 the key marks nothing: the draft's only word has no cells and cell 0 stays
        // white.
        const auto press = [&] { QTest::keyClick(form->windowHandle(), Qt::Key(key), modifiers); };
        cell(0)->focusByProgram();
        press();
        QCOMPARE(form->draft.words().size(), 1);
        QVERIFY(form->draft.words()[0].Cells.isEmpty());
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(cell(0)->backgroundColor(), QColor(255, 255, 255));

        form->sButton11Click();
        cell(0)->focusByProgram();
        // After the base only 0, 2 and 4 remain, so each Tab goes from one marked cell to the next
        // kept one.
        for (int i : {0, 2, 4}) {
            QVERIFY(cell(i)->hasFocus());
            press();
            QCOMPARE(cell(i)->backgroundColor(), QColor(255, 255, 0));
            QTest::keyClick(form->windowHandle(), Qt::Key_Tab); // on to the next cell kept
        }
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КОТ"));
        QCOMPARE(form->draft.words().size(), 1);
        QList<int> tags;
        for (const XY& xy : form->draft.words()[0].Cells)
            tags << xy.tag;
        // The marks are recorded in order of marking.
        QCOMPARE(tags, (QList<int>{0, 2, 4}));
        QCOMPARE(form->draft.currentCell(), 2);
        QCOMPARE(FocusedCell, 4);
        QVERIFY(reports.isEmpty());
    }

    // A whole word from the keyboard: cells marked with the Menu key, then
    // Tab round to the word tools, the clue typed over its placeholder, and
    // «>>» pressed with the space bar.
    void aWordFromTheKeyboardAlone()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("1"));
        typeLetters({{0, QStringLiteral("Д")}, {1, QStringLiteral("А")}});
        form->sButton11Click();
        cell(0)->focusByProgram();
        const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(form->windowHandle(), k, m);
        };
        // A 2 x 1 grid with both cells kept. Menu marks cell 0, Tab moves to cell 1, and Shift+F10
        // marks it.
        key(Qt::Key_Menu);
        key(Qt::Key_Tab);
        key(Qt::Key_F10, Qt::ShiftModifier);
        QStringList chain;
        // Three Tabs then pass through >>, the word box and the clue box, in that order.
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Tab);
            chain << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(chain, (QStringList{"sButton17", "sEdit1", "sEdit2"}));
        // Entering the clue box by Tab selects its placeholder, so typing replaces it.
        QCOMPARE(form->sEdit2->selectedText(), QStringLiteral("Подсказка для разгадывания"));
        typeText(form->sEdit2, QStringLiteral("Согласие"));
        // Two Backtabs go back to >>, and Space presses it as a click would.
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->sButton17);
        key(Qt::Key_Space);
        QCOMPARE(form->draft.words().size(), 2);
        QCOMPARE(form->draft.words()[0].Word, QStringLiteral("ДА"));
        QCOMPARE(form->draft.words()[0].Help, QStringLiteral("Согласие"));
        QCOMPARE(form->draft.words()[0].l, 2);
        QCOMPARE(form->sListBox1->count(), 1);
        QVERIFY(reports.isEmpty());
    }

    // Delete or Backspace in the word box does what a click on it does: the
    // box is emptied, the cells stay in the word.
    void wordBoxEmptiedFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void wordBoxEmptiedFromTheKeyboard()
    {
        QFETCH(int, key);
        openMaker(QStringLiteral("2"), QStringLiteral("1"));
        typeLetters({{0, QStringLiteral("Д")}, {1, QStringLiteral("А")}});
        form->sButton11Click();
        cell(0)->focusByProgram();
        // Cell 0 is marked first, so the word box holds a letter to empty.
        QTest::keyClick(form->windowHandle(), Qt::Key_Menu);
        form->sEdit1->setFocus();
        form->sEdit1->setCursorPosition(1); // in the middle of what it holds
        QTest::keyClick(form->windowHandle(), Qt::Key(key));
        QCOMPARE(form->sEdit1->text(), QString());
        QCOMPARE(form->draft.words()[0].Cells.size(), 1);
        QCOMPARE(cell(0)->backgroundColor(), QColor(255, 255, 0));
        QCOMPARE(letter(0), QStringLiteral("Д")); // the Delete of stage 1 is over
        cell(1)->focusByProgram();
        QTest::keyClick(form->windowHandle(), Qt::Key_Menu);
        // Marking after the emptying shows only the new cell's letter, А.
        QCOMPARE(form->sEdit1->text(), QStringLiteral("А"));
        QVERIFY(reports.isEmpty());
    }

    void wordBoxSpellingThePlaceholder()
    {
        openMaker(QStringLiteral("6"), QStringLiteral("1"));
        // The six cells are given the letters of the placeholder word followed by а.
        const QString letters = QStringLiteral("Словоа");
        for (int i = 0; i < 6; ++i)
            form->letters.setLetter(i, letters.mid(i, 1));
        form->sButton11Click();
        for (int i = 0; i < 5; ++i)
            rightClick(i);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        // After five marks the box's text equals its placeholder and is taken for it, so the sixth
        // mark starts from an empty box.
        rightClick(5); // the box reads as its placeholder, so it is emptied first
        QCOMPARE(form->sEdit1->text(), QStringLiteral("а"));
    }

    // Marking and adding show themselves as colours and a list: a screen
    // reader is told of each in words.
    void markingAndAddingAreSpoken()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("1"));
        typeLetters({{0, QStringLiteral("К")}, {1, QStringLiteral("О")}, {2, QStringLiteral("Т")}});
        form->sButton11Click();
        // Nothing is spoken before the first mark. Each mark then speaks the word so far, and a
        // commit speaks the word added.
        QCOMPARE(SpokenMessage::last(form.get()), QString());
        rightClick(0);
        QCOMPARE(SpokenMessage::last(form.get()), QStringLiteral("Клетка отмечена, слово: К"));
        rightClick(1);
        QCOMPARE(SpokenMessage::last(form.get()), QStringLiteral("Клетка отмечена, слово: КО"));
        rightClick(2);
        form->sButton17Click();
        QCOMPARE(SpokenMessage::last(form.get()), QStringLiteral("Слово КОТ добавлено"));
    }

    void commitWithoutCells()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("2"));
        form->sButton11Click();
        // A commit with no cells marked still adds a word. Its answer and clue are the two boxes'
        // placeholders.
        form->sButton17Click();
        QCOMPARE(form->draft.words()[0].l, 0);
        QVERIFY(form->draft.words()[0].Cells.isEmpty());
        QCOMPARE(form->draft.words()[0].Word, QStringLiteral("Слово"));
        QCOMPARE(form->draft.words()[0].Help, QStringLiteral("Подсказка для разгадывания"));
    }

    void saveWritesExactlyWhatWasMade()
    {
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        // К, О and Т are in 0, 2 and 4, and Д is in 3. Only КОТ is committed; Д is marked
        // afterwards and stays uncommitted.
        typeLetters({{0, QStringLiteral("К")}, {2, QStringLiteral("О")}, {4, QStringLiteral("Т")}, {3, QStringLiteral("Д")}});
        form->sButton11Click();
        for (int i : {0, 2, 4})
            rightClick(i);
        form->sEdit2->setText(QStringLiteral("Домашнее животное"));
        form->sButton17Click();
        rightClick(3); // the word in progress is never saved
        PromptAnswerer answerer({QStringLiteral("Пример")});
        form->sButton12->click();
        QVERIFY(reports.isEmpty());
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].caption, QStringLiteral("Сохранение кроссворда"));
        QCOMPARE(answerer.seen[0].prompt, QStringLiteral("Введите имя (тему) кроссворда"));
        // The title prompt proposes a default title that begins "Кроссворд ".
        QVERIFY(answerer.seen[0].field.startsWith(QStringLiteral("Кроссворд ")));
        QCOMPARE(savedPlainText(), fixture(QStringLiteral("slots/worked-example.txt")));
        // The uncommitted mark on cell 3 stays yellow after the save, and the grid no longer takes
        // input.
        QCOMPARE(cell(3)->backgroundColor(), QColor(255, 255, 0));
        QCOMPARE(form->stage.stage(), MakerRules::Stage::Saved);
        QVERIFY(!form->stage.gridTakesInput());
        // Hidden files are listed as well, so exactly one file may remain in the folder and
        // nothing else written beside it.
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Crossword3.txt")});
    }

    void titles_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QByteArray>("expected");
        // Expected is the plain saved text: the title, "2 1" for the size, a word count of 1, then
        // 1 and 0 for the word's cells, the answer X and the clue. An empty answer saves an empty
        // title.
        QTest::newRow("empty title") << std::optional<QString>(QString()) << "a" << QByteArray("\r\n2 1\r\n1\r\n1\r\n0\r\nX\r\na\r\n");
        QTest::newRow("255 characters, some outside the code page")
            << std::optional<QString>(QString(250, QLatin1Char('x')) + QStringLiteral("☃😀ab"))
            << "a" << QByteArray(250, 'x') + "??ab\r\n2 1\r\n1\r\n1\r\n0\r\nX\r\na\r\n";
        QTest::newRow("pasted lines in the clue")
            << std::optional<QString>(QStringLiteral("T")) << "one\ntwo" << QByteArray("T\r\n2 1\r\n1\r\n1\r\n0\r\nX\r\none two\r\n");
    }
    void titles()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, clue);
        QFETCH(QByteArray, expected);
        openMaker(QStringLiteral("2"), QStringLiteral("1"));
        form->letters.setLetter(0, QStringLiteral("X"));
        form->sButton11Click();
        rightClick(0);
        form->sEdit2->clear();
        // The clue goes in through the clipboard so that the paste path, which can carry a
        // newline, is the one used.
        QApplication::clipboard()->setText(clue);
        form->sEdit2->paste();
        form->sButton17Click();
        PromptAnswerer answerer({answer});
        form->sButton12Click();
        QCOMPARE(savedPlainText(), expected);
    }

    void cancelSavesUnderTheDefaultTitle()
    {
        openMaker(QStringLiteral("1"), QStringLiteral("1"));
        form->sButton11Click();
        // Cancel at the title prompt still saves, under the proposed title.
        PromptAnswerer answerer({std::nullopt});
        const QDateTime before = QDateTime::currentDateTime();
        form->sButton12Click();
        const QByteArray text = savedPlainText();
        // The title is the text up to the first CR.
        const QString title = AnsiCodec::decode(text.left(text.indexOf('\r')));
        QCOMPARE(title, answerer.seen[0].field);
        // The default title is built from the current time, so the result is checked against the
        // times read before and after the save; a change of the clock between the two cannot fail
        // the test.
        QVERIFY(title == MakerRules::defaultTitle(before) || title == MakerRules::defaultTitle(QDateTime::currentDateTime()));
        // Then "1 1" for the size and a word count of 0.
        QVERIFY(text.endsWith("\r\n1 1\r\n0\r\n"));
    }

    void failedSaves_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("prompted");
        // %F and %D stand for the slot file's and the folder's display paths. In the first two
        // rows the save fails before the title prompt; on a full disk it fails after it.
        QTest::newRow("no CROSSWORDS folder") << "folder" << "Не удалось создать файл «%F»: нет папки «%D»." << false;
        QTest::newRow("read-only slot file") << "read-only" << "Не удалось создать файл «%F»: нет прав доступа." << false;
        QTest::newRow("disk full") << "disk-full" << "Не удалось записать файл «%F»: на диске нет места." << true;
    }
    void failedSaves()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, prompted);
        // The slot's file is there when the maker opens: a save replaces it
        // without asking, as the one the author chose to replace.
        const QByteArray old = scrambled("old\r\n1 1\r\n0\r\n");
        // The old file is written only where its folder is kept.
        if (fault != QLatin1String("folder"))
            writeBytes(slotFileOnDisk(3), old);
        openMaker(QStringLiteral("1"), QStringLiteral("1"));
        form->letters.setLetter(0, QStringLiteral("Я"));
        form->sButton11Click();
        rightClick(0);
        form->sButton17Click();
        if (fault == QLatin1String("folder")) {
            QVERIFY(QDir(QStringLiteral("DATA/CROSSWORDS")).removeRecursively());
        } else {
            if (fault == QLatin1String("read-only"))
                SafeFile::testFaults().failCreate = true; // root writes through chmod
            else
                SafeFile::testFaults().failAfterBytes = 5;
        }
        // The probe records the stage while any modal box is up. Only where the prompt is shown
        // should the stage already read Saved while the title is asked for.
        bool stage3DuringPrompt = false;
        PromptAnswerer answerer({QStringLiteral("Title")});
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget())
                stage3DuringPrompt = form->stage.stage() == MakerRules::Stage::Saved;
        });
        probe.start(1);
        form->sButton12->click();
        // Both placeholders are replaced with the display paths before comparing, so the expected
        // text matches the shown message exactly.
        message.replace(QStringLiteral("%F"), messagePath(slotFileOnDisk(3)))
            .replace(QStringLiteral("%D"), messagePath(QStringLiteral("DATA/CROSSWORDS")));
        QCOMPARE(reports, QStringList{message});
        QCOMPARE(answerer.seen.size(), prompted ? 1 : 0);
        QCOMPARE(stage3DuringPrompt, prompted);
        if (fault == QLatin1String("folder"))
            QVERIFY(!QDir(QStringLiteral("DATA/CROSSWORDS")).exists());
        else
            QCOMPARE(readBytes(slotFileOnDisk(3)), old); // the old file, whole
        // The words are not lost: the author can save again once it is put right.
        QCOMPARE(form->stage.stage(), MakerRules::Stage::Words);
        QVERIFY(form->stage.gridTakesInput());
        // With the folder restored and no fault left set, a second save must succeed.
        QDir().mkpath(QStringLiteral("DATA/CROSSWORDS"));
        PromptAnswerer again({QStringLiteral("Title")});
        form->sButton12Click();
        // The count of reports is unchanged, and the file holds the word committed before the
        // failed save.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(savedPlainText(), QByteArray("Title\r\n1 1\r\n1\r\n1\r\n0\r\n\xDF\r\n\xCF\xEE\xE4\xF1\xEA\xE0\xE7\xEA\xE0 \xE4\xEB\xFF \xF0\xE0\xE7\xE3\xE0\xE4\xFB\xE2\xE0\xED\xE8\xFF\r\n"));
    }

    void closingWritesNothingAndEmptiesTheWords()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("2"));
        form->letters.setLetter(0, QStringLiteral("A"));
        form->sButton11Click();
        rightClick(0);
        form->sButton17Click();
        // Closing writes no file, empties the draft, and destroys the scroll box, so its guarded
        // pointer reads null.
        form->close();
        QVERIFY(form->draft.words().isEmpty());
        QVERIFY(!form->sScrollBox1);
        QVERIFY(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files).isEmpty());
    }

    void escapeDoesNotThrowTheWorkAway()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("2"));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Escape on a stage button neither closes the window nor drops the grid.
        QTest::keyClick(form->sButton11, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QCOMPARE(form->CompList.count(), 4);
    }

    // A saved crossword reopened: as if its base had just been made, its
    // words committed; saved at once, it is the same crossword.
    void reopenedCrossword_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("letters");
        // The letters column is in gridLetters' notation. Cells in no word are gone, and each cell
        // of a word keeps its letter.
        QTest::newRow("words sharing a cell") << QStringList{"0 2 4=КОТ", "4 5=ТЫ"} << "К.О.ТЫ";
        QTest::newRow("a bent word") << QStringList{"0 1 3=ДОМ"} << "ДО.М..";
        QTest::newRow("a word of one cell") << QStringList{"5=Я"} << ".....Я";
        // "=" is a word with no cells. In "0 2=К" the answer has one letter for two cells, so cell
        // 2 stays but is empty, shown as "_".
        QTest::newRow("a word without cells, one shorter than its cells") << QStringList{"=", "0 2=К"} << "К._...";
        QTest::newRow("no words") << QStringList{} << "......";
    }
    void reopenedCrossword()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, letters);
        const Crossword stored = crosswordOf(words);
        {
            // This answerer lives only within the block and must stay unused, because a reopened
            // crossword asks for no size.
            PromptAnswerer sizes({QStringLiteral("9"), QStringLiteral("9")});
            reopenMaker(stored);
            QVERIFY(sizes.seen.isEmpty()); // no size prompt
        }
        QVERIFY(reports.isEmpty());
        QCOMPARE(form->CompList.count(), 6);
        QCOMPARE(gridLetters(), letters);
        for (int i = 0; i < 6; ++i) {
            if (const LetterCell* c = cell(i)) {
                // Each kept cell stands at its column and row, takes right clicks and starts
                // unmarked.
                QCOMPARE(c->gridPos(), QPoint(35 * (i / 2), 35 * (i % 2)));
                QVERIFY(c->hasMouseDownHandler());
                QCOMPARE(c->backgroundColor(), QColor(255, 255, 255));
            }
        }
        QStringList answers;
        for (const CW& word : stored.words)
            answers << word.Word;
        QCOMPARE(listItems(form->sListBox1), answers);
        // Every stored word comes back committed, and the timer is stopped because the stage is
        // Words.
        QCOMPARE(form->draft.committedCount(), qsizetype(words.size()));
        QCOMPARE(form->stage.stage(), MakerRules::Stage::Words);
        QVERIFY(!form->Timer1->isActive());
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(form->sMemo1->toPlainText(), TextDocument::load(QStringLiteral("DATA\\HELPS\\2.txt")));

        // Cancelling keeps the crossword's own title. Saving at once must give exactly the text
        // the stored crossword formats to.
        PromptAnswerer title({std::nullopt});
        form->sButton12->click();
        QVERIFY(reports.isEmpty());
        QCOMPARE(title.seen.size(), 1);
        QCOMPARE(title.seen[0].field, QStringLiteral("Звери")); // its own title proposed
        QCOMPARE(savedPlainText(), SlotFile::formatCrossword(stored));
        QVERIFY(form->sButton13->isEnabled());
    }

    // The largest crossword the bounds allow comes back whole: 200 x 200,
    // 20,000 words, every cell in some word, saved unchanged to the same text.
    void reopenedLargestCrossword()
    {
        Crossword stored{QStringLiteral("Большой"), 200, 200, {}};
        // Word w uses cells 2w and 2w + 1, so 20,000 words cover all 40,000 cells.
        for (qint32 w = 0; w < 20000; ++w) {
            CW word;
            word.Cells = {XY{2 * w}, XY{2 * w + 1}};
            word.l = 2;
            word.Word = QStringLiteral("ДА");
            word.Help = QStringLiteral("Подсказка %1").arg(w + 1);
            stored.words.append(word);
        }
        reopenMaker(stored);
        QVERIFY(reports.isEmpty());
        QCOMPARE(form->CompList.count(), 40000);
        QCOMPARE(form->sListBox1->count(), 20000);
        // Cell 39999 is the second cell of the last word and holds А. It sits in column 39999 /
        // 200 = 199 and row 199.
        QCOMPARE(letter(39999), QStringLiteral("А"));
        QCOMPARE(cell(39999)->gridPos(), QPoint(35 * 199, 35 * 199));
        PromptAnswerer title({std::nullopt});
        form->sButton12Click();
        QCOMPARE(savedPlainText(), SlotFile::formatCrossword(stored));
    }

    void reopenedExampleSavedUnchangedIsTheSameFile()
    {
        // The fixture goes in scrambled and is opened as the menu opens it.
        writeBytes(slotFileOnDisk(3), scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));
        form = std::make_unique<TForm2>();
        form->FileToOpen = SlotPath;
        form->CrosswordToChange = SlotFile::readCrossword(SlotPath);
        form->show();
        QTRY_VERIFY(form->sButton12->isEnabled());
        PromptAnswerer title({std::nullopt});
        form->sButton12Click();
        // It must come out byte for byte equal to the scrambled fixture, the scrambling included.
        QCOMPARE(readBytes(slotFileOnDisk(3)), fixture(QStringLiteral("slots/worked-example.scrambled")));
    }

    // Ctrl+Z takes back the last mark, wherever the focus is but in the
    // clue box.
    void takingBackMarks_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in the cell last marked") << "cell";
        QTest::newRow("in the word box") << "sEdit1";
        QTest::newRow("on a stage button") << "sButton12";
        QTest::newRow("on >>") << "sButton17";
        QTest::newRow("in the word list") << "sListBox1";
    }
    void takingBackMarks()
    {
        QFETCH(QString, focus);
        openMaker(QStringLiteral("3"), QStringLiteral("2"));
        typeLetters({{0, QStringLiteral("К")}, {2, QStringLiteral("О")}, {4, QStringLiteral("Т")}});
        form->sButton11Click();
        // Cell 4 is marked twice, which gives КОТТ.
        for (int i : {0, 2, 4, 4})
            rightClick(i);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КОТТ"));
        // Apart from the cell row, the focus is put on the named widget; the clue box is left out,
        // since it keeps its own undo.
        if (focus == QLatin1String("cell"))
            QVERIFY(cell(4)->hasFocus());
        else
            form->findChild<QWidget*>(focus)->setFocus();
        const QColor yellow(255, 255, 0), white(255, 255, 255);

        pressCtrlZ(form.get());
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КОТ"));
        QCOMPARE(cell(4)->backgroundColor(), yellow); // still marked once
        QCOMPARE(letter(4), QStringLiteral("Т")); // the cell's own undo did not run
        pressCtrlZ(form.get());
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КО"));
        QCOMPARE(cell(4)->backgroundColor(), white);
        QCOMPARE(cell(2)->backgroundColor(), yellow);
        // The last two presses take back 2 and then 0. The word in progress is then empty and the
        // box shows its placeholder again.
        pressCtrlZ(form.get());
        pressCtrlZ(form.get());
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(cell(0)->backgroundColor(), white);
        QVERIFY(form->draft.words().last().Cells.isEmpty());
        pressCtrlZ(form.get()); // nothing marked: nothing happens
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        // No letter changed along the way, even with the focus in a cell.
        QCOMPARE(gridLetters(), QStringLiteral("К.О.Т."));
        QVERIFY(reports.isEmpty());

        // The word committed next holds only what is marked after.
        rightClick(2);
        rightClick(4);
        form->sButton17Click();
        QCOMPARE(form->draft.words()[0].Word, QStringLiteral("ОТ"));
        QCOMPARE(form->draft.words()[0].l, 2);
        QCOMPARE(form->draft.words()[0].Cells[0].tag, 2);
        pressCtrlZ(form.get()); // a committed word is not taken apart
        QCOMPARE(form->draft.words()[0].l, 2);
        QCOMPARE(form->sListBox1->count(), 1);
    }

    void clueBoxKeepsItsOwnUndo()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("1"));
        typeLetters({{0, QStringLiteral("Д")}, {1, QStringLiteral("А")}});
        form->sButton11Click();
        rightClick(0);
        // The focus is in the clue box, and its text is typed fresh so that there is an edit to
        // undo.
        form->sEdit2->setFocus();
        form->sEdit2->clear();
        typeText(form->sEdit2, QStringLiteral("Согласие"));
        pressCtrlZ(form.get());
        // The press undid the clue typing and left the mark on cell 0 in place.
        QVERIFY(form->sEdit2->text() != QStringLiteral("Согласие")); // the typing was undone
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Д")); // not the mark
        QCOMPARE(form->draft.words().last().Cells.size(), 1);
    }

    // A letter retyped at a crossing: both answers follow it, the list and the
    // file at once, with no other step before the save.
    void retypedLetterChangesTheAnswersThroughIt()
    {
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ"}));
        // Cell 4 is shared by КОТ and ТЫ, so retyping it to М changes both answers in the list at
        // once.
        cell(4)->focusByProgram();
        typeText(cell(4), QStringLiteral("М"));
        QCOMPARE(letter(4), QStringLiteral("М"));
        QCOMPARE(listItems(form->sListBox1), (QStringList{QStringLiteral("КОМ"), QStringLiteral("МЫ")}));
        PromptAnswerer title({std::nullopt});
        form->sButton12->click();
        QVERIFY(reports.isEmpty());
        // The save carries both changed answers without any other step.
        QCOMPARE(savedPlainText(), SlotFile::formatCrossword(crosswordOf({"0 2 4=КОМ", "4 5=МЫ"})));
    }

    void emptyingACellOfAWordIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete);
    }
    void emptyingACellOfAWordIsRefused()
    {
        QFETCH(int, key);
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ"}));
        // Cell 5 belongs to ТЫ. Focusing it selects its letter, so the key would clear it.
        cell(5)->focusByProgram(); // its letter selected
        QString message;
        QTimer closer;
        // Any modal QMessageBox is read and accepted. PromptAnswerer ignores such boxes, so the
        // two cannot interfere.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        closer.start(5);
        QTest::keyClick(form->grid->editor(), Qt::Key(key));
        QTRY_VERIFY(!message.isEmpty());
        // The message names the word that would lose a letter, and the cell, the editor and the
        // answer all keep Ы.
        QVERIFY2(message.contains(QStringLiteral("«ТЫ»")), qPrintable(message));
        QCOMPARE(letter(5), QStringLiteral("Ы"));
        QCOMPARE(form->grid->editor()->text(), QStringLiteral("Ы"));
        QCOMPARE(form->draft.words()[1].Word, QStringLiteral("ТЫ"));
        QVERIFY(reports.isEmpty());
    }

    // A word chosen in the list, its clue changed: it keeps its place and so
    // its number, even where it shares a cell with another word.
    void changingAClueInPlace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click and >>") << "click";
        QTest::newRow("arrow keys and Enter") << "keys";
    }
    void changingAClueInPlace()
    {
        QFETCH(QString, how);
        // Word 1 is ТЫ, which shares cell 4 with КОТ.
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ", "1 3=ДА"}));
        const QColor white(255, 255, 255);
        if (how == QLatin1String("click")) {
            // Row 1 is chosen either by a click on it, or by Down from row 0 with the list
            // focused.
            QListWidgetItem* item = form->sListBox1->item(1);
            QTest::mouseClick(form->sListBox1->viewport(), Qt::LeftButton, {},
                              form->sListBox1->visualItemRect(item).center());
        } else {
            form->sListBox1->setFocus();
            form->sListBox1->setCurrentRow(0);
            QTest::keyClick(form->sListBox1, Qt::Key_Down);
        }
        QCOMPARE(form->selectedWord(), 1);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("ТЫ"));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка 2"));
        // The chosen word's cells, 4 and 5, are highlighted, while cell 0 of КОТ stays white.
        for (int i : {4, 5})
            QVERIFY(cell(i)->backgroundColor() != white);
        QCOMPARE(cell(0)->backgroundColor(), white);
        form->sEdit2->setFocus();
        form->sEdit2->selectAll();
        typeText(form->sEdit2, QStringLiteral("Ты и я"));
        // Committing writes the new clue into word 1 in its place rather than adding a word. The
        // list order and the count of 3 are unchanged.
        if (how == QLatin1String("click"))
            form->sButton17->click();
        else
            QTest::keyClick(form->sEdit2, Qt::Key_Return);
        // -1 means no word is chosen, and the boxes return to their placeholders.
        QCOMPARE(form->selectedWord(), -1);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка для разгадывания"));
        for (int i : {0, 1, 2, 3, 4, 5})
            QCOMPARE(cell(i)->backgroundColor(), white);
        QCOMPARE(listItems(form->sListBox1), (QStringList{"КОТ", "ТЫ", "ДА"}));
        // The item's text stays the answer; its description gives the number and the new clue.
        QCOMPARE(form->sListBox1->item(1)->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("2. Ты и я"));
        QCOMPARE(form->draft.committedCount(), qsizetype(3));
        PromptAnswerer title({std::nullopt});
        form->sButton12->click();
        QVERIFY(reports.isEmpty());
        Crossword expected = crosswordOf({"0 2 4=КОТ", "4 5=ТЫ", "1 3=ДА"});
        expected.words[1].Help = QStringLiteral("Ты и я");
        QCOMPARE(savedPlainText(), SlotFile::formatCrossword(expected));
    }

    // Escape, or a click on the grid, puts the chosen word down unchanged and
    // gives the boxes back to the word in progress as it was.
    void leavingAChosenWordChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("a click on a cell") << "click";
    }
    void leavingAChosenWordChangesNothing()
    {
        QFETCH(QString, how);
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ"}));
        // A word in progress, cell 0 with clue "Начатая", is put aside while ТЫ is chosen.
        rightClick(0); // a word in progress: К
        form->sEdit2->setText(QStringLiteral("Начатая"));
        form->sListBox1->setCurrentRow(1);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("ТЫ"));
        form->sEdit2->setFocus();
        // The clue typed into the chosen word must be dropped when the choice is left.
        form->sEdit2->setText(QStringLiteral("Брошенная"));
        if (how == QLatin1String("escape"))
            QTest::keyClick(form->sEdit2, Qt::Key_Escape);
        else
            clickCell(cell(2), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QCOMPARE(form->selectedWord(), -1);
        // The word in progress comes back with its mark and its clue, ТЫ's clue is unchanged, and
        // no row stays current.
        QCOMPARE(form->sEdit1->text(), QStringLiteral("К"));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Начатая"));
        QCOMPARE(form->draft.words()[1].Help, QStringLiteral("Подсказка 2"));
        QCOMPARE(cell(0)->backgroundColor(), QColor(255, 255, 0)); // still marked
        QCOMPARE(cell(4)->backgroundColor(), QColor(255, 255, 255));
        QCOMPARE(form->sListBox1->currentRow(), -1);
        form->sButton17->click(); // the word in progress is committed as begun
        QCOMPARE(form->draft.words()[2].Word, QStringLiteral("К"));
        QCOMPARE(form->draft.words()[2].Help, QStringLiteral("Начатая"));
        QCOMPARE(form->draft.words()[1].Help, QStringLiteral("Подсказка 2"));
    }

    // The items stay the answers; the number and the clue are each item's
    // description, and follow a word removed before them.
    void wordItemsDescribeNumberAndClue()
    {
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ", "1 3=ДА"}));
        const auto descriptions = [this] {
            QStringList out;
            for (int i = 0; i < form->sListBox1->count(); ++i)
                out << form->sListBox1->item(i)->data(Qt::AccessibleDescriptionRole).toString();
            return out;
        };
        // Each description is the word's number, counting from 1, and its clue.
        QCOMPARE(descriptions(), (QStringList{"1. Подсказка 1", "2. Подсказка 2", "3. Подсказка 3"}));
        form->sListBox1->setCurrentRow(0);
        // Removing word 0 renumbers the rest, so ТЫ becomes 1.
        form->sListBox1DeleteWord(0);
        QCOMPARE(listItems(form->sListBox1), (QStringList{"ТЫ", "ДА"}));
        QCOMPARE(descriptions(), (QStringList{"1. Подсказка 2", "2. Подсказка 3"}));
        // The row now current waits for a click: the boxes and the grid stay
        // ready for a new word.
        QCOMPARE(form->selectedWord(), -1);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        for (int i : {0, 2, 4, 5})
            QCOMPARE(cell(i)->backgroundColor(), QColor(255, 255, 255));
        QListWidgetItem* current = form->sListBox1->currentItem();
        QVERIFY(current);
        QTest::mouseClick(form->sListBox1->viewport(), Qt::LeftButton, {},
                          form->sListBox1->visualItemRect(current).center());
        // A click on the current row chooses it, and the boxes then show its answer and clue.
        QCOMPARE(form->selectedWord(), form->sListBox1->row(current));
        QCOMPARE(form->sEdit1->text(), current->text());
        QCOMPARE(form->sEdit2->text(), form->draft.words()[form->selectedWord()].Help);
        // Escape in the clue box puts the choice down and brings back both placeholders.
        QTest::keyClick(form->sEdit2, Qt::Key_Escape);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка для разгадывания"));
    }

    void clickSpot(int column, int row)
    {
        // Clicks the middle of a grid position whether or not a cell stands there, so spots left
        // empty by the base can be hit. Column c, row r is at 35c + 17, 35r + 17.
        QTest::mouseClick(form->grid->cellLayer(), Qt::LeftButton, {}, QPoint(35 * column + 17, 35 * row + 17));
    }

    // A new cell next to a word's last cell, in a new crossword and a
    // reopened one alike: a word through both is saved.
    void aNewCellTakesAWord_data()
    {
        QTest::addColumn<bool>("reopened");
        QTest::newRow("new crossword") << false;
        QTest::newRow("reopened crossword") << true;
    }
    void aNewCellTakesAWord()
    {
        QFETCH(bool, reopened);
        if (reopened) {
            reopenMaker(crosswordOf({"0 2=КО"}));
        } else {
            openMaker(QStringLiteral("3"), QStringLiteral("2"));
            typeLetters({{0, QStringLiteral("К")}, {2, QStringLiteral("О")}});
            form->sButton11Click();
            rightClick(0);
            rightClick(2);
            form->sEdit2->setText(QStringLiteral("Подсказка 1"));
            form->sButton17Click();
        }
        // On 3 x 2, column 2 of row 0 is cell 2 * 2 + 0 = 4, which the base removed because it was
        // in no word.
        QVERIFY(!cell(4));
        clickSpot(2, 0);
        QVERIFY(cell(4));
        // A click there makes a new empty cell 4 that takes the focus.
        QVERIFY(cell(4)->hasFocus());
        QCOMPARE(letter(4), QString());
        typeText(cell(4), QStringLiteral("Т"));
        for (int i : {0, 2, 4})
            rightClick(i);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("КОТ"));
        form->sEdit2->setText(QStringLiteral("Подсказка 2"));
        form->sButton17Click();
        PromptAnswerer title({QStringLiteral("Звери")});
        form->sButton12->click();
        QVERIFY(reports.isEmpty());
        // In both the new and the reopened crossword, КОТ through 0, 2 and 4 is saved after КО.
        QCOMPARE(savedPlainText(), SlotFile::formatCrossword(crosswordOf({"0 2=КО", "0 2 4=КОТ"})));
    }

    // A new cell left without a letter goes when the focus leaves it; the
    // arrow keys reach such spots too; outside the grid no cell comes.
    void anEmptyNewCellGoesAgain()
    {
        reopenMaker(crosswordOf({"0 2=КО"}));
        // Column 2, row 1 is cell 5, made new by the click.
        clickSpot(2, 1);
        QVERIFY(cell(5) && cell(5)->hasFocus());
        // Left moves to column 1, row 1, which is cell 3 and also a new spot. Cell 5 was left
        // empty, so it goes; QTRY allows for its removal coming later.
        QTest::keyClick(form->grid->editor(), Qt::Key_Left); // to the spot of cell 3, also new
        QVERIFY(cell(3) && cell(3)->hasFocus());
        QTRY_VERIFY(!cell(5));
        // Up reaches cell 2, which already stood, and the empty cell 3 goes.
        QTest::keyClick(form->grid->editor(), Qt::Key_Up); // to cell 2, standing
        QVERIFY(cell(2)->hasFocus());
        QTRY_VERIFY(!cell(3));
        QCOMPARE(letter(2), QStringLiteral("О"));
        clickSpot(2, 1);
        QVERIFY(cell(5));
        form->sEdit2->setFocus(); // the focus leaves the grid
        QTRY_VERIFY(!cell(5));
        // Column 3 lies past the grid's three columns, so no cell is made and CompList stays at 6.
        clickSpot(3, 0); // past the last column
        QCOMPARE(form->CompList.count(), 6);
        QCOMPARE(gridLetters(), QStringLiteral("К.О..."));
    }

    // A new cell marked into a word while still empty: the word is not
    // added until the cell has its letter, and nothing of it is lost.
    void aWordWithAnEmptyNewCellWaitsForItsLetter()
    {
        reopenMaker(crosswordOf({"0 2=КО"}));
        // Cell 4 is new and still empty when it is marked into КОТ.
        clickSpot(2, 0);
        for (int i : {0, 2, 4})
            rightClick(i);
        form->sEdit2->setText(QStringLiteral("Подсказка 2"));
        // The commit is refused with one report about the empty cell. The list keeps КО, and the
        // cell and the typed clue remain.
        form->sButton17->click();
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().contains(QStringLiteral("пустая клетка")), qPrintable(reports.first()));
        QCOMPARE(listItems(form->sListBox1), QStringList{"КО"});
        QVERIFY(cell(4));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка 2"));
        // Once the cell has its letter, the same commit succeeds and adds no report.
        typeText(cell(4), QStringLiteral("Т"));
        form->sButton17->click();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(listItems(form->sListBox1), (QStringList{"КО", "КОТ"}));
    }

    // Ctrl+Z after a mark of a new cell takes the mark back; the cell, which
    // has its letter, stays, and the word in progress is not saved.
    void takingBackAMarkOfANewCell()
    {
        reopenMaker(crosswordOf({"0 2=КО"}));
        clickSpot(2, 0);
        typeText(cell(4), QStringLiteral("Т"));
        rightClick(4);
        QCOMPARE(cell(4)->backgroundColor(), QColor(255, 255, 0));
        // Ctrl+Z takes the mark off cell 4 and empties the word in progress.
        pressCtrlZ(form.get());
        QVERIFY(form->draft.words().last().Cells.isEmpty());
        QCOMPARE(cell(4)->backgroundColor(), QColor(255, 255, 255));
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        // Clicking cell 0 moves the focus away from cell 4, and the short wait lets any removal
        // that is due run. Cell 4 has a letter, so it stays.
        clickCell(cell(0), Qt::LeftButton);
        QTest::qWait(1);
        QCOMPARE(letter(4), QStringLiteral("Т"));
        PromptAnswerer title({std::nullopt});
        form->sButton12->click();
        // Cell 4 is in no committed word, so the saved crossword is just КО.
        QCOMPARE(savedPlainText(), SlotFile::formatCrossword(crosswordOf({"0 2=КО"})));
    }

    // Tab passing through the list chooses no word: the clue typed next is
    // the new word's, not the first word's.
    void tabbingThroughTheListChoosesNothing()
    {
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ"}));
        // Reaching the list by Tab chooses no word, so the boxes stay with the new word.
        form->sListBox1->setFocus(Qt::TabFocusReason);
        QVERIFY(form->sListBox1->hasFocus());
        QCOMPARE(form->selectedWord(), -1);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        // Moving within the list does choose a word.
        QTest::keyClick(form->sListBox1, Qt::Key_Down); // moving in the list chooses
        QVERIFY(form->selectedWord() >= 0);
    }

    void enterInTheClueBoxAddsTheWord_data()
    {
        QTest::addColumn<int>("key");
        // Both Enter keys commit from the clue box, just as >> does.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
    }
    void enterInTheClueBoxAddsTheWord()
    {
        QFETCH(int, key);
        openMaker(QStringLiteral("2"), QStringLiteral("1"));
        typeLetters({{0, QStringLiteral("Д")}, {1, QStringLiteral("А")}});
        form->sButton11Click();
        rightClick(0);
        rightClick(1);
        form->sEdit2->setFocus();
        form->sEdit2->clear();
        typeText(form->sEdit2, QStringLiteral("Согласие"));
        QTest::keyClick(form->sEdit2, Qt::Key(key));
        QCOMPARE(form->draft.committedCount(), qsizetype(1));
        QCOMPARE(form->draft.words()[0].Word, QStringLiteral("ДА"));
        QCOMPARE(form->draft.words()[0].Help, QStringLiteral("Согласие"));
        QCOMPARE(listItems(form->sListBox1), QStringList{QStringLiteral("ДА")});
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка для разгадывания"));
        QCOMPARE(cell(0)->backgroundColor(), QColor(255, 255, 255));
    }

    // An author's report, with a real mouse and keyboard: a word's clue
    // changed in place through the list and Enter, then a click on a cell of
    // another word must put the focus there, so that the letter typed next
    // goes into the cell and not into the clue.
    void aClickOnACellAfterAClueChangedTakesTheFocus_data()
    {
        // Cells run down the columns. In the 3 x 3 rows, КИ at 0 and 3 runs across the top, КОТ at
        // 0, 1, 2 runs down the first column, and ТОК at 2, 5, 8 runs across the bottom. In the 4
        // x 3 row, КОТ at 0, 3, 6 runs across the top, ТОК at 6, 7, 8 runs down the third column,
        // and КИ at 8, 11 runs across the bottom.
        QTest::addColumn<int>("countX");
        QTest::addColumn<int>("countY");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("chosenRow"); // ТОК's
        QTest::addColumn<int>("clicked"); // И's cell
        // The cell in the grid's edit box before the word is chosen: the box
        // then lies over it, out of focus, and takes the click itself.
        QTest::addColumn<int>("before");
        // As «Кроссворд из списка слов» lays out КОТ, ТОК and КИ.
        QTest::newRow("laid out from the list")
            << 3 << 3 << QStringList{"0 3=КИ", "0 1 2=КОТ", "2 5 8=ТОК"} << 2 << 3 << -1;
        // chosenRow is ТОК's place in the entries, and clicked is the cell of И.
        QTest::newRow("КИ across the bottom") << 4 << 3 << QStringList{"0 3 6=КОТ", "6 7 8=ТОК", "8 11=КИ"} << 1 << 11 << -1;
        QTest::newRow("И was the cell last in the box")
            << 3 << 3 << QStringList{"0 3=КИ", "0 1 2=КОТ", "2 5 8=ТОК"} << 2 << 3 << 3;
        QTest::newRow("another cell was last in the box")
            << 3 << 3 << QStringList{"0 3=КИ", "0 1 2=КОТ", "2 5 8=ТОК"} << 2 << 3 << 5;
    }
    void aClickOnACellAfterAClueChangedTakesTheFocus()
    {
        QFETCH(int, countX);
        QFETCH(int, countY);
        QFETCH(QStringList, entries);
        QFETCH(int, chosenRow);
        QFETCH(int, clicked);
        QFETCH(int, before);
        // Skipped except on the X11 platform, since xdotool's input goes through the X server.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs real X input: run under scripts/with-display (test_maker_x11)");
        Crossword stored{QStringLiteral("Звери"), countX, countY, wordsFromEntries(entries)};
        for (qsizetype i = 0; i < stored.words.size(); ++i)
            stored.words[i].Help = QStringLiteral("Подсказка %1").arg(i + 1);
        reopenMaker(stored);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The window manager places the window a moment after it shows.
        QTest::qWait(300);
        const auto focusName = [] {
            const QWidget* focus = QApplication::focusWidget();
            return QStringLiteral("the focus is on %1").arg(focus ? focus->objectName() : QStringLiteral("nothing"));
        };

        if (before >= 0) {
            // The cell is first clicked for real and must take the focus, which puts the grid's
            // edit box over it.
            QVERIFY(realClick(form->grid->cellLayer(), cell(before)->rect().center()));
            QTRY_VERIFY2(cell(before)->hasFocus(), qPrintable(focusName()));
        }

        // The list shows two rows whole: the wheel brings a third into view.
        QListWidget* list = form->sListBox1;
        // At most five turns of the wheel. In X, button 5 scrolls down, and the turns go on until
        // the chosen row lies wholly within the viewport.
        for (int turn = 0; turn < 5 && !list->viewport()->rect().contains(list->visualItemRect(list->item(chosenRow)));
             ++turn) {
            const QPoint at = list->viewport()->mapToGlobal(list->viewport()->rect().center());
            QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                             QStringLiteral("click"), QStringLiteral("5")}));
            QTest::qWait(100);
        }
        QVERIFY(realClick(list->viewport(), list->visualItemRect(list->item(chosenRow)).center()));
        QTRY_COMPARE(form->selectedWord(), chosenRow);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("ТОК"));
        QVERIFY(realClick(form->sEdit2, form->sEdit2->rect().center()));
        QTRY_VERIFY2(form->sEdit2->hasFocus(), qPrintable(focusName()));
        // ctrl+a selects the whole clue, so the typed letters replace it.
        QVERIFY(realKeys({"ctrl+a", "p", "o", "t", "o", "k"}));
        QTRY_COMPARE(form->sEdit2->text(), QStringLiteral("potok"));
        // Return commits the new clue to the chosen word and ends the choice.
        QVERIFY(realKeys({"Return"}));
        QTRY_COMPARE(form->selectedWord(), -1);
        QCOMPARE(form->draft.words()[chosenRow].Help, QStringLiteral("potok"));

        // The real click on the other word's cell must take the focus, so the x typed next lands
        // in that cell and the clue box keeps its placeholder.
        QVERIFY(realClick(form->grid->cellLayer(), cell(clicked)->rect().center()));
        QTRY_VERIFY2(cell(clicked)->hasFocus(), qPrintable(focusName()));
        QVERIFY(realKeys({"x"}));
        QTRY_COMPARE(letter(clicked), QStringLiteral("x"));
        QCOMPARE(form->sEdit2->text(), QStringLiteral("Подсказка для разгадывания"));
        QVERIFY(reports.isEmpty());
    }

    // A signal of the grid that arrives for a cell already gone (removed
    // meanwhile) changes nothing and reports nothing.
    void aSignalForACellGoneChangesNothing_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("entered") << "entered";
        QTest::newRow("right button") << "mouseDown";
        QTest::newRow("letter edited") << "letterEdited";
    }
    void aSignalForACellGoneChangesNothing()
    {
        QFETCH(QString, signal);
        reopenMaker(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ"}));
        cell(0)->focusByProgram();
        const qsizetype words = form->draft.words().size();
        // Cell 1 was in no word, so the reopened grid has no cell there.
        QVERIFY(!cell(1)); // in no word: gone with the base
        LetterGrid* grid = form->grid;
        // Each signal of the grid is emitted by hand for that cell. Focus, words, boxes and list
        // must stay as they were, and nothing is reported.
        if (signal == QLatin1String("entered"))
            emit grid->entered(XY{1});
        else if (signal == QLatin1String("mouseDown"))
            emit grid->mouseDown(XY{1}, Qt::RightButton);
        else
            emit grid->letterEdited(XY{1}, QStringLiteral("Я"));
        QCOMPARE(FocusedCell, 0);
        QCOMPARE(form->draft.words().size(), words);
        QVERIFY(form->draft.words().last().Cells.isEmpty());
        QCOMPARE(form->sEdit1->text(), QStringLiteral("Слово"));
        QCOMPARE(listItems(form->sListBox1), (QStringList{"КОТ", "ТЫ"}));
        QVERIFY(reports.isEmpty());
    }

    void nothingTakenBackOnceSaved()
    {
        openMaker(QStringLiteral("2"), QStringLiteral("1"));
        typeLetters({{0, QStringLiteral("Д")}, {1, QStringLiteral("А")}});
        form->sButton11Click();
        rightClick(0);
        form->sButton17Click();
        // Cell 1 is marked after the commit and left in the word in progress through the save.
        rightClick(1);
        PromptAnswerer title({QStringLiteral("T")});
        form->sButton12Click();
        const QByteArray saved = savedPlainText();
        form->sListBox1->setFocus();
        form->sListBox1->setCurrentRow(0);
        // After the save the grid takes no input. Ctrl+Z leaves the mark on cell 1, and Delete
        // removes no word from the list.
        pressCtrlZ(form.get());
        QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
        QCOMPARE(form->sEdit1->text(), QStringLiteral("А"));
        QCOMPARE(cell(1)->backgroundColor(), QColor(255, 255, 0));
        QCOMPARE(form->sListBox1->count(), 1);
        QCOMPARE(form->draft.committedCount(), qsizetype(1));
        // The word menu still opens, but its remove action is disabled, and the file stays exactly
        // as saved.
        QMenu* menu = form->showWordMenu(0, form->mapToGlobal(QPoint()));
        QVERIFY(!menu->actions().first()->isEnabled());
        menu->close();
        QCOMPARE(savedPlainText(), saved);
    }

    // A committed word removed from the list, by mouse or keyboard: it
    // leaves the list and the crossword; its cells and letters stay.
    void removingAWord_data()
    {
        QTest::addColumn<QString>("how");
        // Delete removes the current word at once; the other three ways go through the menu named
        // wordMenu.
        QTest::newRow("Delete") << "delete";
        QTest::newRow("right click, «Удалить слово»") << "mouse";
        QTest::newRow("Menu key, «Удалить слово»") << "menu";
        QTest::newRow("Shift+F10, «Удалить слово»") << "shift-f10";
    }
    void removingAWord()
    {
        QFETCH(QString, how);
        const Crossword stored = crosswordOf({"0 2 4=КОТ", "4 5=ТЫ", "1 3=ОН"});
        reopenMaker(stored);
        QListWidget* list = form->sListBox1;
        if (how == QLatin1String("mouse")) {
            const QPoint at = list->visualItemRect(list->item(1)).center();
            // The right click only makes the row current. QTest's mouse click sends no
            // context-menu event, so one is sent to the viewport directly.
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &event);
        } else {
            list->setFocus();
            QTest::keyClick(form->windowHandle(), Qt::Key_Home); // onto the first word
            QTest::keyClick(form->windowHandle(), Qt::Key_Down);
            QCOMPARE(list->currentRow(), 1);
            if (how == QLatin1String("delete"))
                QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
            else if (how == QLatin1String("menu"))
                QTest::keyClick(form->windowHandle(), Qt::Key_Menu);
            else
                QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        }
        if (how != QLatin1String("delete")) {
            // Exactly one wordMenu exists, holding one enabled action; Down then Return picks it.
            QTRY_COMPARE(form->findChildren<QMenu*>(QStringLiteral("wordMenu")).size(), 1);
            QMenu* menu = form->findChild<QMenu*>(QStringLiteral("wordMenu"));
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Удалить слово"));
            QVERIFY(menu->actions().first()->isEnabled());
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
        // QTRY allows for the triggered removal reaching the list later.
        QTRY_COMPARE(listItems(list), (QStringList{"КОТ", "ОН"}));
        QCOMPARE(form->draft.committedCount(), qsizetype(2));
        // Every letter stays: К in 0, О and Н of ОН in 1 and 3, О in 2, Т in 4 and Ы in 5.
        QCOMPARE(gridLetters(), QStringLiteral("КООНТЫ")); // the removed word's cells stay
        QVERIFY(reports.isEmpty());

        // Its cells go into another word, which follows the others.
        rightClick(5);
        rightClick(4);
        form->sEdit2->setText(QStringLiteral("Новая"));
        form->sButton17Click();
        PromptAnswerer title({std::nullopt});
        form->sButton12Click();
        const Crossword saved = SlotFile::readCrossword(SlotPath);
        Crossword expected = stored;
        // Expected is the stored crossword without its second word and with the new word at its
        // end, compared as formatted text.
        expected.words.remove(1);
        CW added;
        added.Cells = {XY{5}, XY{4}};
        added.Word = QStringLiteral("ЫТ");
        added.Help = QStringLiteral("Новая");
        expected.words.append(added);
        QCOMPARE(SlotFile::formatCrossword(saved), SlotFile::formatCrossword(expected));
    }

    void menuOnAnEmptyListRemovesNothing()
    {
        reopenMaker(crosswordOf({}));
        form->sListBox1->setFocus();
        // With no words, Delete removes nothing. The menu still opens, with its action disabled.
        QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
        QTest::keyClick(form->windowHandle(), Qt::Key_Menu);
        QMenu* menu = form->findChild<QMenu*>(QStringLiteral("wordMenu"));
        QVERIFY(menu);
        QVERIFY(!menu->actions().first()->isEnabled());
        menu->close();
        QVERIFY(reports.isEmpty());
    }

    // A slot the player could not load opens no maker: the menu stays, the
    // player's message is shown, the file is left alone.
    void unreadableSlotOpensNothing_data()
    {
        QTest::addColumn<QString>("fixtureName");
        QTest::addColumn<QString>("message");
        // Each message is the text shown for that fixture. An empty fixture name means the slot
        // file is removed after the menu has seen it as full.
        QTest::newRow("a word where a number belongs") << "slots/not-a-number.txt" << "Invalid numeric input.";
        QTest::newRow("cell past the grid") << "slots/cell-past-grid.txt" << "List index out of bounds (6)";
        QTest::newRow("negative word count") << "slots/negative-word-count.txt" << "Range check error.";
        QTest::newRow("file gone since the menu read it") << "" << "missing";
    }
    void unreadableSlotOpensNothing()
    {
        QFETCH(QString, fixtureName);
        QFETCH(QString, message);
        // For the missing-file row the worked example is written first, so the menu marks slot 3
        // as full.
        const QByteArray stored = scrambled(fixture(fixtureName.isEmpty() ? "slots/worked-example.txt" : fixtureName));
        writeBytes(slotFileOnDisk(3), stored);
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(menu.isSlotFull(3));
        if (fixtureName.isEmpty()) { // removed by another program: the player's message for a missing file
            QVERIFY(QFile::remove(slotFileOnDisk(3)));
            message = QStringLiteral("Не удалось открыть файл «%1»: нет такого файла или папки.")
                          .arg(messagePath(slotFileOnDisk(3)));
        }
        bool makerSeen = false;
        QTimer watch;
        // Every millisecond the watch records whether a maker ever existed, so even a maker that
        // came and went would be caught.
        connect(&watch, &QTimer::timeout, [&] { makerSeen = makerSeen || Form2; });
        watch.start(1);
        // The action is triggered directly from the popup that showSlotMenu returns.
        QMenu* popup = menu.showSlotMenu(3, menu.mapToGlobal(QPoint(20, 60)));
        QAction* change = popup->findChild<QAction*>(QStringLiteral("changeAction"));
        QVERIFY(change);
        QCOMPARE(change->text(), QStringLiteral("Изменить в конструкторе"));
        change->trigger();
        popup->close();
        QTRY_COMPARE(reports, QStringList{message});
        QVERIFY(!makerSeen);
        QVERIFY(menu.isVisible());
        // A file that could not be read is left byte for byte as it was, and a removed one is not
        // recreated.
        if (!fixtureName.isEmpty())
            QCOMPARE(readBytes(slotFileOnDisk(3)), stored);
        else
            QVERIFY(!QFile::exists(slotFileOnDisk(3))); // nothing made in its place
    }

    // Through the real windows and the keyboard: the slot's context menu,
    // the maker on its crossword, closed unchanged, then changed and saved.
    void changingACrosswordFromTheMenu()
    {
        const QByteArray stored = fixture(QStringLiteral("slots/worked-example.scrambled"));
        writeBytes(slotFileOnDisk(3), stored);
        TForm1 menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // Only the title prompt is answered. The reopened crossword asks for no size, and the
        // first visit closes before any save.
        PromptAnswerer prompts({std::nullopt}); // the title prompt only
        QStringList steps;
        bool change = false;
        QTimer driver;
        driver.setInterval(5);
        // The driver acts only on a shown maker in the Words stage, with sButton12 on and
        // sButton13 off. Each visit logs whether the menu is hidden and the list's answers.
        connect(&driver, &QTimer::timeout, [&] {
            TForm2* maker = Form2;
            if (!maker || !maker->isVisible() || !maker->sButton12->isEnabled() || maker->sButton13->isEnabled())
                return;
            steps << QStringLiteral("menu hidden %1").arg(!menu.isVisible());
            steps << listItems(maker->sListBox1).join(QLatin1Char(','));
            // On the first visit the maker is closed unchanged. On the second, word 0 is deleted,
            // cells 4 and 2 are marked into a new word, and that word is committed and saved,
            // after which sButton13 leaves the maker.
            if (!change) {
                maker->close();
                return;
            }
            maker->sListBox1->setFocus();
            maker->sListBox1->setCurrentRow(0);
            QTest::keyClick(maker->windowHandle(), Qt::Key_Delete);
            for (int i : {4, 2})
                clickCell(maker->CompList.cellOrNull(i), Qt::RightButton);
            maker->sEdit2->setText(QStringLiteral("Частица"));
            maker->sButton17->click();
            maker->sButton12->click();
            steps << QStringLiteral("saved");
            maker->sButton13->click();
        });
        driver.start();
        const auto openFromMenu = [&] {
            menu.slotButton(3)->setFocus();
            QTest::keyClick(menu.slotButton(3), Qt::Key_Menu);
            QMenu* popup = menu.findChild<QMenu*>(QStringLiteral("slotMenu"));
            QVERIFY(popup);
            QTRY_VERIFY(popup->isVisible());
            QTest::keyClick(popup, Qt::Key_Up); // the last item
            QCOMPARE(popup->activeAction()->text(), QStringLiteral("Изменить в конструкторе"));
            QTest::keyClick(popup, Qt::Key_Return);
        };
        openFromMenu();
        // The first opening logs two steps, and the file stays as written.
        QTRY_COMPARE(steps.size(), 2);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(readBytes(slotFileOnDisk(3)), stored); // closed without saving
        QVERIFY(prompts.seen.isEmpty());

        change = true;
        openFromMenu();
        QTRY_COMPARE(steps.size(), 5);
        QTRY_VERIFY(menu.isVisible());
        // Both visits saw the menu hidden and КОТ in the list; only the second saved.
        QCOMPARE(steps, (QStringList{"menu hidden 1", "КОТ", "menu hidden 1", "КОТ", "saved"}));
        QVERIFY(reports.isEmpty());
        QCOMPARE(prompts.seen.size(), 1);
        // The title prompt proposes the stored title, which is accepted by the Cancel, and the
        // slot button then shows it.
        QCOMPARE(prompts.seen[0].field, QStringLiteral("Пример"));
        QCOMPARE(shownText(menu.slotButton(3)), QStringLiteral("Пример"));
        // The saved text holds the one new word: cells 4 and 2, the answer ТО and the clue
        // "Частица".
        QCOMPARE(savedPlainText(), AnsiCodec::encode(QStringLiteral("Пример\r\n3 2\r\n1\r\n2\r\n4\r\n2\r\nТО\r\nЧастица\r\n")));
    }

    // Through the real windows: an empty slot of the menu, the maker, and
    // back in the menu the slot is full.
    void fromTheMenuAndBack()
    {
        TForm1 menu;
        menu.show();
        QStringList steps;
        // Queued before the click, this runs the whole maker session. steps already holds "saved"
        // when click() returns, so the click does not return until the session has ended.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(Form2 && Form2->CompList.count() == 6);
            TForm2* maker = Form2;
            const QString letters = QStringLiteral("К О Т ");
            // The letters string puts К, О and Т into cells 0, 2 and 4. Its blanks trim to empty,
            // so cells 1, 3 and 5 stay empty and are removed by the base.
            for (int i = 0; i < 6; ++i)
                maker->letters.setLetter(i, letters.mid(i, 1).trimmed());
            maker->sButton11->click();
            for (int i : {0, 2, 4})
                clickCell(maker->CompList.cellOrNull(i), Qt::RightButton);
            maker->sEdit2->setText(QStringLiteral("Домашнее животное"));
            maker->sButton17->click();
            // Made on the heap so that it lives exactly across the save and its title prompt, and
            // no longer.
            auto* titles = new PromptAnswerer({QStringLiteral("Пример")});
            maker->sButton12->click();
            delete titles;
            steps << QStringLiteral("saved");
            maker->sButton13->click();
        });
        // The sizes answerer answers the maker's two prompts with 3 and 2 once the empty slot is
        // clicked.
        PromptAnswerer sizes({QStringLiteral("3"), QStringLiteral("2")});
        menu.slotButton(3)->click();
        QCOMPARE(steps, QStringList{QStringLiteral("saved")});
        QVERIFY(reports.isEmpty());
        QCOMPARE(shownText(menu.slotButton(3)), QStringLiteral("Пример"));
        QVERIFY(menu.deleteButton(3)->isEnabled());
        // The slot button shows the title and its delete button is on. The file equals the
        // scrambled worked example, the same crossword as saveWritesExactlyWhatWasMade builds.
        QCOMPARE(readBytes(slotFileOnDisk(3)), fixture(QStringLiteral("slots/worked-example.scrambled")));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMaker)
#include "test_maker.moc"
