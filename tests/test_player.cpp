/*
 * Drives the crossword player window, TForm3, through QTest: the load on Timer1's first tick, the
 * layout and captions, typing along words, the check and the two clearing tools, hints, printing,
 * Delete polled by Timer2, closing, and being opened from the main menu, TForm1. Most tests open a
 * TempWorkspace, store a scrambled slot 4 file where SlotPath finds it, and open a PlayerWindow
 * that waits for the load. Messages the program reports collect in the reports member, which init
 * clears before each test, and most tests end by checking that it is empty. Cell letters, colours
 * and shading are turned into one character or string per cell tag, so whole grids compare as
 * short strings; cleanup removes any key source a test installed.
 */
#include "CrosswordMainUnit.h"
#include "CrosswordPlayerUnit.h"
#include "KeyState.h"
#include "KeyStateTesting.h"
#include "Skin.h"
#include "SlotFile.h"
#include "SpokenMessage.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"
#include "TextDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

using namespace CrosswordPlayerUnit;

namespace {

// This backslash path is what the window is given as FileToOpen. slotOnDisk names the same slot 4
// file as the file system spells it, and that is where the tests write and read it.
const QString SlotPath = QStringLiteral("DATA\\CROSSWORDS\\Crossword4.txt");

QString slotOnDisk()
{
    // Slot 4 matches the Crossword4 in SlotPath; changing one without the other would make the
    // window look for a file no test wrote.
    return slotFileOnDisk(4);
}

// One player window as the menu runs it, shown but not modal; closed (which
// releases the crossword) when the test is done with it.
struct PlayerWindow
{
    // The form is created before the constructor body runs, so FileToOpen is set before any event
    // is processed and before the load runs on Timer1's first tick.
    std::unique_ptr<TForm3> form{new TForm3};

    PlayerWindow()
    {
        form->FileToOpen = SlotPath;
        form->show();
    }
    ~PlayerWindow()
    {
        // close() comes first, so the window releases the crossword; unique_ptr then deletes the
        // form.
        if (form)
            form->close();
    }
    // operator-> lets player->X reach the form's members directly.
    TForm3* operator->() const { return form.get(); }

    // The load runs on the first tick of Timer1, in one piece.
    [[nodiscard]] bool waitForLoad() const
    {
        // The load counts as finished once Timer1 is no longer active. The wait gives up after
        // 5000 ms and returns false, so every caller wraps it in QVERIFY.
        return QTest::qWaitFor([this] { return !form->Timer1->isActive(); }, 5000);
    }

    LetterCell* cell(qint32 tag) const { return form->CompList.at(tag); }
};

// The clue line shown selected in the clue box.
QString shownClue(const TForm3& form)
{
    // The current clue is expected as exactly one extra selection. No highlight, or more than one,
    // gives an empty string, which fails any comparison with a clue.
    const QList<QTextEdit::ExtraSelection> shown = form.sMemo3->extraSelections();
    return shown.size() == 1 ? shown.first().cursor.selectedText() : QString();
}

QList<int> visibleCells(const TForm3& form)
{
    QList<int> tags;
    for (qsizetype i = 0; i < form.CompList.count(); ++i) {
        // Only cells for which letters.stands is true are listed, in tag order; hidden cells keep
        // their tags but are left out.
        if (form.letters.stands(i))
            tags << int(i);
    }
    return tags;
}

QStringList clueLines(const TForm3& form)
{
    const QString text = form.sMemo3->toPlainText();
    // splitting "" would give one empty line, so an empty clue box is turned into an empty list
    // instead.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

const std::vector<NumberPanel>& numberPanels(const TForm3& form)
{
    // The panels come in the order the canvas made them, which the load test relies on.
    return form.gridCanvas()->numberPanels();
}

QStringList panelPlaces(const TForm3& form)
{
    QStringList places;
    // Each panel becomes caption@x,y in canvas pixels: two words starting on the top-left cell
    // give "1,2@0,0".
    for (const NumberPanel& panel : numberPanels(form))
        places << QStringLiteral("%1@%2,%3").arg(panel.caption).arg(panel.geometry.x()).arg(panel.geometry.y());
    return places;
}

// "0 2 4=КОТ": the word's cell numbers, then its answer; every clue "Вопрос".
WordList parseWords(const QStringList& entries)
{
    // Every word gets the same clue, so tests that use this helper depend only on cells and
    // answers.
    WordList words = wordsFromEntries(entries);
    for (CW& word : words)
        word.Help = QStringLiteral("Вопрос");
    return words;
}

void storeCrossword(qint32 countX, qint32 countY, const WordList& words)
{
    // The slot is titled "Проверка", which the print preview's title is checked against, and it
    // stores every word. It is scrambled before writing, like every other slot file this file
    // writes for the player.
    writeBytes(slotOnDisk(), scrambled(SlotFile::formatSlot(QStringLiteral("Проверка"), countX, countY, words,
                                                            words.size())));
}

// A letter colour as one character: g(reen), r(ed), k (black) or ?.
QChar colorCode(const QColor& color)
{
    // Exact RGB matches only. Any other colour gives "?", so an unexpected colour shows up in the
    // string comparison.
    if (color == QColor(0, 128, 0))
        return QLatin1Char('g');
    if (color == QColor(255, 0, 0))
        return QLatin1Char('r');
    if (color == QColor(0, 0, 0))
        return QLatin1Char('k');
    return QLatin1Char('?');
}

// The letter colour of each cell; a cell that does not stand shows no letter
// and has no colour of its own: black, as a cell's letters start.
QString cellColors(const TForm3& form)
{
    QString codes;
    for (qsizetype i = 0; i < form.CompList.count(); ++i) {
        // cellOrNull gives null for a cell that does not stand, which is written as "k".
        const LetterCell* cell = form.CompList.cellOrNull(i);
        codes += cell ? colorCode(cell->fontColor()) : QLatin1Char('k');
    }
    return codes;
}

QStringList cellTexts(const TForm3& form)
{
    QStringList texts;
    // Every tag is listed, hidden cells included, so the list has one entry per cell of the grid.
    for (qsizetype i = 0; i < form.CompList.count(); ++i)
        texts << form.letters.letter(i);
    return texts;
}

QString missingFileMessage(const QString& pathOnDisk)
{
    // The reported message ends with a full stop, and the path is shown as messagePath makes it.
    return QStringLiteral("Не удалось открыть файл «%1»: нет такого файла или папки.").arg(messagePath(pathOnDisk));
}

QSet<QRgb> colorsOf(const QPixmap& pixmap)
{
    // Converting to RGB32 makes pixel() return comparable QRgb values whatever format the pixmap
    // was in.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    }
    return colors;
}

// A 3 x 3 grid (cell = column * 3 + row) for typing along words: 4 lies in
// three words, ВБГЕ bends up and to the left, Ж is one cell; all capitals.
// Clue N is "cN".
void storeWalkCrossword()
{
    // With cell = column * 3 + row: АБВ runs down column 1; ГБД runs across row 1; ВБГЕ goes 5, 4,
    // 1, 0, which is up, left, up; Ж is the bottom-right cell. Words are indexed 0 to 3 in this
    // order.
    WordList words = wordsFromEntries({"3 4 5=АБВ", "1 4 7=ГБД", "5 4 1 0=ВБГЕ", "8=Ж"});
    for (qsizetype i = 0; i < words.size(); ++i)
        words[i].Help = QStringLiteral("c%1").arg(i + 1);
    storeCrossword(3, 3, words);
}

// A left click where the user would click on a cell: on whatever lies on
// top there, the edit box over the focused cell included.
void clickCell(const TForm3& form, const LetterCell* cell)
{
    // The point is 6 px right of the cell's centre, mapped to form coordinates and sent to the
    // window, not to the layer, so that whatever lies on top there, the edit box included,
    // receives it.
    const QWidget* layer = form.gridCanvas()->cellLayer();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      layer->mapTo(&form, cell->rect().center() + QPoint(6, 0)));
}

// Which cells are shaded as the current word's: "." plain, "*" shaded.
QString shading(const TForm3& form)
{
    QString marks;
    for (qsizetype i = 0; i < form.CompList.count(); ++i) {
        const LetterCell* cell = form.CompList.cellOrNull(i);
        // Only an exact match with currentWordColor counts as shaded; a cell that does not stand
        // is plain.
        marks += cell && cell->backgroundColor() == currentWordColor() ? QLatin1Char('*') : QLatin1Char('.');
    }
    return marks;
}

} // namespace

// The reports member collects what the program reports while a test runs; init clears it, so every
// count starts from zero.
class TestPlayer : public QObject
{
    Q_OBJECT

    CollectedReports reports;

private slots:
    void initTestCase()
    {
        // Done once for the whole run, before any window is created.
        Startup::prepare(*qApp);
    }

    void init()
    {
        reports.clear();
    }

    // Runs after every test, pass or fail, so later tests poll the program's own key state and not
    // a source a failed test left behind.
    void cleanup() { KeyState::setTestSource(nullptr); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        // Most rows check the exact geometry. A section label is checked for position and height,
        // and only for a minimum width, since its text may need more room than was designed.
        QTest::addColumn<bool>("section"); // a section label: at least as wide as designed and as its text
        // The helper builds one row; section defaults to false, so only the label rows pass true.
        const auto row = [](const char* name, const char* parent, QRect geometry, bool section = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry << section;
        };
        row("Image5", "Form3", {0, 33, 685, 430});
        row("sPanel17", "Form3", {0, 0, 685, 33});
        row("sLabelFX9", "sPanel17", {1, 1, 683, 31});
        row("sPanel18", "Form3", {9, 380, 496, 77});
        row("sMemo3", "sPanel18", {4, 15, 488, 58});
        row("sPanel19", "Form3", {507, 40, 177, 141});
        row("sButton18", "sPanel19", {24, 18, 151, 25});
        row("sButton19", "sPanel19", {4, 18, 17, 25});
        row("sButton20", "sPanel19", {4, 46, 17, 25});
        row("sButton21", "sPanel19", {24, 46, 151, 25});
        row("sButton22", "sPanel19", {24, 108, 151, 25});
        row("sButton23", "sPanel19", {4, 108, 17, 25});
        row("sButton1", "sPanel19", {4, 77, 17, 25});
        row("sButton2", "sPanel19", {24, 77, 151, 25});
        row("sPanel20", "Form3", {507, 187, 177, 71});
        row("Image1", "sPanel20", {7, 17, 22, 23});
        row("Image2", "sPanel20", {7, 42, 22, 23});
        row("sPanel21", "Form3", {507, 264, 177, 193});
        row("sMemo2", "sPanel21", {4, 19, 171, 170});
        row("sScrollBox2", "Form3", {8, 40, 497, 338});
        row("Image4", "GridCanvas", {0, 0, 493, 334}); // scrolls with the grid
        // The negative y puts each section label over the top edge of its panel.
        row("sLabelFX11", "sPanel18", {8, -4, 73, 23}, true);
        row("sLabelFX10", "sPanel19", {8, -4, 121, 23}, true);
        row("sLabelFX12", "sPanel20", {8, -4, 154, 23}, true);
        row("sLabelFX15", "sPanel20", {35, 17, 112, 23}, true);
        row("sLabelFX16", "sPanel20", {35, 42, 129, 23}, true);
        row("sLabelFX17", "sPanel21", {8, -4, 68, 23}, true);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(bool, section);
        TempWorkspace ws;
        // A bare form with no FileToOpen and never shown: the layout is already complete at
        // construction.
        TForm3 form;
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        // No reports at construction means that the workspace's pictures were found.
        QVERIFY(reports.isEmpty());
        if (!section) {
            QCOMPARE(widget->geometry(), geometry);
            return;
        }
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->height(), geometry.height());
        QVERIFY(label->width() >= geometry.width());
        // The width must also cover the label's text in its own font, so no caption is clipped.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }

    void windowCaptionsAndFonts()
    {
        TempWorkspace ws;
        TForm3 form;
        // The global Form3 points at the form while it exists.
        QCOMPARE(Form3, &form);
        QCOMPARE(form.size(), QSize(685, 463));
        // The minimum size equals the maximum size, so the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.windowTitle(), QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!"));
        QCOMPARE(form.font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(form.font().pixelSize(), 21);
        QVERIFY(form.font().italic());

        QCOMPARE(form.sLabelFX9->text(), QStringLiteral("Вы используете режим проведения кроссвордов"));
        QCOMPARE(form.sLabelFX9->font().pixelSize(), 24);
        QVERIFY(!form.sLabelFX9->font().italic());
        QCOMPARE(form.sLabelFX9->palette().color(QPalette::WindowText), QColor(206, 214, 235));
        const QList<QPair<SkinLabel*, QString>> sections{
            {form.sLabelFX11, QStringLiteral("Вопросы")},        {form.sLabelFX10, QStringLiteral("Инструменты")},
            {form.sLabelFX12, QStringLiteral("Выделения цветом")}, {form.sLabelFX15, QStringLiteral("- верное слово")},
            {form.sLabelFX16, QStringLiteral("- неверное слово")}, {form.sLabelFX17, QStringLiteral("Помощь")}};
        for (const auto& [label, text] : sections) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(label->font().pixelSize(), 19);
            QVERIFY(label->font().italic());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(206, 214, 235));
        }

        const QList<QPair<QPushButton*, QString>> buttons{
            {form.sButton18, QStringLiteral("Проверить")}, {form.sButton21, QStringLiteral("Очистить")},
            {form.sButton22, QStringLiteral("В главное меню")}, {form.sButton2, QStringLiteral("Убрать цвета")},
            {form.sButton19, QStringLiteral(">")}, {form.sButton20, QStringLiteral(">")},
            {form.sButton23, QStringLiteral(">")}, {form.sButton1, QStringLiteral(">")}};
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->text(), caption);
            // The buttons are enabled before any crossword has loaded.
            QVERIFY(button->isEnabled());
            QCOMPARE(button->property("skinSection").toString(), QStringLiteral("BUTTON"));
        }
        for (SkinPanel* panel : {form.sPanel17, form.sPanel18, form.sPanel19, form.sPanel20, form.sPanel21})
            QCOMPARE(panel->section(), QStringLiteral("PANEL"));
        QCOMPARE(form.sScrollBox2->property("skinSection").toString(), QStringLiteral("PANEL_LOW"));

        for (QPlainTextEdit* memo : {form.sMemo3, form.sMemo2}) {
            QVERIFY(memo->isReadOnly());
            QVERIFY(memo->toPlainText().isEmpty());
            QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(memo->font().pixelSize(), 19);
            QVERIFY(!memo->font().italic());
            QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::black));
        }
        // The help box is centred and the clue box is not.
        QVERIFY(form.sMemo2->document()->defaultTextOption().alignment() & Qt::AlignHCenter);
        QVERIFY(!(form.sMemo3->document()->defaultTextOption().alignment() & Qt::AlignHCenter));

        // The legend: a capital A on white, green beside "- верное слово",
        // red beside "- неверное слово", nothing else.
        QCOMPARE(colorsOf(form.Image1->pixmap()), (QSet<QRgb>{qRgb(255, 255, 255), qRgb(0, 128, 0)}));
        QCOMPARE(colorsOf(form.Image2->pixmap()), (QSet<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0)}));
        // The picture fits the 22 x 23 area of Image1 in the layout.
        QVERIFY(form.Image1->pixmap().width() <= 22 && form.Image1->pixmap().height() <= 23);

        QVERIFY(!form.Image5->pixmap().isNull());
        QVERIFY(!form.Image4->pixmap().isNull());
        QVERIFY(form.Timer1->isActive()); // FormCreate started the load
        // Timer2, the Delete poll, runs from construction as well.
        QVERIFY(form.Timer2->isActive());
        // No cells exist until the load has run.
        QCOMPARE(form.CompList.count(), 0);
        QVERIFY(reports.isEmpty());
    }

    void tabVisitsTheToolsThenTheCellsInTheirOrder()
    {
        TempWorkspace ws;
        // In this fixture, with cell = column * 3 + row in a 4 x 3 grid, cell 4 and the whole last
        // column, cells 9 to 11, do not stand.
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QStringList chain;
        QWidget* w = player->sMemo3;
        // The walk follows the focus chain from the clue box all the way round back to it, keeping
        // only the widgets Tab would stop at: visible, enabled and accepting Tab focus.
        do {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != player->sMemo3);
        // The ">" markers beside the tools do nothing when pressed: no stop.
        QCOMPARE(chain, (QStringList{"sMemo3", "sButton18", "sButton21", "sButton22", "sButton2", "sMemo2",
                                     "cellEditor"}));

        // Tab itself, from the help box through the grid and out of it: each
        // cell it reaches becomes the focused cell.
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // The help box comes just before cellEditor in the chain, so the first Tab enters the
        // grid.
        player->sMemo2->setFocus();
        QList<int> reached;
        QList<int> focused;
        // Nine presses: eight reach the standing cells and the ninth leaves the grid.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // A cell counts as reached only when it is the canvas's current cell and also holds
            // the focus.
            if (const LetterCell* cell = player->gridCanvas()->currentCell(); cell && cell->hasFocus()) {
                reached << cell->tag();
                // FocusedCell, the global, must follow every cell Tab reaches.
                focused << FocusedCell;
            }
        }
        // Tag order, skipping hidden cell 4 and the hidden last column.
        QCOMPARE(reached, (QList<int>{0, 1, 2, 3, 5, 6, 7, 8}));
        QCOMPARE(focused, reached);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(player->sMemo3)); // then out, round the window
    }

    // On the screen itself (test_player_x11 runs this under a real X
    // server): where two words start in one cell both numbers are painted
    // whole, side by side, and the cell and panel beside cover none of them.
    void sharedStartNumbersAreSeenOnScreen()
    {
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowExposed(player.form.get()));
        const NumberPanel* shared = nullptr;
        // ДОМ and ДАР both start on cell 0, so their numbers share one panel captioned "1,2".
        for (const NumberPanel& panel : numberPanels(*player.form)) {
            if (panel.caption == QLatin1String("1,2"))
                shared = &panel;
        }
        QVERIFY(shared);
        // Panel geometry is in canvas coordinates, so it is mapped to the form's, which grabWindow
        // takes.
        const QRect area(player->gridCanvas()->mapTo(player.form.get(), shared->geometry.topLeft()),
                         shared->geometry.size());
        // The caption's light letters on the panel's dark face: the columns
        // that hold any of them, and the runs they form.
        const auto inkRuns = [&](const QImage& image) {
            // Scans column by column; a column is ink if any pixel in it is lighter than gray 200,
            // the light letters on the panel's dark face.
            QList<std::pair<int, int>> runs;
            for (int x = 0; x < image.width(); ++x) {
                bool ink = false;
                for (int y = 0; y < image.height() && !ink; ++y)
                    ink = qGray(image.pixel(x, y)) > 200;
                // A run grows only when the previous column was ink too; otherwise a new run
                // starts, so the gaps around the comma separate the runs.
                if (ink && !runs.isEmpty() && runs.last().second == x - 1)
                    runs.last().second = x;
                else if (ink)
                    runs << std::pair{x, x};
            }
            return runs;
        };
        QImage image;
        QList<std::pair<int, int>> runs;
        // The window manager may show the window a moment after it is exposed.
        QTRY_VERIFY_WITH_TIMEOUT(
            (image = player.form->screen()
                         ->grabWindow(player.form->winId(), area.x(), area.y(), area.width(), area.height())
                         .toImage(),
             runs = inkRuns(image), runs.size() >= 2),
            5000);
        // A grab of the requested size shows the area lay wholly inside the window.
        QCOMPARE(image.size(), area.size());
        const QFontMetrics metrics(player->gridCanvas()->cellLayer()->font());
        // Both digits, with the comma between them, neither cut at an edge.
        QVERIFY2(runs.first().first > 0 && runs.last().second < image.width() - 1,
                 qPrintable(QStringLiteral("ink from %1 to %2 of %3")
                                .arg(runs.first().first)
                                .arg(runs.last().second)
                                .arg(image.width())));
        // The ink spans from the first run's start to the last run's end, inclusive. It must reach
        // two thirds of the caption's advance: with an advance of 15 px at least 10 px, more than
        // one digit alone would cover.
        const int inkWidth = runs.last().second - runs.first().first + 1;
        QVERIFY2(inkWidth >= metrics.horizontalAdvance(QStringLiteral("1,2")) * 2 / 3,
                 qPrintable(QString::number(inkWidth)));
    }

    void load_data()
    {
        // Each row names a fixture to scramble into slot 4 (or none), the cell count, the standing
        // cells, the clue lines, the panels, and the report expected.
        QTest::addColumn<QString>("fixtureName"); // empty: no slot file
        QTest::addColumn<int>("cellCount");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QStringList>("clues");
        QTest::addColumn<QStringList>("panels"); // caption@left,top in the order made
        QTest::addColumn<QString>("report"); // "missing": the open error of the slot file

        // A 3 x 2 grid of 6 cells, with the one word on the top row (cells 0, 2 and 4).
        QTest::newRow("worked example") << "slots/worked-example.txt" << 6 << QList<int>{0, 2, 4}
                                        << QStringList{"1) Домашнее животное"} << QStringList{"1@0,0"} << QString();
        // Columns of 3 cells, 35 px each: МАК starts on cell 6, column 2, so its panel is at 70,0;
        // РАК starts on cell 2, row 2, so at 0,70.
        QTest::newRow("crossing words, two starting on one cell")
            << "player/crossing.txt" << 12 << QList<int>{0, 1, 2, 3, 5, 6, 7, 8}
            << QStringList{"1) Жилище", "2) Подарок", "3) Красный цветок", "4) Пятится назад"}
            << QStringList{"1,2@0,0", "3@70,0", "4@0,70"} << QString();
        // Numbers follow the order in the file, not the position: word 1 starts at 35,70, which is
        // cell 5 in column 1, row 2. Two-digit numbers hold no comma, so they keep the narrow
        // panel.
        QTest::newRow("eleven words, numbered in file order")
            << "player/eleven-words.txt" << 12 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
            << QStringList{"1) Вопрос 1", "2) Вопрос 2", "3) Вопрос 3", "4) Вопрос 4", "5) Вопрос 5", "6) Вопрос 6",
                           "7) Вопрос 7", "8) Вопрос 8", "9) Вопрос 9", "10) Вопрос 10", "11) Вопрос 11"}
            << QStringList{"1@35,70", "2@105,35", "3@35,0", "4@70,70", "5@0,35", "6@70,0",
                           "7@105,70", "8@35,35", "9@105,0", "10@0,70", "11@70,35"}
            << QString();
        // The grid still has its 6 cells, but none stands and there are no clues.
        QTest::newRow("no words") << "slots/empty-crossword.txt" << 6 << QList<int>{} << QStringList{}
                                  << QStringList{} << QString();
        // An empty clue still gets its number, followed by a blank.
        QTest::newRow("empty clue") << "player/empty-clue.txt" << 6 << QList<int>{0, 1, 2, 4, 5}
                                    << QStringList{"1) Домашнее животное", "2) Местоимение", "3) "}
                                    << QStringList{"1@0,0", "2@70,0", "3@0,35"} << QString();
        // A word with no cells keeps its clue line and its number but gets no panel, so the panels
        // jump from 1 to 3.
        QTest::newRow("word without cells") << "player/word-without-cells.txt" << 6 << QList<int>{0, 1, 2, 3, 4}
                                            << QStringList{"1) Домашнее животное", "2) Слово без клеток", "3) Согласие"}
                                            << QStringList{"1@0,0", "3@0,35"} << QString();
        // The file ends inside a word: the load stops with no report, and the clue texts are
        // empty.
        QTest::newRow("cut short inside a word") << "slots/cut-in-word.txt" << 6 << QList<int>{0, 4}
                                                 << QStringList{"1) ", "2) "} << QStringList{"1@70,0"} << QString();

        QTest::newRow("a word where a number belongs") << "slots/not-a-number.txt" << 6 << QList<int>{}
                                                       << QStringList{} << QStringList{}
                                                       << "Invalid numeric input.";
        // The first word survives, with its cells, clue and panel, when the second one fails.
        QTest::newRow("damaged second word")
            << "player/second-word-damaged.txt" << 6 << QList<int>{0, 1, 2, 4} << QStringList{"1) Домашнее животное"}
            << QStringList{"1@0,0"} << "Invalid numeric input.";
        QTest::newRow("negative word count") << "slots/negative-word-count.txt" << 6 << QList<int>{}
                                             << QStringList{} << QStringList{} << "Range check error.";
        QTest::newRow("negative cell count") << "slots/negative-cell-count.txt" << 6 << QList<int>{}
                                             << QStringList{} << QStringList{} << "Range check error.";
        // The grid has tags 0 to 5; the word lists 6, one past the end. Cells 0 and 2 of that word
        // were placed before the error.
        QTest::newRow("cell past the grid") << "slots/cell-past-grid.txt" << 6 << QList<int>{0, 2} << QStringList{}
                                            << QStringList{} << "List index out of bounds (6)";
        // A grid with no cells at all fails on index 0, the first cell it touches.
        QTest::newRow("grid without cells") << "slots/no-cells-grid.txt" << 0 << QList<int>{} << QStringList{}
                                            << QStringList{} << "List index out of bounds (0)";
        QTest::newRow("missing slot file") << QString() << 0 << QList<int>{} << QStringList{} << QStringList{}
                                           << "missing";
    }
    void load()
    {
        QFETCH(QString, fixtureName);
        QFETCH(int, cellCount);
        QFETCH(QList<int>, visible);
        QFETCH(QStringList, clues);
        QFETCH(QStringList, panels);
        QFETCH(QString, report);
        TempWorkspace ws;
        QByteArray stored;
        // An empty fixture name writes no slot file at all.
        if (!fixtureName.isEmpty()) {
            stored = scrambled(fixture(fixtureName));
            writeBytes(slotOnDisk(), stored);
        }

        // The expected message is built from the on-disk path, which is only known inside the
        // workspace.
        if (report == QLatin1String("missing"))
            report = missingFileMessage(slotOnDisk());

        PlayerWindow player;
        // The load waits for Timer1's first tick, so right after construction nothing has been
        // read.
        QVERIFY(clueLines(*player.form).isEmpty()); // nothing is read before the first tick
        QVERIFY(player.waitForLoad());

        QCOMPARE(reports, report.isEmpty() ? QStringList() : QStringList{report});
        // The help text is loaded in every row, even when the crossword fails.
        QCOMPARE(player->sMemo2->toPlainText(), TextDocument::load(QStringLiteral("DATA\\HELPS\\3.txt")));
        QCOMPARE(player->CompList.count(), cellCount);
        for (int tag = 0; tag < cellCount; ++tag) {
            // tag / CountY is the column and tag % CountY the row: with CountY 2, tag 5 lies at
            // 70,35.
            QCOMPARE(player->gridCanvas()->cellRect(tag),
                     QRect(35 * (tag / player->CountY), 35 * (tag % player->CountY), 35, 35));
            // Only cells that exist are checked for their tag.
            if (const LetterCell* cell = player.cell(tag))
                QCOMPARE(cell->tag(), tag);
        }
        // The cells' face is their own, not the window's italic one.
        const QFont font = player->gridCanvas()->editor()->font();
        QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(font.pointSize(), 15);
        QVERIFY(font.bold() && !font.italic());
        QCOMPARE(visibleCells(*player.form), visible);
        QCOMPARE(clueLines(*player.form), clues);
        QCOMPARE(panelPlaces(*player.form), panels);

        // Every number lies above the cells, one panel a cell, wider where
        // several words start there; beside the number the cell itself can
        // be reached.
        const QWidget* layer = player->gridCanvas()->cellLayer();
        QCOMPARE(layer->font().pointSize(), 9);
        QCOMPARE(layer->palette().color(QPalette::WindowText), QColor(Qt::white));
        std::set<std::pair<int, int>> numbered;
        for (const NumberPanel& panel : numberPanels(*player.form)) {
            const QPoint origin = panel.geometry.topLeft();
            // insert reports false for a place already numbered, so two panels on one cell fail
            // here.
            QVERIFY(numbered.insert({origin.x(), origin.y()}).second);
            QCOMPARE(panel.geometry.height(), 15);
            // A caption with a comma widens its panel beyond 15 px but keeps it inside the 35 px
            // cell.
            if (panel.caption.contains(QLatin1Char(',')))
                QVERIFY(panel.geometry.width() > 15 && panel.geometry.width() < 35);
            else
                QCOMPARE(panel.geometry.width(), 15);
            // At 7,7 the panel is on top, so no cell is found there; at 25,25, past the 15 px
            // panel but inside the cell, the cell beneath is found.
            QVERIFY(!player->gridCanvas()->cellAt(origin + QPoint(7, 7)));
            const LetterCell* beside = player->gridCanvas()->cellAt(origin + QPoint(25, 25));
            QVERIFY(beside);
            QCOMPARE(beside->gridPos(), origin);
        }

        if (report.isEmpty()) {
            // After a clean load there is one word per clue line.
            QCOMPARE(player->Words.size(), clues.size());
            // The clue list shows its first line, however many there are.
            QCOMPARE(player->sMemo3->textCursor().position(), 0);
            QCOMPARE(player->sMemo3->verticalScrollBar()->value(), 0);
        }
        // Loaded or not, the slot file is closed and scrambled again, byte
        // for byte as it was, and nothing else appears beside it.
        if (fixtureName.isEmpty()) {
            // A slot that was missing stays missing: the load creates nothing.
            QVERIFY(!QFile::exists(slotOnDisk()));
        } else {
            QCOMPARE(readBytes(slotOnDisk()), stored);
        }
        // No temporary or other file is left in the folder.
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 fixtureName.isEmpty() ? QStringList() : QStringList{QStringLiteral("Crossword4.txt")});
    }

    void cellsOfNoWordStayHiddenWhenTheWindowIsShownLater()
    {
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        TForm3 form;
        form.FileToOpen = SlotPath;
        // The load is run by hand, before the window is shown; showing it afterwards must not
        // bring the hidden cells back.
        form.Timer1Timer();
        form.show();
        QCOMPARE(visibleCells(form), (QList<int>{0, 1, 2, 3, 5, 6, 7, 8}));
        form.close();
    }

    void missingHelpTextLeavesTheSlotUntouched()
    {
        TempWorkspace ws;
        // With help text 3 gone, the load stops before it touches the slot file.
        QVERIFY(QFile::remove(QStringLiteral("DATA/HELPS/3.txt")));
        const QByteArray stored = scrambled(fixture(QStringLiteral("slots/worked-example.txt")));
        writeBytes(slotOnDisk(), stored);
        // A fixed old time stamp, so that any rewrite of the file would change it.
        const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
        {
            QFile file(slotOnDisk());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }

        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QCOMPARE(reports, QStringList{missingFileMessage(QStringLiteral("DATA/HELPS/3.txt"))});
        QCOMPARE(player->CompList.count(), 0);
        QVERIFY(clueLines(*player.form).isEmpty());
        QVERIFY(numberPanels(*player.form).empty());
        QVERIFY(player->Words.isEmpty());
        QCOMPARE(readBytes(slotOnDisk()), stored);
        QCOMPARE(QFileInfo(slotOnDisk()).lastModified(), longAgo); // not even rewritten
    }

    void missingPictureIsReportedAndTheLoadRuns_data()
    {
        // background and gridPicture say whether Image5 and Image4 still get their pictures.
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("gridPicture");
        QTest::newRow("window background") << QStringList{"DATA/Images/1.jpg"} << false << true;
        QTest::newRow("grid picture") << QStringList{"DATA/Images/2.jpg"} << true << false;
        QTest::newRow("both") << QStringList{"DATA/Images/1.jpg", "DATA/Images/2.jpg"} << false << false;
    }
    void missingPictureIsReportedAndTheLoadRuns()
    {
        QFETCH(QStringList, missing);
        QFETCH(bool, background);
        QFETCH(bool, gridPicture);
        TempWorkspace ws;
        QStringList expected;
        for (const QString& path : missing) {
            // Each removed picture is expected to be reported once, in the order listed.
            QVERIFY(QFile::remove(path));
            expected << missingFileMessage(path);
        }
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));

        PlayerWindow player;
        // The pictures are reported at creation, before the load.
        QCOMPARE(reports, expected); // at creation
        QCOMPARE(!player->Image5->pixmap().isNull(), background);
        QCOMPARE(!player->Image4->pixmap().isNull(), gridPicture);
        QVERIFY(player.waitForLoad());
        // The load adds no further reports, and the crossword loads without its pictures.
        QCOMPARE(reports, expected);
        QCOMPARE(visibleCells(*player.form), (QList<int>{0, 2, 4}));
        QCOMPARE(clueLines(*player.form), QStringList{"1) Домашнее животное"});
    }

    void check_data()
    {
        // A 3 x 2 grid: the top row is cells 0, 2, 4, the bottom row 1, 3, 5.
        QTest::addColumn<QStringList>("words"); // "cells=answer" in file order
        QTest::addColumn<QStringList>("typed"); // the text of cells 0 to 5
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("colors"); // of cells 0 to 5: g, r or k (black)

        const QStringList kot{"0 2 4=КОТ"};
        const QStringList crossing{"0 2 4=КОТ", "4 5=ТЫ"};
        // Trace on cells 0 to 5: КОТ on 0, 2 and 4 is wrong, so r; "1 3=" has an empty answer and
        // empty cells, so g; Я on cell 5 is wrong, so r. The cellless "=Х" colours nothing.
        QTest::newRow("all empty: red, but green for an empty answer")
            << QStringList{"0 2 4=КОТ", "1 3=", "5=Я", "=Х"} << QStringList{"", "", "", "", "", ""} << 1 << "rgrgrr";
        // Cells in no word stay black, the "k" in every row.
        QTest::newRow("right") << kot << QStringList{"К", "", "О", "", "Т", ""} << 1 << "gkgkgk";
        QTest::newRow("wrong letter") << kot << QStringList{"К", "", "И", "", "Т", ""} << 1 << "rkrkrk";
        QTest::newRow("letter case counts") << kot << QStringList{"к", "", "О", "", "Т", ""} << 1 << "rkrkrk";
        QTest::newRow("one letter missing") << kot << QStringList{"К", "", "", "", "Т", ""} << 1 << "rkrkrk";
        QTest::newRow("a blank matches a blank")
            << QStringList{"0 2 4=К Т"} << QStringList{"К", "", " ", "", "Т", ""} << 1 << "gkgkgk";
        // A typed blank does not match an answer without one.
        QTest::newRow("a blank is a character")
            << QStringList{"0 2 4=КТ"} << QStringList{"К", "", " ", "", "Т", ""} << 1 << "rkrkrk";
        // The cells' letters are compared joined together, and an empty cell adds nothing: "К" +
        // "" + "Т" is "КТ", so all three shorter-answer rows come out right.
        QTest::newRow("shorter answer, empty middle cell")
            << QStringList{"0 2 4=КТ"} << QStringList{"К", "", "", "", "Т", ""} << 1 << "gkgkgk";
        QTest::newRow("shorter answer, empty first cell")
            << QStringList{"0 2 4=ОТ"} << QStringList{"", "", "О", "", "Т", ""} << 1 << "gkgkgk";
        QTest::newRow("shorter answer, empty last cell")
            << QStringList{"0 2 4=КО"} << QStringList{"К", "", "О", "", "", ""} << 1 << "gkgkgk";
        // Two cells give "КО", which is not "КОТ"; cells 4 and 5 lie in no word.
        QTest::newRow("longer answer than cells")
            << QStringList{"0 2=КОТ"} << QStringList{"К", "", "О", "", "", ""} << 1 << "rkrkkk";
        // Cell 0 counts twice: "К" + "К" + "О" is "ККО", the answer.
        QTest::newRow("cell listed twice is read twice")
            << QStringList{"0 0 2=ККО"} << QStringList{"К", "", "О", "", "", ""} << 1 << "gkgkkk";
        // The same cells give "ККО" against "КО", so the word is wrong.
        QTest::newRow("cell listed twice, answer has it once")
            << QStringList{"0 0 2=КО"} << QStringList{"К", "", "О", "", "", ""} << 1 << "rkrkkk";
        QTest::newRow("crossing, both right") << crossing << QStringList{"К", "", "О", "", "Т", "Ы"} << 1 << "gkgkgg";
        // Cell 4 lies in both words, and the word later in the file colours it last: ТЫ is wrong,
        // so cell 4 is red although КОТ is right.
        QTest::newRow("crossing, the later wrong one decides")
            << crossing << QStringList{"К", "", "О", "", "Т", "И"} << 1 << "gkgkrr";
        QTest::newRow("crossing, the later right one decides")
            << crossing << QStringList{"К", "", "И", "", "Т", "Ы"} << 1 << "rkrkgg";
        // With КОТ listed last, cell 4 takes its green and only cell 5 is red.
        QTest::newRow("crossing, earlier word listed last")
            << QStringList{"4 5=ТЫ", "0 2 4=КОТ"} << QStringList{"К", "", "О", "", "Т", "И"} << 1 << "gkgkgr";
        // A second check gives the same colours: nothing is kept from the first one.
        QTest::newRow("twice in a row the same")
            << crossing << QStringList{"К", "", "О", "", "Т", "И"} << 2 << "gkgkrr";
    }
    void check()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, typed);
        QFETCH(int, presses);
        QFETCH(QString, colors);
        const WordList parsed = parseWords(words);

        TempWorkspace ws;
        storeCrossword(3, 2, parsed);
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(reports.isEmpty());
        // Letters are set through letters rather than typed, so no focus moves.
        for (int tag = 0; tag < typed.size(); ++tag)
            player->letters.setLetter(tag, typed[tag]);
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(player->sButton18, Qt::LeftButton);
        QCOMPARE(cellColors(*player.form), colors);
        // The check colours the cells but never changes a letter.
        QCOMPARE(cellTexts(*player.form), typed); // the letters stay as typed
        QVERIFY(reports.isEmpty());
    }

    void typingCheckingAndTheTwoClearingTools()
    {
        // ДОМ 0 3 6, ДАР 0 1 2, МАК 6 7 8, РАК 2 5 8 in a 4 x 3 grid.
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // Each cell is focused before its letter is typed, since a letter leads the focus on along
        // the word.
        const QList<QPair<int, QString>> letters{{0, "Д"}, {3, "О"}, {6, "М"}, {1, "А"},
                                                 {2, "Р"}, {7, "И"}, {8, "К"}, {5, "А"}};
        for (const auto& [tag, letter] : letters) {
            player.cell(tag)->focusByProgram();
            // focusByProgram also sets FocusedCell.
            QCOMPARE(FocusedCell, tag);
            typeText(player.cell(tag), letter);
        }
        const QStringList typed = cellTexts(*player.form);
        // Cell 7 holds И, which makes МАК wrong; the hidden cells and the cells not typed stay
        // empty.
        QCOMPARE(typed, (QStringList{"Д", "А", "Р", "О", "", "А", "М", "И", "К", "", "", ""}));

        // ДОМ, ДАР and РАК are right, МАК is wrong; М belongs to МАК last,
        // К to РАК.
        const QString checked = QStringLiteral("gggg" "kgrrg" "kkk");
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        QCOMPARE(cellColors(*player.form), checked);

        // A letter retyped keeps its colour until the next check.
        player.cell(7)->focusByProgram();
        // The retyped letter is stored at once, but the check's red is not cleared.
        typeText(player.cell(7), QStringLiteral("А"));
        QCOMPARE(player->letters.letter(7), QStringLiteral("А"));
        QCOMPARE(colorCode(player.cell(7)->fontColor()), QLatin1Char('r'));

        QTest::mouseClick(player->sButton2, Qt::LeftButton); // "Убрать цвета"
        QCOMPARE(cellColors(*player.form), QString(12, QLatin1Char('k')));
        // "Убрать цвета" clears the colours only; the letters stay.
        QCOMPARE(player->letters.letter(7), QStringLiteral("А"));
        QCOMPARE(player->letters.letter(0), QStringLiteral("Д"));

        QTest::mouseClick(player->sButton18, Qt::LeftButton); // МАК is right now
        QCOMPARE(cellColors(*player.form), QStringLiteral("gggg" "kgggg" "kkk"));

        QTest::mouseClick(player->sButton21, Qt::LeftButton); // "Очистить"
        // "Очистить" clears the colours and all the letters together.
        QCOMPARE(cellColors(*player.form), QString(12, QLatin1Char('k')));
        QCOMPARE(cellTexts(*player.form), QStringList(12, QString()));
        QCOMPARE(FocusedCell, 8); // still naming the cell that had the focus: the letter led on to it
        QVERIFY(reports.isEmpty());
    }

    // A solver who clicks a wrong letter and types the right one has it
    // replaced, wherever the click put the caret; a double click selects it.
    void aWrongLetterIsCorrectedAfterAClick_data()
    {
        // Both offsets stay inside the 35 px cell, one on each side of the letter.
        QTest::addColumn<int>("offset"); // of the click from the cell's middle
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click right of the letter") << 10 << false;
        QTest::newRow("click left of the letter") << -8 << false;
        QTest::newRow("double click") << 6 << true;
    }
    void aWrongLetterIsCorrectedAfterAClick()
    {
        QFETCH(int, offset);
        QFETCH(bool, doubleClick);
        // ДОМ 0 3 6 in a 4 x 3 grid, among others.
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // ДОТ instead of ДОМ: only the last letter is wrong.
        for (const auto& [tag, letter] : {std::pair{0, "Д"}, std::pair{3, "О"}, std::pair{6, "Т"}}) {
            player.cell(tag)->focusByProgram();
            typeText(player.cell(tag), QString::fromUtf8(letter));
        }
        // О belongs to ДОМ alone, and shows its verdict.
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        QCOMPARE(colorCode(player.cell(3)->fontColor()), QLatin1Char('r'));
        QWidget* layer = player->gridCanvas()->cellLayer();
        const QPoint at = player.cell(6)->rect().center() + QPoint(offset, 0);
        // The double click goes through the window at form coordinates, so that the edit box
        // already over the cell receives both clicks; the single click goes to the layer.
        if (doubleClick)
            QTest::mouseDClick(player->windowHandle(), Qt::LeftButton, {}, layer->mapTo(player.form.get(), at));
        else
            QTest::mouseClick(layer, Qt::LeftButton, {}, at);
        QCOMPARE(FocusedCell, 6);
        // A double click selects the letter; a single click selects nothing, and the typed letter
        // must replace the old one either way.
        QCOMPARE(player->gridCanvas()->editor()->selectedText(), doubleClick ? QStringLiteral("Т") : QString());
        typeText(player.cell(6), QStringLiteral("М"));
        QCOMPARE(player->letters.letter(6), QStringLiteral("М"));
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        // О lies only in ДОМ, so its green shows that the corrected word is right.
        QCOMPARE(colorCode(player.cell(3)->fontColor()), QLatin1Char('g'));
        QVERIFY(reports.isEmpty());
    }

    // A cell takes no blank, typed or pasted; a crossword whose answer was
    // stored with one still loads, and that word cannot come out right.
    void blanksAreRefusedButAStoredOneStillLoads()
    {
        TempWorkspace ws;
        // A 3 x 1 grid holding one word whose stored answer has a blank.
        storeCrossword(3, 1, parseWords({"0 1 2=К Т"}));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        QVERIFY(reports.isEmpty());
        QCOMPARE(visibleCells(*player.form), (QList<int>{0, 1, 2}));
        QCOMPARE(player->Words.size(), 1);
        QCOMPARE(player->Words[0].Word, QStringLiteral("К Т"));
        player.cell(0)->focusByProgram();
        typeText(player.cell(0), QStringLiteral("К"));
        player.cell(1)->focusByProgram();
        // A typed blank is refused, and the cell stays empty.
        typeText(player.cell(1), QStringLiteral(" "));
        QCOMPARE(player->letters.letter(1), QString());
        // A tab pasted from the clipboard is refused as well.
        QGuiApplication::clipboard()->setText(QStringLiteral("\t"));
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(player->letters.letter(1), QString());
        // Over a letter, the letter stays.
        player.cell(0)->focusByProgram();
        // The same paste over a letter leaves that letter in place.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(player->letters.letter(0), QStringLiteral("К"));
        player.cell(2)->focusByProgram();
        typeText(player.cell(2), QStringLiteral("Т"));
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        // Cell 1 stays empty, so the cells join to "КТ", which is not "К Т": all three are red.
        QCOMPARE(cellColors(*player.form), QStringLiteral("rrr"));
        QVERIFY(reports.isEmpty());
    }

    void toolsAfterALoadThatStopped()
    {
        // The word read when the load stopped lists 0, 2 and 6; there is no
        // cell 6, and its answer was never read.
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("slots/cell-past-grid.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        // The load fails on cell 6 after the word was read without its answer.
        QCOMPARE(reports, QStringList{"List index out of bounds (6)"});
        // Cleared, so that the tools below must add no reports.
        reports.clear();
        QCOMPARE(player->Words.size(), 1);
        player->letters.setLetter(0, QStringLiteral("К"));

        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        // Cells 0 and 2 are coloured red; the missing cell 6 is passed over without a report.
        QCOMPARE(cellColors(*player.form), QStringLiteral("rkrkkk"));
        QTest::mouseClick(player->sButton2, Qt::LeftButton);
        QCOMPARE(cellColors(*player.form), QStringLiteral("kkkkkk"));
        QCOMPARE(player->letters.letter(0), QStringLiteral("К"));
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        QTest::mouseClick(player->sButton21, Qt::LeftButton);
        QCOMPARE(cellColors(*player.form), QStringLiteral("kkkkkk"));
        QCOMPARE(player->letters.letter(0), QString());
        QVERIFY(reports.isEmpty());
    }

    // Ctrl+P wherever the focus is: the preview of what prints, the
    // crossword on screen with its title; on a damaged slot the load's
    // message again and nothing to print.
    void ctrlPPrintsTheCrosswordOnScreen_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("fromACell");
        QTest::newRow("focus in a cell") << false << true;
        QTest::newRow("focus on a tool") << false << false;
        QTest::newRow("damaged slot") << true << true;
    }
    void ctrlPPrintsTheCrosswordOnScreen()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, fromACell);
        TempWorkspace ws;
        if (damaged)
            writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("slots/cell-past-grid.txt"))));
        else
            storeCrossword(3, 2, parseWords({"0 2 4=КОТ", "1 3=ОН"}));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        // Kept so that Ctrl+P on a damaged slot can be compared with the load's message.
        const QStringList loadReports = reports;
        reports.clear();
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // The focus goes either to the editor over cell 0 or to the check button.
        QWidget* focus = player->sButton18;
        if (fromACell) {
            player.cell(0)->focusByProgram();
            focus = player->gridCanvas()->editor();
        } else {
            focus->setFocus();
        }
        QCOMPARE(QApplication::focusWidget(), focus);
        // Saved to confirm afterwards that printing moved nothing on the window.
        const QRect gridBefore = player->sScrollBox2->geometry();

        QString title;
        int pages = -1;
        // Answers the dialog named printPreviewDialog: it records the title and the page count,
        // then rejects, which ends the modal run.
        ModalAnswerer preview(QStringLiteral("printPreviewDialog"), {[&](QDialog* dialog) {
                                  title = dialog->windowTitle();
                                  if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
                                      pages = view->pageCount();
                                  dialog->reject();
                              }});
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        if (damaged) {
            // The same single message as the load gave, not a second one.
            QTRY_COMPARE(reports, loadReports); // the same message as the load gave
            // A short wait gives a preview time to appear if one were coming; none may.
            QTest::qWait(50);
            QCOMPARE(preview.answered(), 0);
        } else {
            QTRY_COMPARE(preview.answered(), 1);
            // "Печать: " followed by the title storeCrossword wrote.
            QCOMPARE(title, QStringLiteral("Печать: Проверка"));
            QCOMPARE(pages, 1);
            QVERIFY(reports.isEmpty());
        }
        QCOMPARE(player->sScrollBox2->geometry(), gridBefore); // nothing on the window moved
    }

    // The arrows lead to the nearest visible cell that way, over hidden
    // cells, and the letter typed next goes there; Tab keeps its order.
    // A letter leads along the current word in its own order, bent or
    // straight; Backspace leads back; a click on the focused cell goes
    // round the words through it.
    void typingFollowsTheCurrentWord()
    {
        TempWorkspace ws;
        storeWalkCrossword();
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // Checks that a cell has the focus and which word is current, naming the cell when it
        // fails.
        const auto at = [&](int tag, qsizetype word) {
            QVERIFY2(player.cell(tag)->hasFocus(), qPrintable(QString::number(tag)));
            QCOMPARE(player->currentWordIndex(), word);
        };
        clickCell(*player.form, player.cell(5));
        at(5, 0); // АБВ and ВБГЕ run through 5: the lower number
        // A second click on the focused cell moves on to the next word through it, ВБГЕ.
        clickCell(*player.form, player.cell(5));
        at(5, 2);
        // The letters go along ВБГЕ, 5 to 4 to 1 to 0, and are stored as capitals.
        typeText(player.cell(5), QStringLiteral("вбге")); // up, left, up; in the crossword's capitals
        at(0, 2);
        // Cells 0, 1, 4 and 5 now hold Е, Г, Б and В.
        QCOMPARE(cellTexts(*player.form), (QStringList{"Е", "Г", "", "", "Б", "В", "", "", ""}));
        typeText(player.cell(0), QStringLiteral("ё")); // the last cell keeps the focus
        at(0, 2);
        QCOMPARE(player->letters.letter(0), QStringLiteral("Ё"));

        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Backspace); // empties, stays
        at(0, 2);
        QCOMPARE(player->letters.letter(0), QString());
        // On an empty cell Backspace steps back to cell 1 and empties it; cell 4 keeps its letter.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Backspace); // back one, emptied
        at(1, 2);
        QCOMPARE(player->letters.letter(1), QString());
        QCOMPARE(player->letters.letter(4), QStringLiteral("Б"));

        // 4 lies in all three long words: each click on it the next one.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Right);
        at(4, 2); // the arrow keeps ВБГЕ, which runs through 4
        // 4 lies in АБВ, ГБД and ВБГЕ, words 0 to 2; the fourth click wraps round to word 0.
        for (const qsizetype word : {0, 1, 2, 0}) {
            clickCell(*player.form, player.cell(4));
            at(4, word);
        }
        typeText(player.cell(4), QStringLiteral("Б")); // the very letter it held: it still leads on
        // In АБВ the cell after 4 is 5.
        at(5, 0);
        QCOMPARE(player->letters.letter(4), QStringLiteral("Б"));
        typeText(player.cell(5), QStringLiteral(" ")); // a blank is refused and leads nowhere
        at(5, 0);

        clickCell(*player.form, player.cell(8));
        // Only Ж runs through cell 8.
        at(8, 3);
        typeText(player.cell(8), QStringLiteral("ж"));
        at(8, 3); // a word of one cell goes nowhere
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Backspace);
        // Both Backspaces stay in the one-cell word.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Backspace);
        at(8, 3);
        QVERIFY(reports.isEmpty());
    }

    // «кот» typed into a crossword written in capitals is right; retyped
    // after a check, a letter keeps its colour until the next one.
    void lettersTakeTheCrosswordsCase_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QChar>("verdict");
        // An answer all in capitals or all in small letters turns the typed letters into its case,
        // Latin letters as well as Cyrillic.
        QTest::newRow("capitals") << "КОТ" << "кот" << "КОТ" << QChar('g');
        QTest::newRow("small letters") << "кот" << "КОТ" << "кот" << QChar('g');
        QTest::newRow("Latin capitals") << "CAT" << "cat" << "CAT" << QChar('g');
        // A mixed-case answer leaves the typed letters as they are, so "кот" is wrong against
        // "Кот".
        QTest::newRow("mixed stays as typed") << "Кот" << "кот" << "кот" << QChar('r');
    }
    void lettersTakeTheCrosswordsCase()
    {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QChar, verdict);
        TempWorkspace ws;
        storeCrossword(3, 1, parseWords({QStringLiteral("0 1 2=") + answer}));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        player.cell(0)->focusByProgram();
        // The letters lead along the word, filling cells 0, 1 and 2.
        typeText(player.cell(0), typed);
        QCOMPARE(cellTexts(*player.form).join(QString()), shown);
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        QCOMPARE(cellColors(*player.form), QString(3, verdict));
        QVERIFY(reports.isEmpty());
    }

    // The current word is shaded but for the focused cell, its clue selected
    // and in view, and said once on entering the word; a click on a clue
    // leads to its first empty cell.
    void theCurrentWordAndItsClue()
    {
        TempWorkspace ws;
        // Ten one-letter words down a column, then АБВ across their tops.
        QStringList entries;
        // Ten one-letter words fill column 0, cells 0 to 9; АБВ takes cells 0, 10 and 20 of row 0
        // in the 3 x 10 grid, as the eleventh word.
        for (int i = 0; i < 10; ++i)
            entries << QStringLiteral("%1=Я").arg(i);
        entries << QStringLiteral("0 10 20=АБВ");
        WordList words = wordsFromEntries(entries);
        for (qsizetype i = 0; i < words.size(); ++i)
            words[i].Help = QStringLiteral("c%1").arg(i + 1);
        storeCrossword(3, 10, words);
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        const auto clueInView = [&] {
            const QRect line = player->sMemo3->cursorRect(player->sMemo3->textCursor());
            return player->sMemo3->viewport()->rect().contains(line);
        };

        // Cell 20 lies only in АБВ, word index 10.
        player.cell(20)->focusByProgram();
        QCOMPARE(player->currentWordIndex(), qsizetype(10));
        QCOMPARE(shownClue(*player.form), QStringLiteral("11) c11"));
        // Block 10 is the eleventh line, the one for word index 10.
        QCOMPARE(player->sMemo3->textCursor().block().blockNumber(), 10);
        QVERIFY(clueInView());
        // The clue box scrolled to bring the eleventh line into view.
        QVERIFY(player->sMemo3->verticalScrollBar()->value() > 0);
        QCOMPARE(SpokenMessage::last(player.form.get()), QStringLiteral("11) c11"));
        // 30 cells: АБВ's cells 0 and 10 are shaded, and the focused cell 20 is not.
        QString marks(30, QLatin1Char('.'));
        marks[0] = marks[10] = QLatin1Char('*');
        QCOMPARE(shading(*player.form), marks);

        // The shading moves with the focus: now cells 0 and 20 are shaded and 10 is not.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Left); // still АБВ, focused on Б
        marks[10] = QLatin1Char('.');
        marks[20] = QLatin1Char('*');
        QCOMPARE(shading(*player.form), marks);
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_Left);
        QCOMPARE(player->currentWordIndex(), qsizetype(10)); // 0 is in Я 1 and АБВ: АБВ stays

        // A clue clicked: the word, at its first empty cell.
        player->letters.setLetter(0, QStringLiteral("А"));
        // The clue line's position is found with the box scrolled to the bottom and checked to be
        // in view; the box is then scrolled back to the top for the first click.
        player->sMemo3->verticalScrollBar()->setValue(player->sMemo3->verticalScrollBar()->maximum());
        const QTextBlock clue = player->sMemo3->document()->findBlockByNumber(10);
        const QPoint onClue = player->sMemo3->cursorRect(QTextCursor(clue)).center();
        QVERIFY(player->sMemo3->viewport()->rect().contains(onClue));
        player->sMemo3->verticalScrollBar()->setValue(0);
        // Я 1 has only cell 0, already filled, and the focus still lands there.
        QTest::mouseClick(player->sMemo3->viewport(), Qt::LeftButton, {},
                          player->sMemo3->cursorRect(QTextCursor(player->sMemo3->document()->findBlockByNumber(0))).center());
        QVERIFY(player.cell(0)->hasFocus());
        QCOMPARE(player->currentWordIndex(), qsizetype(0));
        QCOMPARE(SpokenMessage::last(player.form.get()), QStringLiteral("1) c1"));
        player->sMemo3->verticalScrollBar()->setValue(player->sMemo3->verticalScrollBar()->maximum());
        // Scrolled back to the bottom, where the eleventh line was found to lie.
        QTest::mouseClick(player->sMemo3->viewport(), Qt::LeftButton, {}, player->sMemo3->cursorRect(QTextCursor(clue)).center());
        QVERIFY(player.cell(10)->hasFocus()); // А is in, Б is the first empty
        QCOMPARE(player->currentWordIndex(), qsizetype(10));
        // The letter leads along АБВ from 10 to 20.
        typeText(player.cell(10), QStringLiteral("б"));
        QVERIFY(player.cell(20)->hasFocus());

        // From the keyboard: Down to a line of the clue box, Enter, and the
        // focus is on that word.
        player->sMemo3->setFocus();
        // The cursor starts at the top, so two Downs put it on the third line, word index 2.
        QTextCursor top(player->sMemo3->document());
        player->sMemo3->setTextCursor(top);
        QTest::keyClick(player->sMemo3, Qt::Key_Down);
        QTest::keyClick(player->sMemo3, Qt::Key_Down);
        QTest::keyClick(player->sMemo3, Qt::Key_Return);
        QVERIFY(player.cell(2)->hasFocus());
        QCOMPARE(player->currentWordIndex(), qsizetype(2));
        QCOMPARE(shownClue(*player.form), QStringLiteral("3) c3"));
        QVERIFY(reports.isEmpty());
    }

    // A hint when stuck: the cell's menu and its keys show a letter or the
    // whole word, grey, as if typed; a letter typed over it is the solver's.
    void hintsShowALetterOrTheWord()
    {
        TempWorkspace ws;
        storeWalkCrossword();
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        clickCell(*player.form, player.cell(5));
        // The second click on cell 5 chooses ВБГЕ, word 2.
        clickCell(*player.form, player.cell(5)); // ВБГЕ
        QCOMPARE(player->currentWordIndex(), qsizetype(2));

        // The right button on a cell opens the hints.
        const QWidget* layer = player->gridCanvas()->cellLayer();
        // The right click goes through the window so that it reaches whatever lies on top of the
        // cell.
        QTest::mouseClick(player->windowHandle(), Qt::RightButton, {},
                          layer->mapTo(player.form.get(), player.cell(5)->rect().center()));
        // Waits until the menu has opened.
        QTRY_VERIFY(player->PopupMenu1->isVisible());
        QStringList captions;
        for (const QAction* action : player->PopupMenu1->actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{"Открыть букву", "Открыть слово"}));
        // The first action, "Открыть букву", is triggered directly and the menu is then closed by
        // hand.
        player->PopupMenu1->actions().first()->trigger();
        player->PopupMenu1->close();
        QCOMPARE(player->letters.letter(5), QStringLiteral("В"));
        QCOMPARE(player.cell(5)->fontColor(), revealedLetterColor());
        QVERIFY(player.cell(4)->hasFocus()); // on along the word, as after a letter

        // Ctrl+H acts as "Открыть букву" did: Б in cell 4, then on to cell 1.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(player->letters.letter(4), QStringLiteral("Б"));
        QVERIFY(player.cell(1)->hasFocus());
        typeText(player.cell(1), QStringLiteral("х"));
        QCOMPARE(player->letters.letter(1), QStringLiteral("Х"));
        // A typed letter is black, unlike a revealed one.
        QCOMPARE(colorCode(player.cell(1)->fontColor()), QLatin1Char('k'));

        // The whole word: its letters over the wrong one, the focus where it was.
        QTest::keyClick(player->gridCanvas()->editor(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cellTexts(*player.form), (QStringList{"Е", "Г", "", "", "Б", "В", "", "", ""}));
        for (const int tag : {0, 1, 4, 5})
            QCOMPARE(player.cell(tag)->fontColor(), revealedLetterColor());
        QVERIFY(player.cell(0)->hasFocus());

        // It counts as typed: the check finds ВБГЕ right.
        QTest::mouseClick(player->sButton18, Qt::LeftButton);
        // The revealed letters count in the check, which finds ВБГЕ right.
        QCOMPARE(colorCode(player.cell(0)->fontColor()), QLatin1Char('g'));
        QVERIFY(reports.isEmpty());
    }

    void arrowsLeadToTheNearestVisibleCell()
    {
        TempWorkspace ws;
        // Columns of 3: the ring 0 1 2 / 3 _ 5 / 6 7 8 around the hidden cell
        // 4, and a hidden fourth column 9 10 11.
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // Cell 1 is column 0, row 1.
        player.cell(1)->focusByProgram();
        // Right from 1 jumps over hidden 4 to 7, then goes nowhere. Up reaches 6, Left reaches 3.
        // Down from 3 skips 4 and reaches 5, Left reaches 2. Down from the bottom row goes
        // nowhere, and Up reaches 1.
        const struct
        {
            Qt::Key key;
            int to;
        } steps[] = {{Qt::Key_Right, 7}, // over the hidden middle
                     {Qt::Key_Right, 7}, // the last column is hidden: nowhere to go
                     {Qt::Key_Up, 6},    {Qt::Key_Left, 3}, {Qt::Key_Down, 5}, {Qt::Key_Left, 2},
                     {Qt::Key_Down, 2},  {Qt::Key_Up, 1}};
        for (const auto& step : steps) {
            QTest::keyClick(player->windowHandle(), step.key);
            QVERIFY2(player.cell(step.to)->hasFocus(), qPrintable(QString::number(step.to)));
            QCOMPARE(FocusedCell, step.to);
        }
        QTest::keyClick(player->windowHandle(), Qt::Key_Right);
        // The letter goes to cell 7, reached by Right, and leads on along МАК (6 7 8) to 8.
        typeText(player.cell(7), QStringLiteral("Ж"));
        QCOMPARE(player->letters.letter(7), QStringLiteral("Ж"));
        QCOMPARE(player->letters.letter(1), QString());
        QVERIFY(player.cell(8)->hasFocus()); // the letter led on along МАК
        QTest::keyClick(player->windowHandle(), Qt::Key_Up);
        QVERIFY(player.cell(7)->hasFocus());
        // Tab from 7 goes to 8 in tag order.
        QTest::keyClick(player->windowHandle(), Qt::Key_Tab);
        QVERIFY(player.cell(8)->hasFocus());
        // Arrows and typing have not brought hidden cell 4 to stand.
        QVERIFY(!player->letters.stands(4));
        QVERIFY(reports.isEmpty());
    }

    void deleteEmptiesTheLastFocusedCell_data()
    {
        QTest::addColumn<QString>("focusOn"); // where the focus is when Delete comes
        QTest::newRow("the cell itself") << "cell";
        QTest::newRow("a button") << "sButton18";
        QTest::newRow("the clue box") << "sMemo3";
        QTest::newRow("the help box") << "sMemo2";
    }
    void deleteEmptiesTheLastFocusedCell()
    {
        QFETCH(QString, focusOn);
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        bool deleteDown = false;
        // The key source reports Delete down only while deleteDown is true.
        KeyState::setTestSource([&](Qt::Key key) { return key == Qt::Key_Delete && deleteDown; });

        player->letters.setLetter(0, QStringLiteral("К"));
        player.cell(2)->focusByProgram();
        typeText(player.cell(2), QStringLiteral("О"));
        // Refocused, since typing О had led the focus on.
        player.cell(2)->focusByProgram(); // back from where the letter led
        // The check leaves cell 2 red, so the test can show the colour outlives the Delete.
        QTest::mouseClick(player->sButton18, Qt::LeftButton); // К О _ : red
        QWidget* target = focusOn == QLatin1String("cell") ? player->gridCanvas()->editor()
                                                           : player->findChild<QWidget*>(focusOn);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        // A poll by hand with the key up changes nothing.
        player->Timer2Timer();
        QCOMPARE(player->letters.letter(2), QStringLiteral("О")); // nothing until the key comes

        deleteDown = true;
        // Timer2's own polls are waited for, with no call by hand.
        QTRY_COMPARE(player->letters.letter(2), QString());
        deleteDown = false;
        QCOMPARE(player->letters.letter(0), QStringLiteral("К"));
        QCOMPARE(colorCode(player.cell(2)->fontColor()), QLatin1Char('r')); // the colour stays
        QCOMPARE(FocusedCell, 2);
        // Delete empties the cell without taking the focus from where it was.
        QCOMPARE(QApplication::focusWidget(), target);

        // Held down, it empties the cell again at every poll.
        player->letters.setLetter(2, QStringLiteral("Т"));
        // Held down, the key empties the new letter at a later poll too.
        deleteDown = true;
        QTRY_COMPARE(player->letters.letter(2), QString());
        QVERIFY(reports.isEmpty());
    }

    void deleteKeyPressedInTheClueBox()
    {
        // Through the key state the program itself keeps, not the test seam.
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        player.cell(4)->focusByProgram();
        typeText(player.cell(4), QStringLiteral("Т"));
        // cleanup has removed any test source, so the key state comes from the real key press.
        player->sMemo3->setFocus();
        QTest::keyClick(player->sMemo3, Qt::Key_Delete);
        // Cell 4 is emptied though the focus is in the clue box.
        QTRY_COMPARE(player->letters.letter(4), QString());
        QVERIFY(reports.isEmpty());
    }

    void deleteWithAFocusedCellOfAnEarlierGrid()
    {
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        {
            PlayerWindow larger;
            QVERIFY(larger.waitForLoad());
            // FocusedCell is 8 when this window closes at the end of the block.
            larger.cell(8)->focusByProgram();
            QCOMPARE(FocusedCell, 8);
        }
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));
        int polls = 0;
        // Delete is reported down on every poll, and the polls are counted.
        KeyState::setTestSource([&](Qt::Key key) {
            ++polls;
            return key == Qt::Key_Delete;
        });
        PlayerWindow player;
        // One poll by hand before any cell exists.
        player->Timer2Timer(); // Delete before the load: there is no cell at all
        QCOMPARE(polls, 1);
        QVERIFY(player.waitForLoad());
        const QStringList typed{"К", "", "О", "", "Т", ""};
        for (int tag = 0; tag < typed.size(); ++tag)
            player->letters.setLetter(tag, typed[tag]);
        const int before = polls;
        // At least three more polls by Timer2 with Delete down, while FocusedCell names a cell no
        // widget of this window has focused.
        QTRY_VERIFY(polls >= before + 3);
        QCOMPARE(FocusedCell, 8); // no cell of this window has had the focus
        // No letter is touched in the new 6-cell grid.
        QCOMPARE(cellTexts(*player.form), typed);
        QVERIFY(reports.isEmpty());
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("В главное меню") << "button" << true;
        QTest::newRow("close box") << "close" << true;
        QTest::newRow("Escape does not close") << "escape" << false;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        TempWorkspace ws;
        writeBytes(slotOnDisk(), scrambled(fixture(QStringLiteral("player/crossing.txt"))));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(QTest::qWaitForWindowActive(player.form.get()));
        // QPointer becomes null when its widget is deleted, so these show what closing destroys.
        const QPointer<QWidget> box = player->sScrollBox2.data();
        const QPointer<QWidget> grid = player->gridCanvas();
        const QPointer<QWidget> editor = player->gridCanvas()->editor();
        const QPointer<QWidget> picture = player->Image4.data();

        if (how == QLatin1String("button"))
            QTest::mouseClick(player->sButton22, Qt::LeftButton);
        else if (how == QLatin1String("close"))
            player->close();
        else {
            player->sMemo3->setFocus();
            // Escape is sent to the clue box, which holds the focus.
            QTest::keyClick(player->sMemo3, Qt::Key_Escape);
        }

        QCOMPARE(player->isVisible(), !closes);
        if (!closes) {
            // The window stayed open: grid, cells and the four words are all still there.
            QVERIFY(box && grid && editor && player->CompList.at(0));
            QCOMPARE(player->Words.size(), 4);
            return;
        }
        // Closing deleted the scroll box, the canvas, the editor and the grid picture.
        QVERIFY(!box && !grid && !editor && !picture);
        QVERIFY(!player->sScrollBox2 && !player->gridCanvas());
        QCOMPARE(player->CompList.count(), 0);
        QVERIFY(player->Words.isEmpty());
        // Both timers stop, so no load and no Delete poll runs after closing.
        QVERIFY(!player->Timer1->isActive() && !player->Timer2->isActive());
        // The tools have nothing left to act on.
        player->sButton18->click();
        player->sButton21->click();
        player->sButton2->click();
        player->close();
        QVERIFY(reports.isEmpty());
    }

    void largeGridScrollsWithItsNumbers()
    {
        TempWorkspace ws;
        // 20 columns, 12 rows: the second word lies near the bottom right.
        storeCrossword(20, 12, parseWords({"0 12=ДА", "226 238=ОК"}));
        PlayerWindow player;
        QVERIFY(player.waitForLoad());
        QVERIFY(reports.isEmpty());
        // 20 columns and 12 rows of 35 px give 700 x 420.
        QVERIFY(player->gridCanvas()->width() >= 700 && player->gridCanvas()->height() >= 420);
        QVERIFY(player->sScrollBox2->horizontalScrollBar()->maximum() > 0);
        QVERIFY(player->sScrollBox2->verticalScrollBar()->maximum() > 0);
        QCOMPARE(panelPlaces(*player.form), (QStringList{"1@0,0", "2@630,350"}));
        const QRect last = player.cell(238)->rect();
        // Scrolling cell 238 into view moves the horizontal bar off zero.
        player->sScrollBox2->ensureVisible(last.center().x(), last.center().y(), last.width(), last.height());
        QVERIFY(player->sScrollBox2->horizontalScrollBar()->value() > 0);
        const NumberPanel& second = numberPanels(*player.form).back();
        QWidget* viewport = player->sScrollBox2->viewport();
        const QPoint secondOnScreen = player->gridCanvas()->mapTo(viewport, second.geometry.topLeft());
        // The panel moved with its cell and lies where cell 226 begins.
        QCOMPARE(secondOnScreen, player->gridCanvas()->mapTo(viewport, player.cell(226)->gridPos()));
        QVERIFY(viewport->rect().contains(secondOnScreen));
    }

    void playedFromTheMainMenu()
    {
        TempWorkspace ws;
        const QByteArray stored = scrambled(fixture(QStringLiteral("player/crossing.txt")));
        // Slot 2 holds the crossing fixture, shown on the menu as "Дом и сад".
        writeBytes(slotFileOnDisk(2), stored);
        TForm1 menu;
        menu.show();
        QCOMPARE(shownText(menu.slotButton(2)), QStringLiteral("Дом и сад"));
        QString fileToOpen;
        QString colors;
        QStringList clues;
        // The click below opens the player in a modal run; this timer fires inside it.
        QTimer::singleShot(0, [&] {
            // The inner lambda lets a failed QVERIFY or QTRY return from it alone, so the close
            // below always runs.
            [&] {
                QVERIFY(Form3);
                fileToOpen = Form3->FileToOpen;
                QTRY_COMPARE(clueLines(*Form3).size(), 4); // loaded within the modal run
                clues = clueLines(*Form3);
                Form3->letters.setLetter(0, QStringLiteral("Д"));
                Form3->letters.setLetter(3, QStringLiteral("О"));
                Form3->letters.setLetter(6, QStringLiteral("М"));
                Form3->sButton18->click();
                colors = cellColors(*Form3);
            }();
            // The closing click ends the modal run, so the button click below returns.
            if (Form3) // whatever failed above, the modal run has to end
                Form3->sButton22->click();
        });
        // This click returns only after the player window has closed.
        menu.slotButton(2)->click();
        QCOMPARE(fileToOpen, QStringLiteral("DATA\\CROSSWORDS\\Crossword2.txt"));
        QCOMPARE(clues.first(), QStringLiteral("1) Жилище"));
        // ДОМ is right, but ДАР decides cell 0 and МАК cell 6.
        QCOMPARE(colors, QStringLiteral("rrrg" "krrrr" "kkk"));
        // Form3 is null once the window is gone.
        QVERIFY(Form3 == nullptr);
        QVERIFY(menu.isVisible());
        // The slot file is left exactly as it was stored.
        QCOMPARE(readBytes(slotFileOnDisk(2)), stored);
        QCOMPARE(shownText(menu.slotButton(2)), QStringLiteral("Дом и сад"));
        QVERIFY(reports.isEmpty());
    }

    // What lies at the slot's path may change between the menu's refresh and
    // the player's load: each case gets a message or a crossword, never a
    // crash, and leaves what is there as it found it.
    void slotChangedBetweenMenuAndPlayer_data()
    {
        // Each row changes slot 4 after the menu has read it and before the player opens it.
        QTest::addColumn<QString>("change");
        QTest::newRow("replaced by another crossword") << "other";
        QTest::newRow("replaced by plain text") << "plain";
        QTest::newRow("replaced by a folder") << "folder";
        QTest::newRow("gone") << "gone";
    }
    void slotChangedBetweenMenuAndPlayer()
    {
        QFETCH(QString, change);
        TempWorkspace ws;
        const QString onDisk = slotFileOnDisk(4);
        writeBytes(onDisk, scrambled(fixture(QStringLiteral("slots/worked-example.txt"))));
        // The menu reads slot 4's title before anything changes it.
        TForm1 menu;
        QCOMPARE(shownText(menu.slotButton(4)), QStringLiteral("Пример"));

        const QByteArray crossing = fixture(QStringLiteral("player/crossing.txt"));
        QByteArray placed;
        if (change == QLatin1String("other")) {
            placed = scrambled(crossing);
            writeBytes(onDisk, placed);
        } else if (change == QLatin1String("plain")) {
            // The crossing fixture is stored unscrambled, so the player's descrambling garbles it.
            placed = crossing;
            writeBytes(onDisk, placed);
        } else {
            QVERIFY(QFile::remove(onDisk));
            // A folder now sits where the file was.
            if (change == QLatin1String("folder"))
                QVERIFY(QDir().mkpath(onDisk));
        }

        QStringList clues;
        QTimer::singleShot(0, [&] {
            // Waits inside the modal run for the window to exist and its load to finish, then
            // reads the clues and closes it.
            QTRY_VERIFY(Form3 && !Form3->Timer1->isActive());
            clues = clueLines(*Form3);
            Form3->close();
        });
        // Returns once the window closed in the timer above.
        menu.slotButton(4)->click();

        if (change == QLatin1String("other")) {
            QVERIFY(reports.isEmpty());
            // The new crossword loads in full, with its four clues.
            QCOMPARE(clues.size(), 4);
            QVERIFY(clues[0].startsWith(QStringLiteral("1) ")));
        } else if (change == QLatin1String("plain")) {
            // Its bytes descramble into meaningless ones: they read as far as
            // they go, to an error or to an early end.
            QVERIFY(reports.size() <= 1);
        } else {
            // A folder or a missing file gives a single open error, and the window shows no clues.
            QCOMPARE(reports.size(), 1);
            QVERIFY2(reports[0].startsWith(QStringLiteral("Не удалось открыть файл «")), qPrintable(reports[0]));
            QVERIFY(clues.isEmpty());
        }
        // Any bytes placed at the path are left there unchanged.
        if (!placed.isEmpty())
            QCOMPARE(readBytes(onDisk), placed);
        QCOMPARE(QFileInfo(onDisk).isDir(), change == QLatin1String("folder"));
        // Counts files only: a folder is no file, so the folder and gone rows count 0.
        QCOMPARE(QDir(QStringLiteral("DATA/CROSSWORDS")).entryList(QDir::Files | QDir::Hidden).size(),
                 placed.isEmpty() ? 0 : 1);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestPlayer)
#include "test_player.moc"
