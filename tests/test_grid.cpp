#include "GridNavigation.h"
#include "LetterGrid.h"
#include "Skin.h"
#include "TestSupportUi.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int Cell = 35;

// A window with a button before the grid, so that Tab has somewhere to come
// from and to go to.
struct GridWindow
{
    std::unique_ptr<QWidget> window{new QWidget};
    QPushButton* before = nullptr;
    LetterGrid* grid = nullptr;

    // Cells column by column, `rows` to a column, as the forms build them.
    GridWindow(int columns, int rows, bool visible = true)
    {
        before = new QPushButton(QStringLiteral("Кнопка"), window.get());
        before->setGeometry(0, 0, 80, 25);
        grid = new LetterGrid(window.get());
        grid->move(0, 30);
        const LetterGrid::Batch batch(grid);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r)
                grid->addCell(QPoint(Cell * c, Cell * r), visible);
        }
    }

    void showActive() const
    {
        window->resize(grid->width() + 20, grid->height() + 60);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Numbers in the player's font and colour: its window's Times, 9 points,
    // white.
    void numberedAsInThePlayer() const
    {
        QFont font = Skin::timesFont(21, true);
        font.setPointSize(9);
        grid->setFont(font);
        QPalette palette = grid->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        grid->setPalette(palette);
    }

    QPoint centre(int tag) const { return grid->cell(tag)->rect().center(); }
    QWidget* layer() const { return grid->cellLayer(); }
};

// A grid in a scroll area smaller than it, with a button before it.
struct ScrolledGrid
{
    QWidget window;
    QPushButton* before = new QPushButton(QStringLiteral("Кнопка"), &window);
    QScrollArea* area = new QScrollArea(&window);
    LetterGrid* grid = new LetterGrid;

    // Cells column by column, `rows` to a column, as the forms build them.
    ScrolledGrid(int columns, int rows, QSize view)
    {
        before->setGeometry(0, 0, 80, 25);
        area->setGeometry(QRect(QPoint(0, 30), view));
        area->setWidget(grid);
        const LetterGrid::Batch batch(grid);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r)
                grid->addCell(QPoint(Cell * c, Cell * r), true);
        }
    }

    void showActive()
    {
        window.resize(area->width() + 20, area->height() + 50);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Where the edit box lies in the view.
    QRect shown() const
    {
        return {grid->editor()->mapTo(area->viewport(), QPoint(0, 0)), grid->editor()->size()};
    }
};

// The focus frame's blue, which the skin's highlight gives it.
bool isFocusFrame(QRgb pixel)
{
    return qBlue(pixel) - qRed(pixel) > 40;
}

// A letter's black, its smoothed edges included.
bool isLetterInk(QRgb pixel)
{
    return qGray(pixel) < 160 && !isFocusFrame(pixel);
}

// The columns of an edit box's caret, from the rectangle it gives an input
// method (a few pixels to each side of the caret, where it was last drawn).
QRect caretColumns(QLineEdit* box)
{
    box->grab();
    const QRect around = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {around.center().x() - 1, 0, 3, Cell};
}

QFont cellFont()
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(15);
    f.setBold(true);
    return f;
}

using GridNavigation::Direction;

} // namespace

Q_DECLARE_METATYPE(GridNavigation::Direction)

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Skin::apply(*qApp); }

    // A painted cell shows exactly what an edit box of the same settings
    // showed: frame, background, letter and its place, in every state.
    void paintedCellLooksLikeAnEditBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("font");       // invalid: the palette's
        QTest::addColumn<QColor>("background"); // invalid: the palette's
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << QColor() << QColor() << true;
        QTest::newRow("Cyrillic letter") << QStringLiteral("Ж") << QColor() << QColor() << true;
        QTest::newRow("narrow letter") << QStringLiteral("i") << QColor() << QColor() << true;
        QTest::newRow("wide letter") << QStringLiteral("Щ") << QColor() << QColor() << true;
        QTest::newRow("blank") << QStringLiteral(" ") << QColor() << QColor() << true;
        QTest::newRow("marked yellow") << QStringLiteral("к") << QColor() << QColor(255, 255, 0) << true;
        QTest::newRow("right word, green") << QStringLiteral("Д") << QColor(0, 128, 0) << QColor() << true;
        QTest::newRow("wrong word, red") << QStringLiteral("Ы") << QColor(255, 0, 0) << QColor() << true;
        QTest::newRow("disabled") << QStringLiteral("О") << QColor() << QColor() << false;
        QTest::newRow("disabled, kept white") << QStringLiteral("О") << QColor() << QColor(255, 255, 255) << false;
    }
    void paintedCellLooksLikeAnEditBox()
    {
        QFETCH(QString, text);
        QFETCH(QColor, font);
        QFETCH(QColor, background);
        QFETCH(bool, enabled);

        // The edit box rests on the first cell; the second is only painted.
        // Each looks like an edit box of its own.
        QWidget mineWindow;
        auto& grid = *new LetterGrid(&mineWindow);
        grid.addCell(QPoint(0, 0), true);
        LetterCell* painted = grid.cell(grid.addCell(QPoint(Cell, 0), true));
        grid.letters()->setLetter(painted->tag(), text);
        if (font.isValid())
            painted->setFontColor(font);
        if (background.isValid())
            painted->setBackgroundColor(background);
        grid.setEnabled(enabled);

        QWidget theirWindow;
        auto& reference = *new SkinPanel(&theirWindow, Skin::Section::PanelLow);
        reference.resize(grid.size());
        for (int left : {0, Cell}) {
            auto* cellBox = new QLineEdit(&reference);
            cellBox->setFont(cellFont());
            cellBox->setMaxLength(1);
            cellBox->setAlignment(Qt::AlignCenter);
            cellBox->setGeometry(left, 0, Cell, Cell);
        }
        auto* box = qobject_cast<QLineEdit*>(reference.childAt(Cell + 10, 10));
        QPalette palette = box->palette();
        if (font.isValid())
            palette.setColor(QPalette::Text, font);
        if (background.isValid())
            palette.setColor(QPalette::Base, background);
        box->setPalette(palette);
        box->setText(text);
        reference.setEnabled(enabled);

        mineWindow.show();
        theirWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mineWindow));
        QVERIFY(QTest::qWaitForWindowExposed(&theirWindow));
        // Cells without the focus: the one under the edit box and one painted.
        grid.editor()->clearFocus();
        reference.childAt(10, 10)->clearFocus();
        const QRect area(0, 0, 2 * Cell, Cell);
        const QImage mine = grid.grab(area).toImage();
        const QImage theirs = reference.grab(area).toImage();
        QCOMPARE(mine.size(), theirs.size());
        if (mine != theirs && qEnvironmentVariableIsSet("GRIVLO_DUMP")) {
            mine.save(QStringLiteral("/tmp/mine-%1.png").arg(QTest::currentDataTag()));
            theirs.save(QStringLiteral("/tmp/theirs-%1.png").arg(QTest::currentDataTag()));
        }
        QVERIFY(mine == theirs);
    }

    // The letters are the grid's model: what the user types goes into them
    // and is told as an edit; what the program writes there the grid shows,
    // in the edit box too, and is no edit of the user's.
    void theGridShowsAndEditsItsLetters()
    {
        GridLetters letters;
        QWidget window;
        auto* grid = new LetterGrid(&window);
        grid->setLetters(&letters);
        for (int c = 0; c < 3; ++c)
            grid->addCell(QPoint(Cell * c, 0), c != 1);
        QCOMPARE(letters.count(), 3);
        QVERIFY(letters.stands(0) && !letters.stands(1) && letters.stands(2));
        QVERIFY(!grid->cell(1));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy edited(grid, &LetterGrid::letterEdited);
        grid->cell(2)->focusByProgram();
        typeText(grid->editor(), QStringLiteral("Ш"));
        QCOMPARE(letters.letter(2), QStringLiteral("Ш"));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited[0][0].value<XY>().tag, 2);
        QCOMPARE(edited[0][1].toString(), QString()); // what it held before
        letters.setLetter(2, QStringLiteral("Щ"));
        QCOMPARE(grid->editor()->text(), QStringLiteral("Щ"));
        QCOMPARE(edited.size(), 1);
        const QRect first(0, 0, Cell, Cell);
        const QImage empty = grid->grab(first).toImage();
        letters.setLetter(0, QStringLiteral("Ж"));
        QVERIFY(grid->grab(first).toImage() != empty);
        letters.setLetter(0, QString());
        QVERIFY(grid->grab(first).toImage() == empty);
        // A cell that comes to stand is shown and reached; once it stops
        // standing, neither, and its letter is gone.
        letters.setStanding(1, true);
        QVERIFY(grid->cell(1));
        QCOMPARE(grid->cellAt(QPoint(Cell + 17, 17)), grid->cell(1));
        letters.setLetter(1, QStringLiteral("Ы"));
        letters.setStanding(1, false);
        QVERIFY(!grid->cell(1));
        QCOMPARE(letters.letter(1), QString());
        QCOMPARE(grid->cellAt(QPoint(Cell + 17, 17)), nullptr);
        QCOMPARE(edited.size(), 1);
    }

    void numbersAndHitsCountFromCreation()
    {
        GridWindow w(3, 2);
        QCOMPARE(w.grid->cellCount(), 6);
        QCOMPARE(w.grid->cell(4)->gridPos(), QPoint(70, 0));
        QCOMPARE(w.grid->size(), QSize(105, 70));
        QCOMPARE(w.grid->cellAt(QPoint(80, 40)), w.grid->cell(5));
        QCOMPARE(w.grid->cellAt(QPoint(105, 10)), nullptr); // past the last column
        w.grid->letters()->setStanding(3, false);
        QCOMPARE(w.grid->cell(3), nullptr);
        QCOMPARE(w.grid->cellCount(), 6); // the entry stays
        QCOMPARE(w.grid->cellAt(QPoint(40, 40)), nullptr);
        // A number covers the corner of its cell, not the rest of it.
        w.grid->addNumberPanel(QPoint(35, 0), QStringLiteral("1"));
        QCOMPARE(w.grid->cellAt(QPoint(40, 5)), nullptr);
        QCOMPARE(w.grid->cellAt(QPoint(60, 25)), w.grid->cell(2));
    }

    void clickFocusesTheCellAndPutsTheCaret()
    {
        GridWindow w(3, 2);
        w.grid->letters()->setLetter(2, QStringLiteral("А"));
        w.showActive();
        QSignalSpy entered(w.grid, &LetterGrid::entered);
        QTest::mouseClick(w.layer(), Qt::LeftButton, {}, w.centre(2));
        QCOMPARE(QApplication::focusWidget(), w.grid->editor());
        QCOMPARE(w.grid->currentCell(), w.grid->cell(2));
        QVERIFY(w.grid->cell(2)->hasFocus());
        QCOMPARE(entered.size(), 1);
        QCOMPARE(entered[0][0].value<XY>().tag, 2);
        QCOMPARE(w.grid->editor()->geometry(), QRect(35, 0, 35, 35));
        // The caret stands in the cell, and a letter typed replaces the one
        // there.
        QVERIFY(w.grid->editor()->selectedText().isEmpty());
        typeText(w.grid->editor(), QStringLiteral("Б"));
        QCOMPARE(w.grid->letters()->letter(2), QStringLiteral("Б"));
        // An empty cell takes what is typed. From cell to cell the focus stays
        // in the edit box: nothing else takes it on the way.
        w.window->setFocusPolicy(Qt::ClickFocus); // a focusable ancestor, as a scroll area is
        int focusChanges = 0;
        const auto counting = QObject::connect(qApp, &QApplication::focusChanged, [&] { ++focusChanges; });
        QTest::mouseClick(w.layer(), Qt::LeftButton, {}, w.centre(5));
        QObject::disconnect(counting);
        QCOMPARE(focusChanges, 0);
        typeText(w.grid->editor(), QStringLiteral("В"));
        QCOMPARE(w.grid->letters()->letter(5), QStringLiteral("В"));
        QCOMPARE(w.grid->letters()->letter(2), QStringLiteral("Б"));
        QCOMPARE(entered.size(), 2);
    }

    void programFocusSelectsSoTypingReplaces()
    {
        GridWindow w(2, 2);
        w.grid->letters()->setLetter(3, QStringLiteral("А"));
        w.showActive();
        QSignalSpy entered(w.grid, &LetterGrid::entered);
        w.grid->cell(0)->focusByProgram();
        w.grid->cell(3)->focusByProgram(); // the edit box already has the focus and moves
        QCOMPARE(entered.size(), 2);
        QCOMPARE(w.grid->editor()->selectedText(), QStringLiteral("А"));
        typeText(w.grid->editor(), QStringLiteral("Б"));
        QCOMPARE(w.grid->letters()->letter(3), QStringLiteral("Б"));
        // Emptied by the program while it has the focus: the box shows it.
        w.grid->letters()->setLetter(3, QString());
        QVERIFY(w.grid->editor()->text().isEmpty());
    }

    void tabGoesThroughTheVisibleCellsThenOut()
    {
        GridWindow w(2, 2, false);
        for (int tag : {0, 2, 3})
            w.grid->letters()->setStanding(tag, true);
        w.grid->letters()->setStanding(2, false);
        w.showActive();
        w.before->setFocus(Qt::OtherFocusReason);
        QSignalSpy entered(w.grid, &LetterGrid::entered);
        QList<int> order;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == w.grid->editor())
                order << w.grid->currentCell()->tag();
        }
        QCOMPARE(order, (QList<int>{0, 3}));
        QCOMPARE(QApplication::focusWidget(), w.before); // out of the grid, round the window
        QCOMPARE(entered.size(), 2);
        QTest::keyClick(w.before, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.grid->editor());
        QCOMPARE(w.grid->currentCell(), w.grid->cell(3));
        QCOMPARE(w.grid->editor()->selectedText(), QString()); // nothing in it to select
    }

    void tabBringsTheCellIntoView()
    {
        ScrolledGrid w(1, 10, {80, 80});
        w.showActive();
        LetterGrid* grid = w.grid;
        grid->cell(0)->focusByProgram();
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(grid->editor(), Qt::Key_Tab);
        QCOMPARE(grid->currentCell(), grid->cell(6));
        QVERIFY(w.area->verticalScrollBar()->value() > 0);
        QVERIFY(w.area->viewport()->rect().contains(w.shown()));
    }

    // However the focus moves to a cell out of view, the scroll area brings
    // the cell into view, as it brings a child widget that takes the focus.
    void theFocusedCellComesIntoView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("program, from another control") << "program" << 20 << 0;
        QTest::newRow("program, far down") << "program" << 0 << 25;
        QTest::newRow("program, the box moving on") << "program again" << 22 << 17;
        QTest::newRow("program, back to the start") << "program back" << 0 << 0;
        QTest::newRow("Right, twenty times") << "arrows" << 20 << 0;
        QTest::newRow("Tab from cell to cell") << "tab" << 0 << 12;
    }
    void theFocusedCellComesIntoView()
    {
        QFETCH(QString, how);
        QFETCH(int, column);
        QFETCH(int, row);
        constexpr int Rows = 30;
        ScrolledGrid w(30, Rows, {497, 338});
        w.showActive();
        LetterGrid* grid = w.grid;
        QScrollArea* area = w.area;
        const auto target = [&] { return grid->cell(column * Rows + row); };
        if (how == QLatin1String("program")) {
            w.before->setFocus();
            target()->focusByProgram();
        } else if (how == QLatin1String("program again")) {
            grid->cell(5)->focusByProgram();
            target()->focusByProgram();
        } else if (how == QLatin1String("program back")) {
            grid->cell(29 * Rows + 29)->focusByProgram();
            QVERIFY(area->horizontalScrollBar()->value() > 0 && area->verticalScrollBar()->value() > 0);
            target()->focusByProgram();
        } else if (how == QLatin1String("arrows")) {
            grid->setArrowsMoveBetweenCells(true);
            QTest::mouseClick(grid->cellLayer(), Qt::LeftButton, {}, grid->cell(0)->rect().center());
            for (int i = 0; i < column; ++i)
                QTest::keyClick(grid->editor(), Qt::Key_Right);
        } else {
            grid->cell(0)->focusByProgram();
            for (int i = 0; i < row; ++i)
                QTest::keyClick(grid->editor(), Qt::Key_Tab);
        }
        QCOMPARE(grid->currentCell(), target());
        QVERIFY(target()->hasFocus());
        const QRect shown = w.shown();
        QVERIFY2(area->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("the cell lies at %1,%2 of a %3 x %4 view")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(area->viewport()->width())
                                .arg(area->viewport()->height())));
    }

    // Up and Down in a grid whose arrows are not its own (the maker's first
    // stage moves by its poll) leave the view where it is: scrolled, it
    // would leave the focused cell behind.
    void upAndDownDoNotScrollTheViewAway()
    {
        ScrolledGrid w(1, 10, {120, 120});
        w.showActive();
        LetterGrid* grid = w.grid;
        grid->cell(0)->focusByProgram();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(grid->editor(), key);
            QCOMPARE(w.area->verticalScrollBar()->value(), 0);
            QCOMPARE(grid->currentCell(), grid->cell(0));
        }
    }

    // A letter typed into a cell takes the place of the one there, wherever
    // the caret stands; the keys that edit, select and paste still do.
    void typingReplacesTheLetterWhereverTheCaretIs_data()
    {
        QTest::addColumn<QString>("start"); // how the cell holding "А" got the focus
        QTest::addColumn<QString>("keys");  // letters typed; ^V pastes, <, >, H, E, B, D, S are keys
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("click right of the letter, type") << "click right" << "Б" << "" << "Б";
        QTest::newRow("click left of the letter, type") << "click left" << "Б" << "" << "Б";
        QTest::newRow("click in the middle, type") << "click" << "Б" << "" << "Б";
        QTest::newRow("by the program, type") << "program" << "Б" << "" << "Б";
        QTest::newRow("click, Home, type") << "click right" << "HБ" << "" << "Б";
        QTest::newRow("click, End, type") << "click left" << "EБ" << "" << "Б";
        QTest::newRow("click, two letters") << "click right" << "БВ" << "" << "В";
        QTest::newRow("click, paste a letter") << "click right" << "^V" << "Ж" << "Ж";
        QTest::newRow("click left, paste a word: its first letter") << "click left" << "^V" << "Жук" << "Ж";
        QTest::newRow("caret after it, Backspace") << "click right" << "B" << "" << "";
        QTest::newRow("caret before it, Delete") << "click left" << "D" << "" << "";
        QTest::newRow("caret before it, Backspace: nothing to its left") << "click left" << "B" << "" << "А";
        QTest::newRow("selected with Shift+Left, Delete") << "click right" << "SD" << "" << "";
        QTest::newRow("emptied, then typed") << "click right" << "BЯ" << "" << "Я";
    }
    void typingReplacesTheLetterWhereverTheCaretIs()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        GridWindow w(2, 1);
        w.grid->letters()->setLetter(1, QStringLiteral("А"));
        w.showActive();
        QLineEdit* box = w.grid->editor();
        const QPoint centre = w.centre(1);
        if (start == QLatin1String("program"))
            w.grid->cell(1)->focusByProgram();
        else
            QTest::mouseClick(w.layer(), Qt::LeftButton, {},
                              centre + QPoint(start.endsWith(QLatin1String("right"))  ? 12
                                              : start.endsWith(QLatin1String("left")) ? -12
                                                                                     : 0,
                                              0));
        QVERIFY(w.grid->cell(1)->hasFocus());
        if (start.endsWith(QLatin1String("right")))
            QCOMPARE(box->cursorPosition(), 1);
        if (start.endsWith(QLatin1String("left")))
            QCOMPARE(box->cursorPosition(), 0);
        QGuiApplication::clipboard()->setText(clipboard);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QChar k = keys[i];
            if (k == QLatin1Char('^')) {
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                ++i;
            } else if (k == QLatin1Char('H')) {
                QTest::keyClick(box, Qt::Key_Home);
            } else if (k == QLatin1Char('E')) {
                QTest::keyClick(box, Qt::Key_End);
            } else if (k == QLatin1Char('B')) {
                QTest::keyClick(box, Qt::Key_Backspace);
            } else if (k == QLatin1Char('D')) {
                QTest::keyClick(box, Qt::Key_Delete);
            } else if (k == QLatin1Char('S')) {
                QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
                QCOMPARE(box->selectedText(), QStringLiteral("А"));
            } else {
                typeText(box, QString(k));
            }
        }
        QCOMPARE(w.grid->letters()->letter(1), expected);
        QCOMPARE(box->text(), expected);
        QVERIFY(w.grid->cell(1)->hasFocus());
        QCOMPARE(w.grid->letters()->letter(0), QString()); // nothing reached another cell
    }

    // A double click selects the letter of the cell clicked, whether or not
    // that cell had the focus.
    void doubleClickSelectsTheLetterOfTheCellClicked_data()
    {
        QTest::addColumn<int>("focusedBefore"); // -1: the button before the grid
        QTest::newRow("another cell had the focus") << 0;
        QTest::newRow("the button had the focus") << -1;
        QTest::newRow("the cell itself had the focus") << 2;
    }
    void doubleClickSelectsTheLetterOfTheCellClicked()
    {
        QFETCH(int, focusedBefore);
        GridWindow w(3, 1);
        for (int tag : {0, 1, 2})
            w.grid->letters()->setLetter(tag, QString(QChar(u'А' + tag)));
        w.showActive();
        if (focusedBefore < 0) {
            w.before->setFocus();
        } else {
            w.grid->cell(focusedBefore)->focusByProgram();
            QTest::keyClick(w.grid->editor(), Qt::Key_End);
        }
        // Through the window, as the system sends it: press, release, press,
        // double click, release.
        const QPoint at = w.layer()->mapTo(w.window.get(), w.centre(2) + QPoint(8, 0));
        QTest::mouseDClick(w.window->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(w.grid->currentCell(), w.grid->cell(2));
        QVERIFY(w.grid->cell(2)->hasFocus());
        QCOMPARE(w.grid->editor()->selectedText(), QStringLiteral("В"));
        typeText(w.grid->editor(), QStringLiteral("Ю"));
        QCOMPARE(w.grid->letters()->letter(2), QStringLiteral("Ю"));
    }

    // A cell takes one character that shows. A blank, a tab, a line break or
    // another control character, typed or pasted, is refused: the cell keeps
    // what it held, and the caret stays where it was.
    void invisibleCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("pasted");
        const QList<std::pair<const char*, QString>> refused{
            {"space", QStringLiteral(" ")},
            {"tab", QStringLiteral("\t")},
            {"line feed", QStringLiteral("\n")},
            {"carriage return", QStringLiteral("\r")},
            {"no-break space", QStringLiteral("\u00a0")},
            {"zero-width space", QStringLiteral("\u200b")},
            {"line separator", QStringLiteral("\u2028")},
            {"bell", QStringLiteral("\u0007")},
        };
        for (const auto& [name, character] : refused) {
            for (const bool pasted : {false, true}) {
                const char* how = pasted ? "pasted" : "typed";
                QTest::addRow("%s %s into an empty cell", name, how) << character << QString() << pasted;
                QTest::addRow("%s %s over a letter", name, how) << character << QStringLiteral("К") << pasted;
            }
        }
        QTest::newRow("a blank line pasted") << QStringLiteral("\nЖ") << QStringLiteral("К") << true;
        QTest::newRow("a blank before a letter, pasted") << QStringLiteral(" Ж") << QStringLiteral("К") << true;
    }
    void invisibleCharactersAreRefused()
    {
        QFETCH(QString, character);
        QFETCH(QString, held);
        QFETCH(bool, pasted);
        GridWindow w(1, 1);
        w.grid->letters()->setLetter(0, held);
        w.showActive();
        QLineEdit* box = w.grid->editor();
        QTest::mouseClick(w.layer(), Qt::LeftButton, {}, w.centre(0) + QPoint(12, 0));
        QVERIFY(w.grid->cell(0)->hasFocus());
        const int caret = box->cursorPosition();
        if (pasted) {
            QGuiApplication::clipboard()->setText(character);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, character, Qt::NoModifier);
        }
        QCOMPARE(w.grid->letters()->letter(0), held);
        QCOMPARE(box->text(), held);
        QCOMPARE(box->cursorPosition(), caret);
        QVERIFY(box->selectedText().isEmpty());
        // A letter that shows is taken as ever.
        typeText(box, QStringLiteral("Ё"));
        QCOMPARE(w.grid->letters()->letter(0), QStringLiteral("Ё"));
    }

    // A number panel keeps its place, height, font and colours, and widens
    // for a longer number, so that every digit shows.
    void numberPanelsShowTheNumberWhole_data()
    {
        QTest::addColumn<QString>("caption");
        // With commas where words start together.
        for (const char* caption : {"1", "12", "105", "1234", "20000", "1,4", "12,105", "1999,2000", "1,2,3,4"})
            QTest::newRow(caption) << QString::fromLatin1(caption);
    }
    void numberPanelsShowTheNumberWhole()
    {
        QFETCH(QString, caption);
        GridWindow w(3, 1);
        w.numberedAsInThePlayer();
        w.grid->addNumberPanel(QPoint(Cell, 0), caption);
        const QRect panel = w.grid->numberPanels().back().geometry;
        const QFontMetrics fm(w.layer()->font());
        QCOMPARE(panel.topLeft(), QPoint(Cell, 0));
        QCOMPARE(panel.height(), 15);
        QCOMPARE(panel.width(), qMax(15, fm.horizontalAdvance(caption) + 3));
        w.showActive();
        // The caption's white pixels on the dark panel, column by column:
        // they span the number's whole width, none cut at the panel's edge.
        const QImage image = w.grid->grab(panel).toImage();
        int first = image.width(), last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) > 110) {
                    first = qMin(first, x);
                    last = qMax(last, x);
                }
            }
        }
        QVERIFY2(last - first + 1 >= fm.tightBoundingRect(caption).width() - 1,
                 qPrintable(QStringLiteral("digits seen over %1 of %2 pixels")
                                .arg(last - first + 1)
                                .arg(fm.tightBoundingRect(caption).width())));
        QVERIFY(first > 0 && last < image.width() - 1);
    }

    // The letter of a cell that carries a number lies clear of the number,
    // painted or in the edit box: as many of its pixels show as in a cell
    // without a number.
    void aLetterUnderANumberShowsWhole_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("caption");
        for (const char* caption : {"1", "12", "105", "1234", "20000"}) {
            for (const QString& letter : {QStringLiteral("Т"), QStringLiteral("Г"), QStringLiteral("Щ"),
                                          QStringLiteral("Ж"), QStringLiteral("Й"), QStringLiteral("Ё"),
                                          QStringLiteral("Д"), QStringLiteral("ф"), QStringLiteral("р"),
                                          QStringLiteral("б"), QStringLiteral("W")})
                QTest::addRow("%s under %s", qPrintable(letter), caption) << letter << QString::fromLatin1(caption);
        }
    }
    void aLetterUnderANumberShowsWhole()
    {
        QFETCH(QString, letter);
        QFETCH(QString, caption);
        // Cell 0 holds the edit box until cell 2 takes the focus; cell 1 is
        // the letter without a number, cell 2 the letter under one.
        GridWindow w(3, 1);
        w.numberedAsInThePlayer();
        w.grid->letters()->setLetter(1, letter);
        w.grid->letters()->setLetter(2, letter);
        w.grid->addNumberPanel(QPoint(2 * Cell, 0), caption);
        const QRect number = w.grid->numberPanels().back().geometry.translated(-2 * Cell, 0);
        w.showActive();
        const auto ink = [&](int tag, const QRegion& skip) {
            const QImage image = w.grid->grab(w.grid->cell(tag)->rect()).toImage();
            int dark = 0;
            for (int y = 2; y <= 33; ++y) {
                for (int x = 2; x <= 32; ++x)
                    dark += !skip.contains(QPoint(x, y)) && isLetterInk(image.pixel(x, y));
            }
            return dark;
        };
        const int whole = ink(1, QRegion());
        QVERIFY(whole > 20);
        QCOMPARE(ink(2, number), whole);
        // In the edit box, which stays on the cell when the focus moves on.
        w.grid->cell(2)->focusByProgram();
        w.before->setFocus();
        QCOMPARE(w.grid->currentCell(), w.grid->cell(2));
        QCOMPARE(ink(2, number), whole);
    }

    // The edit box puts a letter at exactly the pixels where the painted
    // cells put it, wherever its caret stands, so that nothing moves as the
    // focus goes from cell to cell.
    void theEditBoxDrawsTheLetterWhereTheCellsArePainted_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("caption"); // empty: no number
        QTest::addColumn<QString>("caret");   // end, start, or none: the box without the focus
        for (const QString& letter :
             {QStringLiteral("Ж"), QStringLiteral("а"), QStringLiteral("Щ"), QStringLiteral("Ꙭ"),
              QStringLiteral("‱")}) {
            for (const char* caption : {"", "7", "1234"}) {
                for (const char* caret : {"end", "start", "none"}) {
                    QTest::addRow("%s, number «%s», caret %s", qPrintable(letter), caption, caret)
                        << letter << QString::fromLatin1(caption) << QString::fromLatin1(caret);
                }
            }
        }
    }
    void theEditBoxDrawsTheLetterWhereTheCellsArePainted()
    {
        QFETCH(QString, letter);
        QFETCH(QString, caption);
        QFETCH(QString, caret);
        GridWindow w(2, 1);
        w.numberedAsInThePlayer();
        for (int tag : {0, 1}) {
            w.grid->letters()->setLetter(tag, letter);
            if (!caption.isEmpty())
                w.grid->addNumberPanel(w.grid->cell(tag)->gridPos(), caption);
        }
        w.showActive();
        w.grid->cell(0)->focusByProgram();
        QTest::keyClick(w.grid->editor(), caret == QLatin1String("start") ? Qt::Key_Home : Qt::Key_End);
        QRect skip; // the caret's columns
        if (caret == QLatin1String("none")) {
            w.before->setFocus();
        } else {
            skip = caretColumns(w.grid->editor());
        }
        QCOMPARE(w.grid->currentCell(), w.grid->cell(0));
        const auto inside = [&](int tag) {
            // Inside the frame, which shows the focus; its rounded corners
            // reach one pixel further in.
            QImage image = w.grid->grab(w.grid->cell(tag)->rect()).toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (skip.contains(x, y) || ((x == 2 || x == Cell - 3) && (y == 2 || y == Cell - 3)))
                        image.setPixel(x, y, qRgb(255, 255, 255));
                }
            }
            return image.copy(2, 2, Cell - 4, Cell - 4);
        };
        const QImage box = inside(0);
        const QImage painted = inside(1);
        if (box != painted && qEnvironmentVariableIsSet("GRIVLO_DUMP")) {
            box.scaled(box.size() * 8).save(QStringLiteral("/tmp/box-%1.png").arg(QTest::currentDataTag()));
            painted.scaled(box.size() * 8).save(QStringLiteral("/tmp/painted-%1.png").arg(QTest::currentDataTag()));
        }
        QVERIFY(box == painted);
    }

    // A signal names its cell by number: a queued one that arrives after
    // the grid has gone still says which cell, and a look-up finds none.
    void aQueuedSignalOutlivesItsGrid()
    {
        GridWindow w(2, 1);
        w.showActive();
        w.grid->cell(1)->setMouseDownHandler(true);
        QPointer<LetterGrid> grid = w.grid;
        QObject receiver;
        QList<std::pair<qint32, bool>> arrived; // the cell's number, and whether it was found
        const auto record = [&](XY at) { arrived.append({at.tag, grid && grid->cell(at.tag)}); };
        connect(w.grid, &LetterGrid::entered, &receiver, record, Qt::QueuedConnection);
        connect(
            w.grid, &LetterGrid::mouseDown, &receiver, [&](XY at, Qt::MouseButton) { record(at); },
            Qt::QueuedConnection);
        QTest::mouseClick(w.layer(), Qt::RightButton, {}, w.centre(1));
        QVERIFY(arrived.isEmpty());
        delete w.grid;
        w.grid = nullptr;
        QCoreApplication::processEvents();
        QCOMPARE(arrived, (QList<std::pair<qint32, bool>>{{1, false}, {1, false}}));
    }

    void rightClickReportsOnlyWhereTheHandlerIsOn()
    {
        GridWindow w(2, 1);
        w.showActive();
        QSignalSpy down(w.grid, &LetterGrid::mouseDown);
        QSignalSpy entered(w.grid, &LetterGrid::entered);
        QTest::mouseClick(w.layer(), Qt::RightButton, {}, w.centre(0));
        QCOMPARE(down.size(), 0);
        QCOMPARE(entered.size(), 1); // but it takes the focus
        w.grid->cell(1)->setMouseDownHandler(true);
        QTest::mouseClick(w.layer(), Qt::RightButton, {}, w.centre(1));
        QCOMPARE(down.size(), 1);
        QCOMPARE(down[0][0].value<XY>().tag, 1);
        QCOMPARE(down[0][1].value<Qt::MouseButton>(), Qt::RightButton);
        // Again on the cell that holds the edit box.
        QTest::mouseClick(w.grid->editor(), Qt::RightButton);
        QCOMPARE(down.size(), 2);
    }

    // The Menu key and Shift+F10 in a cell are its right button where the
    // handler is on; elsewhere they stay the edit box's.
    void menuKeyIsTheRightButtonWhereTheHandlerIsOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("marks");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Ctrl+Shift+F10") << int(Qt::Key_F10)
                                        << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
    }
    void menuKeyIsTheRightButtonWhereTheHandlerIsOn()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, marks);
        GridWindow w(2, 1);
        w.showActive();
        QSignalSpy down(w.grid, &LetterGrid::mouseDown);
        w.grid->cell(0)->focusByProgram();
        QTest::keyClick(w.grid->editor(), Qt::Key(key), modifiers);
        QCOMPARE(down.size(), 0);
        w.grid->cell(1)->setMouseDownHandler(true);
        w.grid->cell(1)->focusByProgram();
        QTest::keyClick(w.grid->editor(), Qt::Key(key), modifiers);
        QCOMPARE(down.size(), marks ? 1 : 0);
        if (marks) {
            QCOMPARE(down[0][0].value<XY>().tag, 1);
            QCOMPARE(down[0][1].value<Qt::MouseButton>(), Qt::RightButton);
        }
        QCOMPARE(w.grid->currentCell(), w.grid->cell(1));
    }

    // Where an arrow leads, drawn as a picture: X is the cell it starts
    // from, o another cell, T the cell it must reach (none: it leads nowhere).
    void nearestCellInDirection_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<Direction>("direction");
        QTest::newRow("right, next door") << QStringList{"XTo"} << Direction::Right;
        QTest::newRow("right, over a gap in the row") << QStringList{"X.T.o"} << Direction::Right;
        QTest::newRow("left, over a gap") << QStringList{"oT.X"} << Direction::Left;
        QTest::newRow("down the column, over a gap") << QStringList{"X", ".", "T", "o"} << Direction::Down;
        QTest::newRow("the row wins over a nearer cell off it") << QStringList{".o...", "X...T"} << Direction::Right;
        QTest::newRow("the column wins over a nearer cell off it") << QStringList{".T", "o.", ".X"} << Direction::Up;
        QTest::newRow("off the row: the nearest") << QStringList{"....o", "X....", ".T..."} << Direction::Right;
        QTest::newRow("off the column: the nearest") << QStringList{"o..X", "....", "..T.", "o..."} << Direction::Down;
        QTest::newRow("as near: the one closer to the row")
            << QStringList{"...o.", "....T", ".....", ".....", "X...."} << Direction::Right;
        QTest::newRow("as near, as far off: the upper one") << QStringList{".T", "X.", ".o"} << Direction::Right;
        QTest::newRow("as near, as far off: the left one") << QStringList{"T.o", ".X."} << Direction::Up;
        QTest::newRow("only behind") << QStringList{"o.X"} << Direction::Right;
        QTest::newRow("only beside") << QStringList{"o", "X", "o"} << Direction::Left;
        QTest::newRow("alone") << QStringList{"X"} << Direction::Down;
    }
    void nearestCellInDirection()
    {
        QFETCH(QStringList, picture);
        QFETCH(Direction, direction);
        QPoint from(-1, -1);
        qint64 expected = -1;
        QList<QPoint> cells;
        for (int row = 0; row < picture.size(); ++row) {
            for (int column = 0; column < picture[row].size(); ++column) {
                const QChar c = picture[row][column];
                if (c == QLatin1Char('X'))
                    from = QPoint(column, row);
                else if (c != QLatin1Char('.'))
                    cells.append(QPoint(column, row));
                if (c == QLatin1Char('T'))
                    expected = cells.size() - 1;
            }
        }
        // The answer may not hang on the order the cells come in.
        for (const bool reversed : {false, true}) {
            GridNavigation::NearestCell nearest(from, direction);
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const qsizetype k = reversed ? cells.size() - 1 - i : i;
                nearest.consider(cells[k], k);
            }
            QCOMPARE(nearest.best(), expected);
        }
    }

    // In a grid that turns them on, the arrows lead to the nearest standing
    // cell that way, as the program's focus; cells that never stood or stand
    // no more are passed over. Elsewhere they stay the edit box's.
    void arrowsMoveBetweenVisibleCells()
    {
        // 4 columns of 3 rows; visible: 0 (column 0, row 0), 1, 7 (column 2,
        // row 1), 9 (column 3, row 0); 4 (column 1, row 1) destroyed, 10 hidden.
        GridWindow w(4, 3, false);
        for (int tag : {0, 1, 4, 7, 9})
            w.grid->letters()->setStanding(tag, true);
        w.grid->letters()->setStanding(4, false);
        w.grid->letters()->setLetter(7, QStringLiteral("Ж"));
        w.showActive();
        QSignalSpy entered(w.grid, &LetterGrid::entered);
        w.grid->cell(1)->focusByProgram();
        QTest::keyClick(w.grid->editor(), Qt::Key_Right);
        QCOMPARE(w.grid->currentCell(), w.grid->cell(1)); // off: the caret's key
        QCOMPARE(entered.size(), 1);

        w.grid->setArrowsMoveBetweenCells(true);
        const struct
        {
            Qt::Key key;
            int to;
        } steps[] = {{Qt::Key_Right, 7}, // over the destroyed cell in the row
                     {Qt::Key_Right, 9}, // the row ends (10 is hidden): the nearest beyond
                     {Qt::Key_Right, 9}, // nothing further right
                     {Qt::Key_Down, 7},  {Qt::Key_Left, 1}, {Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_Right, 7}};
        for (const auto& step : steps) {
            QTest::keyClick(w.grid->editor(), step.key);
            QCOMPARE(w.grid->currentCell(), w.grid->cell(step.to));
            QVERIFY(w.grid->cell(step.to)->hasFocus());
            QCOMPARE(entered.last()[0].value<XY>().tag, step.to);
        }
        // Reached by the keyboard, the letter is selected: typing replaces it.
        QCOMPARE(w.grid->editor()->selectedText(), QStringLiteral("Ж"));
        // A modified arrow is the edit box's.
        QTest::keyClick(w.grid->editor(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w.grid->currentCell(), w.grid->cell(7));
    }

    void destroyingTheFocusedCellMovesTheBoxAway()
    {
        GridWindow w(2, 2);
        w.showActive();
        w.grid->cell(0)->focusByProgram();
        w.grid->letters()->setStanding(0, false);
        QVERIFY(!w.grid->editor()->hasFocus());
        QCOMPARE(w.grid->currentCell(), w.grid->cell(1));
        for (int tag : {1, 2, 3})
            w.grid->letters()->setStanding(tag, false);
        QVERIFY(w.grid->editor()->isHidden());
        QCOMPARE(w.grid->currentCell(), nullptr);
    }

    // The player puts the numbers of words starting together on one panel,
    // «1,4»: a screen reader hears them as numbers, not as «1,4».
    void onePanelOfSeveralNumbersIsReadAsTheirList()
    {
        GridWindow w(2, 1, false);
        w.grid->letters()->setStanding(0, true);
        w.grid->addNumberPanel(QPoint(0, 0), QStringLiteral("1,4"));
        QCOMPARE(w.grid->accessibleCellName(*w.grid->cell(0)),
                 QStringLiteral("Клетка: столбец 1, ряд 1; начало слов 1, 4"));
        QCOMPARE(LetterGrid::accessiblePanelName(w.grid->numberPanels().front()), QStringLiteral("Слова 1, 4"));
    }

    // Each visible cell is an edit box to assistive technology, and each
    // number a text just before the cell it lies on.
    void everyVisibleCellIsAnAccessibleEditBox()
    {
        GridWindow w(3, 2, false);
        for (int tag : {0, 1, 2, 4, 5})
            w.grid->letters()->setStanding(tag, true); // 3 stays hidden
        w.grid->letters()->setStanding(4, false);
        w.grid->letters()->setLetter(5, QStringLiteral("Я"));
        w.grid->addNumberPanel(QPoint(70, 35), QStringLiteral("2"));
        w.grid->addNumberPanel(QPoint(70, 35), QStringLiteral("5"));
        w.grid->addNumberPanel(QPoint(0, 35), QStringLiteral("1"));
        w.showActive();
        w.grid->cell(2)->focusByProgram();

        QAccessibleInterface* gridIface = QAccessible::queryAccessibleInterface(w.layer());
        QVERIFY(gridIface);
        QCOMPARE(gridIface->childCount(), 7);
        // A cell's number, or -1 - the panel's place in the order made.
        const QList<int> entries{0, -3, 1, 2, -1, -2, 5};
        const QStringList names{QStringLiteral("Клетка: столбец 1, ряд 1"),
                                QStringLiteral("Слово 1"),
                                QStringLiteral("Клетка: столбец 1, ряд 2; начало слова 1"),
                                QStringLiteral("Клетка: столбец 2, ряд 1"),
                                QStringLiteral("Слово 2"),
                                QStringLiteral("Слово 5"),
                                QStringLiteral("Клетка: столбец 3, ряд 2; начало слов 2, 5")};
        for (int i = 0; i < 7; ++i) {
            QAccessibleInterface* child = gridIface->child(i);
            QVERIFY(child && child->isValid());
            QCOMPARE(child->text(QAccessible::Name), names[i]);
            QCOMPARE(child->parent()->object(), w.layer());
            QCOMPARE(gridIface->indexOfChild(child), i);
            const QAccessible::State state = child->state();
            QVERIFY(!state.invisible);
            QVERIFY(!state.disabled);
            if (entries[i] < 0) {
                const NumberPanel& panel = w.grid->numberPanels()[size_t(-1 - entries[i])];
                QCOMPARE(child->role(), QAccessible::StaticText);
                QCOMPARE(child->rect(), QRect(w.layer()->mapToGlobal(panel.geometry.topLeft()), QSize(15, 15)));
                QVERIFY(!state.focusable);
                QVERIFY(!state.focused);
                continue;
            }
            const LetterCell* cell = w.grid->cell(entries[i]);
            QCOMPARE(child->role(), QAccessible::EditableText);
            QCOMPARE(child->text(QAccessible::Value), w.grid->letters()->letter(cell->tag()));
            QCOMPARE(child->rect(), QRect(w.layer()->mapToGlobal(cell->gridPos()), QSize(35, 35)));
            QVERIFY(state.focusable);
            QCOMPARE(bool(state.focused), entries[i] == 2);
            QVERIFY(child->textInterface());
            QCOMPARE(child->textInterface()->text(0, child->textInterface()->characterCount()),
                     w.grid->letters()->letter(cell->tag()));
        }
        const auto at = [&](QPoint gridPoint) {
            const QPoint global = w.layer()->mapToGlobal(gridPoint);
            return gridIface->childAt(global.x(), global.y());
        };
        QCOMPARE(at(w.centre(5)), gridIface->child(6));
        QCOMPARE(at(QPoint(73, 38)), gridIface->child(5)); // the later number lies on top
        QCOMPARE(gridIface->focusChild(), gridIface->child(3));

        // A cell's text set through its interface is the cell's.
        gridIface->child(0)->setText(QAccessible::Value, QStringLiteral("Ф"));
        QCOMPARE(w.grid->letters()->letter(0), QStringLiteral("Ф"));

        // Shown, destroyed and disabled cells say so; a number whose cell is
        // gone is still read, last.
        w.grid->letters()->setStanding(3, true);
        QCOMPARE(gridIface->childCount(), 8);
        w.grid->letters()->setStanding(1, false);
        QCOMPARE(gridIface->childCount(), 7);
        QCOMPARE(gridIface->child(1)->text(QAccessible::Name), names[3]);
        QCOMPARE(gridIface->child(6)->text(QAccessible::Name), names[1]);
        w.grid->setEnabled(false);
        QVERIFY(gridIface->child(0)->state().disabled);
    }

    // A cell's description is its own, on its interface, the focused cell's
    // included: the focus is the cell's, not the edit box's.
    void cellDescriptions()
    {
        GridWindow w(3, 1);
        w.showActive();
        w.grid->cell(0)->focusByProgram();
        QAccessibleInterface* gridIface = QAccessible::queryAccessibleInterface(w.layer());
        w.grid->cell(0)->setAccessibleDescription(QStringLiteral("верно"));
        w.grid->cell(1)->setAccessibleDescription(QStringLiteral("неверно"));
        QCOMPARE(gridIface->child(0)->text(QAccessible::Description), QStringLiteral("верно"));
        QCOMPARE(gridIface->focusChild(), gridIface->child(0));
        QVERIFY(gridIface->child(0)->state().focused);
        QCOMPARE(gridIface->child(1)->text(QAccessible::Description), QStringLiteral("неверно"));
        QCOMPARE(gridIface->child(2)->text(QAccessible::Description), QString());
        // The focus moves on to the next cell, each keeping its description.
        QTest::keyClick(w.grid->editor(), Qt::Key_Tab);
        QCOMPARE(w.grid->currentCell(), w.grid->cell(1));
        QCOMPARE(gridIface->focusChild(), gridIface->child(1));
        QVERIFY(!gridIface->child(0)->state().focused);
        QCOMPARE(gridIface->child(1)->text(QAccessible::Description), QStringLiteral("неверно"));
        QCOMPARE(gridIface->child(0)->text(QAccessible::Description), QStringLiteral("верно"));
        QTest::keyClick(w.grid->editor(), Qt::Key_Tab);
        QCOMPARE(gridIface->focusChild(), gridIface->child(2));
        QCOMPARE(gridIface->focusChild()->text(QAccessible::Description), QString());
        w.grid->cell(1)->setAccessibleDescription(QString());
        QCOMPARE(gridIface->child(1)->text(QAccessible::Description), QString());
    }
};

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
