#include "CrosswordMakerUnit.h"

#include "CrosswordLayout.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "GridGeometry.h"
#include "GrivloError.h"
#include "KeyState.h"
#include "MakerRules.h"
#include "Picture.h"
#include "Product.h"
#include "SaveIntoSlot.h"
#include "Skin.h"
#include "SlotFile.h"
#include "SpokenMessage.h"
#include "TextDocument.h"
#include "WordFinder.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextOption>
#include <QTimer>

#include <utility>

TForm2* Form2 = nullptr;

namespace CrosswordMakerUnit {
qint32 FocusedCell = 0;
} // namespace CrosswordMakerUnit

using namespace CrosswordMakerUnit;

const QString TForm2::WordPlaceholder = QStringLiteral("Слово");
const QString TForm2::CluePlaceholder = QStringLiteral("Подсказка для разгадывания");

namespace {

const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// Ctrl+Z as an edit box takes it for its own undo.
bool isTakeBackKey(QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo);
}

bool isLeftPress(QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

bool isMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace

TForm2::TForm2()
{
    // The background decodes, scaled to its place, while the window's
    // widgets are built.
    background_.start(QStringLiteral("DATA\\Images\\1.jpg"), BackgroundArea * devicePixelRatio());
    Form2 = this;
    // Created in tab order: the title bar, the word tools, the stages, the
    // help, the word list, and last the grid.
    buildLayout();
    buildSidePanels();
    buildGridArea();
    nameForScreenReader();
    connectControls();
    setUpKeys();
    showStage();
    filterWidgetEvents();

    sButton11->setFocus();

    guarded([this] { FormCreate(); });
}

void TForm2::nameForScreenReader()
{
    // What a screen reader says of each control. A name holds the visible
    // caption, so that one can call a control by what it shows; a symbol is
    // no caption, so ">>" and the stage markers are named by what they do.
    sEdit1->setAccessibleName(QStringLiteral("Слово из отмеченных клеток"));
    sEdit2->setAccessibleName(QStringLiteral("Подсказка"));
    sButton17->setAccessibleName(QStringLiteral("Добавить слово"));
    sButton17->setAccessibleDescription(QStringLiteral("Добавить слово с подсказкой в кроссворд"));
    const std::pair<SkinButton*, SkinButton*> stages[]
        = {{sButton14, sButton11}, {sButton15, sButton12}, {sButton16, sButton13}};
    for (int stage = 1; stage <= 3; ++stage) {
        const auto [marker, stageButton] = stages[stage - 1];
        const QString name = QStringLiteral("Этап %1 из 3").arg(stage);
        marker->setAccessibleName(name);
        marker->setAccessibleDescription(QStringLiteral("Доступен, пока идёт этот этап"));
        // It shows the stage and does nothing when pressed: no Tab stop.
        marker->setFocusPolicy(Qt::NoFocus);
        stageButton->setAccessibleDescription(name);
    }
    sMemo1->setAccessibleName(sLabelFX5->text());
    sListBox1->setAccessibleName(sLabelFX6->text());
    sScrollBox1->setAccessibleName(QStringLiteral("Сетка кроссворда"));
}

void TForm2::connectControls()
{
    connect(&stage, &MakerStage::changed, this, [this] { guarded([this] { showStage(); }); });
    // A cell gone by the time its signal arrives has nothing left to handle.
    connect(grid, &LetterGrid::entered, this, [this](XY at) {
        guarded([&] {
            if (LetterCell* cell = CompList.cellOrNull(at.tag))
                EditEnter(cell);
        });
    });
    connect(grid, &LetterGrid::mouseDown, this, [this](XY at, Qt::MouseButton b) {
        guarded([&] {
            if (LetterCell* cell = CompList.cellOrNull(at.tag))
                EditMouseDown(cell, b);
        });
    });
    connect(grid, &LetterGrid::letterEdited, this, [this](XY at, const QString& before) {
        guarded([&] {
            if (LetterCell* cell = CompList.cellOrNull(at.tag))
                EditLetterEdited(cell, before);
        });
    });
    connect(sListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!listFocusing_)
            guarded([&] { SelectWord(row); });
    });
    // A click on the row already current (left so by a removal) chooses it too.
    connect(sListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { guarded([&] { SelectWord(sListBox1->row(item)); }); });
    connect(grid, &LetterGrid::emptySpotPressed, this,
            [this](QPoint pos, Qt::MouseButton b) { guarded([&] { EmptySpotPressed(pos, b); }); });
    connect(sButton11, &QPushButton::clicked, this, [this] { guarded([&] { sButton11Click(); }); });
    connect(sButton12, &QPushButton::clicked, this, [this] { guarded([&] { sButton12Click(); }); });
    connect(sButton13, &QPushButton::clicked, this, [this] { guarded([&] { sButton13Click(); }); });
    connect(sButton17, &QPushButton::clicked, this, [this] { guarded([&] { sButton17Click(); }); });
    // Enter is how an author ends a line of text; it does what «>>» does.
    connect(sEdit2, &QLineEdit::returnPressed, this, [this] {
        guarded([&] {
            if (stage.markingWords())
                sButton17Click();
        });
    });
}

void TForm2::setUpKeys()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([&] { Timer1Timer(); }); });

    // A key typed while arrow presses wait for the tick: the presses go
    // first, so the letter lands in the cell they lead to.
    KeyState::setBeforeOtherKeys(this, [this] {
        guarded([this] {
            if (closed_ || !stage.pollsKeys())
                return;
            for (const Qt::Key key : KeyState::takePresses())
                stageOneKey(key);
        });
    });
    // Ctrl+Z as a shortcut of the window, so that it is found on the key
    // that has Z in another layout while a Cyrillic one is active.
    auto* takeBack = new QShortcut(QKeySequence::Undo, this);
    takeBack->setObjectName(QStringLiteral("takeBackShortcut"));
    connect(takeBack, &QShortcut::activated, this, [this] {
        guarded([this] {
            // The clue box takes Ctrl+Z for its typing; under a Cyrillic
            // layout it does not know the key, and it comes here.
            if (sEdit2->hasFocus())
                sEdit2->undo();
            else
                TakeBackMark();
        });
    });
    // Ctrl+F, as a find is called in any program.
    auto* findWords = new QShortcut(QKeySequence::Find, this);
    findWords->setObjectName(QStringLiteral("findWordsShortcut"));
    connect(findWords, &QShortcut::activated, this, [this] { guarded([this] { OpenWordFinder(); }); });
}

void TForm2::filterWidgetEvents()
{
    // The boxes, the cell's edit box and the word list each have a handler
    // of their own (eventFilter sends each its events).
    sEdit1->installEventFilter(this);
    sEdit2->installEventFilter(this);
    grid->editor()->installEventFilter(this);
    sListBox1->installEventFilter(this);
    sListBox1->viewport()->installEventFilter(this);
}

TForm2::~TForm2()
{
    // The grid goes while the letters it shows are still there.
    delete sScrollBox1;
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::FormCreate()
{
    CompList.clear();
    draft.clear();
    letters.clear();
    Image2->setPixmap(background_.take(QStringLiteral("DATA\\Images\\1.jpg"), BackgroundArea * devicePixelRatio()));
    sMemo1->setPlainText(TextDocument::load(QStringLiteral("DATA\\HELPS\\1.txt")));
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The prompts are modal boxes of their own: they come once the window is
    // on screen, not from inside its showing.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { guarded([&] { FormActivate(); }); });
}

void TForm2::FormActivate()
{
    // Closed before the prompts came: there is no grid area left to fill.
    if (closed_)
        return;
    if (!OpenedSlot)
        OpenedSlot = SlotIdentity::of(FileToOpen);
    // A crossword to change has its sizes and its base already.
    if (CrosswordToChange) {
        ReopenWorkspace(*CrosswordToChange);
        return;
    }
    const QString caption = QStringLiteral("Подготовка рабочего пространства");
    const QString answerX
        = Dialogs::InputBox(caption, QStringLiteral("Введите количество клеток по оси OX"), QStringLiteral("14"), this);
    const QString answerY
        = Dialogs::InputBox(caption, QStringLiteral("Введите количество клеток по оси OY"), QStringLiteral("10"), this);
    if (closed_)
        return;
    PrepareWorkspace(answerX, answerY);
}

void TForm2::ReopenWorkspace(const Crossword& crossword)
{
    draft.loadCrossword(crossword);
    KeyState::reset();
    const CrosswordLayout layout(crossword);
    {
        const LetterGrid::Batch batch(grid);
        // Every number as a new grid has it, so the cells keep the numbers the
        // file gives them; the cells of no word go as «Создать основу» takes
        // the empty ones away.
        for (qint32 c = 0; c < draft.countX(); ++c) {
            for (qint32 r = 0; r < draft.countY(); ++r) {
                const qint32 tag = c * draft.countY() + r;
                const CrosswordLayout::Cell* inWord = layout.cell(tag);
                createLetterCell(grid, CompList, GridGeometry::CellSize * c, GridGeometry::CellSize * r, inWord);
                if (!inWord)
                    continue;
                letters.setLetter(tag, inWord->letter.isNull() ? QString() : QString(inWord->letter));
                CompList.cellOrNull(tag)->setMouseDownHandler(true);
            }
        }
    }
    for (qsizetype i = 0; i < draft.committedCount(); ++i)
        addWordItem(draft.words()[i].Word);
    stage.reopened();
    sMemo1->setPlainText(TextDocument::load(QStringLiteral("DATA\\HELPS\\2.txt")));
}

void TForm2::PrepareWorkspace(const QString& answerX, const QString& answerY)
{
    draft.startGrid(MakerRules::gridSizes(answerX, answerY));
    KeyState::reset(); // keys pressed in the prompts are not meant for the grid
    stage.gridBuilt();
    const LetterGrid::Batch batch(grid);
    for (qint32 c = 0; c < draft.countX(); ++c) {
        for (qint32 r = 0; r < draft.countY(); ++r)
            CreateCell(CompList, GridGeometry::CellSize * c, GridGeometry::CellSize * r);
    }
}

void TForm2::CreateCell(::CompList& list, int left, int top)
{
    createLetterCell(grid, list, left, top, true);
}

void TForm2::EditEnter(LetterCell* sender)
{
    FocusedCell = sender->tag();
    cellFocused_ = true;
    if (!newCells_.isEmpty())
        QTimer::singleShot(0, this, [this] { guarded([this] { dropNewCellIfLeft(); }); });
}

void TForm2::moveFocusTo(qint64 target)
{
    if (target < 0)
        return;
    if (LetterCell* cell = CompList.cellOrNull(target))
        cell->focusByProgram(); // runs EditEnter before the tick goes on
}

void TForm2::Timer1Timer()
{
    // Every press since the last tick in the order it came, then a step for
    // each key held since the last tick.
    for (const Qt::Key key : KeyState::takeTick())
        stageOneKey(key);
}

void TForm2::stageOneKey(Qt::Key key)
{
    if (key == Qt::Key_Delete) {
        // A number left from a larger grid of an earlier window names no
        // cell here: nothing to empty.
        letters.setLetter(FocusedCell, QString());
        return;
    }
    const qint64 from = MakerRules::arrowOrigin(FocusedCell, cellFocused_);
    moveFocusTo(MakerRules::arrowTarget(MakerRules::arrowOf(key), from, draft.countY(), draft.totalCells()));
}

void TForm2::showStage()
{
    const MakerRules::StageControls c = stage.controls();
    sButton11->setEnabled(c.createBase);
    sButton14->setEnabled(c.createBase);
    sButton12->setEnabled(c.fillBase);
    sButton15->setEnabled(c.fillBase);
    sButton13->setEnabled(c.done);
    sButton16->setEnabled(c.done);
    sPanel13->setEnabled(c.wordTools);
    if (sScrollBox1)
        sScrollBox1->setEnabled(stage.gridTakesInput());
    if (stage.pollsKeys() && !Timer1->isActive())
        Timer1->start();
    else if (!stage.pollsKeys())
        Timer1->stop();
}

void TForm2::sButton11Click()
{
    if (!stage.typingTheBase())
        return; // no stage is entered twice
    const LetterGrid::Batch batch(grid);
    for (qint32 i = 0; i < letters.count(); ++i) {
        if (!letters.stands(i))
            continue;
        if (!letters.hasLetter(i))
            letters.setStanding(i, false);
        else
            CompList.cellOrNull(i)->setMouseDownHandler(true);
    }
    stage.createBase();
    sMemo1->setPlainText(TextDocument::load(QStringLiteral("DATA\\HELPS\\2.txt")));
}

void TForm2::EditMouseDown(LetterCell* sender, Qt::MouseButton button)
{
    LeaveWord(); // a click on the grid starts a new word
    const QString letter = letters.letter(sender->tag());
    if (button != Qt::RightButton || !draft.markCell(sender->tag(), letter))
        return;
    sender->setBackgroundColor(Yellow);
    if (sEdit1->text() == WordPlaceholder)
        sEdit1->clear();
    sEdit1->setText(sEdit1->text() + letter);
    // The yellow says nothing to a screen reader.
    SpokenMessage::say(this, QStringLiteral("Клетка отмечена, слово: %1").arg(sEdit1->text()));
}

void TForm2::sEdit1Click()
{
    sEdit1->clear();
}

void TForm2::sEdit2Click()
{
    if (sEdit2->text() == CluePlaceholder)
        sEdit2->clear();
}

void TForm2::sButton17Click()
{
    if (selectedWord_ >= 0) {
        changeSelectedClue();
        return;
    }
    // The answer is what the word's cells spell, whatever the word box came
    // to hold meanwhile (emptied by a click, a letter retyped since its mark):
    // the grid and the file never differ.
    QString answer = sEdit1->text();
    if (draft.hasWordInProgress() && !draft.words().last().Cells.isEmpty()) {
        answer.clear();
        for (const XY& ref : draft.words().last().Cells) {
            // Only a new cell can still be empty; a word with a cell of no
            // letter could be neither shown nor solved.
            if (letters.stands(ref.tag) && !letters.hasLetter(ref.tag)) {
                throw GrivloError(
                    QStringLiteral("В слове есть пустая клетка: впишите в неё букву, прежде чем добавлять слово"));
            }
            answer += letters.letter(ref.tag);
        }
    }
    const CW* word = draft.commitWord(answer, sEdit2->text());
    if (!word) // no grid was set up: there is no word in progress
        return;
    addWordItem(word->Word);
    for (const XY& ref : word->Cells) {
        if (LetterCell* cell = CompList.cellOrNull(ref.tag))
            cell->setBackgroundColor(White);
    }
    sEdit1->setText(WordPlaceholder);
    sEdit2->setText(CluePlaceholder);
    SpokenMessage::say(this, QStringLiteral("Слово %1 добавлено").arg(word->Word));
}

void TForm2::addWordItem(const QString& word)
{
    auto* item = new QListWidgetItem(word);
    item->setSizeHint(QSize(0, 21));
    sListBox1->addItem(item);
    describeWordItem(sListBox1->count() - 1);
}

void TForm2::TakeBackMark()
{
    if (!stage.markingWords())
        return;
    LeaveWord();
    const std::optional<CrosswordDraft::TakenBack> taken = draft.takeBackLastMark();
    if (!taken)
        return;
    if (LetterCell* cell = CompList.cellOrNull(taken->tag); cell && !taken->stillMarked)
        cell->setBackgroundColor(White);
    sEdit1->setText(
        MakerRules::wordBoxAfterTakeBack(sEdit1->text(), taken->letter, taken->noCellLeft, WordPlaceholder));
}

void TForm2::sListBox1DeleteWord(int row)
{
    // Once saved, the list shows what the file holds.
    if (!stage.markingWords() || row < 0 || row >= draft.committedCount())
        return;
    putWordDown();
    draft.removeWord(row);
    {
        // The list tells of its new current row before the row is gone,
        // numbered as it was then.
        const QSignalBlocker quiet(sListBox1);
        delete sListBox1->takeItem(row);
    }
    // The row now current is not chosen until the author clicks it or moves
    // to it: the grid stays as it was, ready for the next word.
    for (int later = row; later < sListBox1->count(); ++later)
        describeWordItem(later); // their numbers moved up
}

QMenu* TForm2::showWordMenu(int row, const QPoint& globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("wordMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(QStringLiteral("Удалить слово"));
    remove->setObjectName(QStringLiteral("deleteWordAction"));
    remove->setEnabled(stage.markingWords() && row >= 0 && row < draft.committedCount());
    connect(remove, &QAction::triggered, this, [this, row] { guarded([&] { sListBox1DeleteWord(row); }); });
    menu->popup(globalPos);
    return menu;
}

void TForm2::OpenWordFinder()
{
    if (!stage.findsWords())
        return; // saved: nothing left to write
    if (!wordFinder) {
        WordFinderGrid cells;
        cells.countX = [this] { return draft.countX(); };
        cells.countY = [this] { return draft.countY(); };
        cells.cellForWords = [this] { return cellForWords(); };
        cells.letter = [this](qint32 tag) -> std::optional<QString> {
            return letters.stands(tag) ? std::optional(letters.letter(tag)) : std::nullopt;
        };
        cells.writeLetter = [this](qint32 tag, const QString& letter) { letters.setLetter(tag, letter); };
        // Words are written while the base is built.
        cells.takesWords = [this] { return stage.typingTheBase(); };
        wordFinder = new WordFinder(this, std::move(cells));
        KeyState::keepKeysIn(wordFinder);
    }
    wordFinder->openForFocusedCell();
}

qint32 TForm2::cellForWords() const
{
    return qint32(MakerRules::arrowOrigin(FocusedCell, cellFocused_));
}

void TForm2::sButton12Click()
{
    if (!stage.beginSave())
        return;
    draft.pointAtWordInProgress();
    try {
        SlotFile::checkSlotCreatable(FileToOpen);
        const QString title = Dialogs::InputBox(QStringLiteral("Сохранение кроссворда"),
                                                QStringLiteral("Введите имя (тему) кроссворда"),
                                                draft.proposedTitle(QDateTime::currentDateTime()));
        const QByteArray text = SlotFile::formatDraft(draft, title);
        stage.writing();
        if (!OpenedSlot)
            OpenedSlot = SlotIdentity();
        // The author would not replace the crossword found in the slot: back
        // to the words, nothing lost, to save again or elsewhere.
        if (!SaveIntoSlot::store(FileToOpen, *OpenedSlot, text))
            stage.saveUndone();
    } catch (...) {
        // Nothing was written: the author may put things right (make the
        // folder, free the disk) and save again rather than lose the words.
        stage.saveUndone();
        throw;
    }
}

void TForm2::sButton13Click()
{
    close();
}

void TForm2::FormClose()
{
    Timer1->stop();
    CompList.clear();
    delete sScrollBox1; // with the grid and every cell
    draft.clear();
    letters.clear();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    closed_ = true;
    if (wordFinder)
        wordFinder->close();
    guarded([this] { FormClose(); });
    KeyState::reset();
    QDialog::closeEvent(event);
}

// Ctrl+Z as their own undo in the cell's edit box and the word box; in the
// maker it takes back a mark. Only the clue box keeps it for its typing.
bool TForm2::takeBackKey(QEvent* event)
{
    if (!isTakeBackKey(event) || !stage.markingWords())
        return false;
    guarded([this] { TakeBackMark(); });
    return true;
}

bool TForm2::cellEditorEvent(QEvent* event)
{
    if (takeBackKey(event))
        return true;
    if (event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && stageTwoArrow(Qt::Key(static_cast<QKeyEvent*>(event)->key())))
        return true;
    if (event->type() == QEvent::FocusOut && !newCells_.isEmpty()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window or a menu over this one: the author is still in the cell.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { guarded([this] { dropNewCellIfLeft(); }); });
    }
    return false;
}

bool TForm2::wordBoxEvent(QEvent* event)
{
    if (takeBackKey(event))
        return true;
    // The word box is read-only, so a click is the one way to empty it;
    // Delete and Backspace in it are the keyboard's.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            guarded([this] { sEdit1Click(); });
            return true;
        }
    }
    if (isLeftPress(event))
        guarded([this] { sEdit1Click(); });
    return false;
}

bool TForm2::clueBoxEvent(QEvent* event)
{
    if (isLeftPress(event))
        guarded([this] { sEdit2Click(); });
    return false;
}

bool TForm2::wordListEvent(QEvent* event)
{
    // The list makes its first row current when Tab reaches it; passing
    // through chooses no word, or the clue typed next would replace its clue.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        listFocusing_ = true;
        static_cast<QObject*>(sListBox1)->event(event);
        listFocusing_ = false;
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = sListBox1->currentRow();
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            guarded([&] { sListBox1DeleteWord(row); });
            return true;
        }
        if (isMenuKey(*key)) {
            const QRect rect = row >= 0 ? sListBox1->visualItemRect(sListBox1->item(row)) : QRect();
            showWordMenu(row, sListBox1->viewport()->mapToGlobal(row >= 0 ? rect.bottomLeft() : QPoint()));
            return true;
        }
    }
    return false;
}

bool TForm2::wordListAreaEvent(QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    // The Menu key came as a key press too (wordListEvent); one menu is enough.
    if (menuEvent->reason() != QContextMenuEvent::Keyboard) {
        QListWidgetItem* item = sListBox1->itemAt(menuEvent->pos());
        if (item)
            sListBox1->setCurrentItem(item);
        showWordMenu(item ? sListBox1->row(item) : -1, menuEvent->globalPos());
    }
    return true;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    bool taken = false;
    if (grid && watched == grid->editor())
        taken = cellEditorEvent(event);
    else if (watched == sEdit1)
        taken = wordBoxEvent(event);
    else if (watched == sEdit2)
        taken = clueBoxEvent(event);
    else if (watched == sListBox1)
        taken = wordListEvent(event);
    else if (watched == sListBox1->viewport())
        taken = wordListAreaEvent(event);
    return taken || QDialog::eventFilter(watched, event);
}
