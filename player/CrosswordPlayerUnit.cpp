#include "CrosswordPlayerUnit.h"

#include "CrosswordLayout.h"
#include "ErrorReport.h"
#include "GridGeometry.h"
#include "GrivloError.h"
#include "KeyState.h"
#include "Picture.h"
#include "PrintDialogs.h"
#include "Product.h"
#include "SlotFile.h"
#include "SpokenMessage.h"
#include "TextDocument.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <utility>

TForm3* Form3 = nullptr;

namespace CrosswordPlayerUnit {

qint32 FocusedCell = 0;

QColor rightWordColor()
{
    return QColor(0, 128, 0);
}

QColor wrongWordColor()
{
    return QColor(255, 0, 0);
}

QColor plainLetterColor()
{
    return QColor(0, 0, 0);
}

QColor revealedLetterColor()
{
    return QColor(128, 128, 128);
}

QColor currentWordColor()
{
    // A pale blue: apart from the check's green and red, and dark letters
    // stay as readable on it as on white.
    return QColor(214, 232, 255);
}

} // namespace CrosswordPlayerUnit

using namespace CrosswordPlayerUnit;

namespace {

using Skin::timesFont;

// What «Проверить» tells a screen reader until a check has a count to tell.
const QString CheckDescription = QStringLiteral("Проверить ответы: верные слова станут зелёными, неверные красными");

} // namespace

TForm3::TForm3()
{
    // The pictures decode, each scaled to its place, while the window's
    // widgets are built.
    background_.start(QStringLiteral("DATA\\Images\\1.jpg"), BackgroundArea * devicePixelRatio());
    gridPicture_.start(QStringLiteral("DATA\\IMAGES\\2.jpg"), GridPictureArea * devicePixelRatio());
    Form3 = this;
    // Made in the order of their stacking and of the Tab key: the background
    // first, then the panels in their tab order, the grid area last, so that
    // the letter cells made by the load follow every other control.
    buildLayout();
    buildGridArea();
    nameForScreenReader();
    buildHintMenu();
    connectGrid();
    connectControls();
    addShortcuts();
    startTimers();

    guarded([this] { FormCreate(); });
}

void TForm3::nameForScreenReader()
{
    // What a screen reader says of each control: a name holds the visible
    // caption, so that one can call a control by what it shows; the ">"
    // markers show no words, so they are named after the tool they point at.
    sMemo3->setAccessibleName(sLabelFX11->text());
    sMemo2->setAccessibleName(sLabelFX17->text());
    sButton18->setAccessibleDescription(CheckDescription);
    sButton21->setAccessibleDescription(QStringLiteral("Стереть все буквы и цвета"));
    sButton2->setAccessibleDescription(QStringLiteral("Сделать все буквы снова чёрными"));
    sButton22->setAccessibleDescription(QStringLiteral("Закрыть кроссворд; введённые буквы не сохраняются"));
    for (auto [marker, tool] : {std::pair{sButton19, sButton18}, std::pair{sButton20, sButton21},
                                std::pair{sButton1, sButton2}, std::pair{sButton23, sButton22}}) {
        marker->setAccessibleName(QStringLiteral("Указатель кнопки «%1»").arg(tool->text()));
        // It points and does nothing when pressed: no Tab stop.
        marker->setFocusPolicy(Qt::NoFocus);
    }
    Image1->setAccessibleName(QStringLiteral("Зелёная буква"));
    Image2->setAccessibleName(QStringLiteral("Красная буква"));
    sScrollBox2->setAccessibleName(QStringLiteral("Сетка кроссворда"));
}

void TForm3::buildHintMenu()
{
    // The cells' context menu: the hints. The grid refuses every cell's own
    // menu (cut, copy, paste have no place on one letter).
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The hints act on the cell that has or last had the focus; their keys
    // work anywhere in the window, as a menu's shortcuts do.
    revealLetterAction = PopupMenu1->addAction(QStringLiteral("Открыть букву"));
    revealLetterAction->setObjectName(QStringLiteral("revealLetterAction"));
    revealLetterAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    revealWordAction = PopupMenu1->addAction(QStringLiteral("Открыть слово"));
    revealWordAction->setObjectName(QStringLiteral("revealWordAction"));
    revealWordAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    addAction(revealLetterAction);
    addAction(revealWordAction);
    connect(revealLetterAction, &QAction::triggered, this, [this] { guarded([this] { revealLetter(); }); });
    connect(revealWordAction, &QAction::triggered, this, [this] { guarded([this] { revealWord(); }); });
    // A cell gone by the time its signal arrives has nothing left to handle.
    connect(gridCanvas_, &LetterGrid::mouseDown, this, [this](XY at, Qt::MouseButton button) {
        guarded([&] {
            const LetterCell* cell = CompList.cellOrNull(at.tag);
            if (cell && button == Qt::RightButton)
                PopupMenu1->popup(gridCanvas_->cellLayer()->mapToGlobal(cell->rect().center()));
        });
    });
}

void TForm3::connectGrid()
{
    // The arrows lead from cell to cell, since only the cells of words are
    // there to reach.
    gridCanvas_->setArrowsMoveBetweenCells(true);

    const auto onCell = [this](void (TForm3::*handler)(LetterCell*)) {
        return [this, handler](XY at) {
            guarded([&] {
                if (LetterCell* cell = CompList.cellOrNull(at.tag))
                    (this->*handler)(cell);
            });
        };
    };
    connect(gridCanvas_, &LetterGrid::entered, this, onCell(&TForm3::EditEnter));
    gridCanvas_->setBackspaceSignalled(true);
    // The grid shows the letters; their colours are shown here.
    connect(&letters, &GridLetters::markChanged, this, [this](qint32 tag) { guarded([&] { showMark(tag); }); });
    connect(gridCanvas_, &LetterGrid::letterTyped, this, onCell(&TForm3::letterTyped));
    connect(gridCanvas_, &LetterGrid::backspacePressed, this, onCell(&TForm3::backspacePressed));
    connect(gridCanvas_, &LetterGrid::focusedCellClicked, this, onCell(&TForm3::focusedCellClicked));
}

void TForm3::connectControls()
{
    // A click on a clue line, or Enter on the line of the caret (the arrows
    // move it, as in any text), goes to that clue's word.
    sMemo3->viewport()->installEventFilter(this);
    sMemo3->installEventFilter(this);
    connect(sButton18, &QPushButton::clicked, this, [this] { guarded([this] { sButton18Click(); }); });
    connect(sButton21, &QPushButton::clicked, this, [this] { guarded([this] { sButton21Click(); }); });
    connect(sButton2, &QPushButton::clicked, this, [this] { guarded([this] { sButton2Click(); }); });
    connect(sButton22, &QPushButton::clicked, this, [this] { guarded([this] { sButton22Click(); }); });
}

void TForm3::addShortcuts()
{
    // Ctrl+P, as everywhere: the crossword on paper. The slot is read whole
    // again, so a damaged file gets the load's message and prints nothing.
    auto* print = new QShortcut(QKeySequence::Print, this);
    print->setObjectName(QStringLiteral("printShortcut"));
    connect(print, &QShortcut::activated, this,
            [this] { guarded([this] { PrintDialogs::printCrossword(this, SlotFile::readCrossword(FileToOpen)); }); });
}

void TForm3::startTimers()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });
    Timer2->start();
}

TForm3::~TForm3()
{
    // The grid goes while the letters it shows are still there.
    delete sScrollBox2;
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::FormCreate()
{
    // A missing picture costs the window its background, not the crossword:
    // each failure is reported on its own and the window still gets ready
    // to load.
    guarded([this] {
        Image5->setPixmap(background_.take(QStringLiteral("DATA\\Images\\1.jpg"), BackgroundArea * devicePixelRatio()));
    });
    guarded([this] {
        Image4->setPixmap(
            gridPicture_.take(QStringLiteral("DATA\\IMAGES\\2.jpg"), GridPictureArea * devicePixelRatio()));
    });
    CompList.clear();
    // The slot is read on the first tick: the opener sets FileToOpen only
    // after the window has been created.
    Timer1->start();
}

void TForm3::Timer1Timer()
{
    Timer1->stop();
    // The help text comes first: without it nothing of the crossword is
    // read and the slot file is not touched.
    sMemo2->setPlainText(TextDocument::load(QStringLiteral("DATA\\HELPS\\3.txt")));
    {
        // Cells, panels and clues appear together when the load ends, also
        // when it stops at an error: one block of clue lines costs the memo
        // one layout instead of one per word.
        const LetterGrid::Batch batch(gridCanvas_);
        loadedWords_ = 0;
        // What the words are is known once the load ends, also when it stops
        // at an error.
        const auto showWords = qScopeGuard([this] { showLoadedWords(); });
        SlotFile::readSlot(FileToOpen, CountX, CountY, Words, *this);
    }
    QTextCursor start = sMemo3->textCursor();
    start.setPosition(0);
    sMemo3->setTextCursor(start);
    sMemo3->ensureCursorVisible();
}

void TForm3::CreateCell(::CompList& list, int left, int top)
{
    createLetterCell(gridCanvas_, list, left, top, false);
}

void TForm3::CreateNumberPanel(int left, int top, const QString& caption)
{
    // Painted above every cell and every earlier number, in the grid's
    // 9-point white font.
    gridCanvas_->addNumberPanel(QPoint(left, top), caption);
}

void TForm3::buildGrid(qint32 countX, qint32 countY)
{
    if (countX <= 0 || countY <= 0)
        return;
    const LetterGrid::Batch batch(gridCanvas_);
    for (qint32 column = 0; column < countX; ++column) {
        for (qint32 row = 0; row < countY; ++row)
            CreateCell(CompList, GridGeometry::CellSize * column, GridGeometry::CellSize * row);
    }
}

void TForm3::showCell(qint32 tag)
{
    checkListIndex(tag, CompList.count());
    letters.setStanding(tag, true);
    CompList.cellOrNull(tag)->setMouseDownHandler(true); // its right button opens the hints
}

void TForm3::wordLoaded(qsizetype index, const CW&)
{
    loadedWords_ = index + 1;
}

void TForm3::showLoadedWords()
{
    letterCase_ = AnswerCase::of(Words);
    currentWord_ = CurrentWord();
    const qsizetype count = qMin(loadedWords_, Words.size());
    if (count == 0) // nothing to show; the sizes may be another window's
        return;
    CrosswordLayout layout(CountX, CountY, std::span<const CW>(Words.constData(), size_t(count)));
    QStringList clues;
    clues.reserve(count);
    for (const CrosswordLayout::Word& word : layout.words())
        clues << word.clueLine;
    if (!clues.isEmpty())
        sMemo3->appendPlainText(clues.join(QLatin1Char('\n')));
    // One panel a cell: where words start together, all their numbers
    // («1,4»), so that no number hides another. A word without cells
    // (committed before any cell was picked, or cut off at the end of the
    // file) keeps its clue but has nowhere to put its number.
    // The panels come in the words' order, as the file has them.
    for (qsizetype i = 0; i < qsizetype(layout.words().size()); ++i) {
        const CrosswordLayout::Cell* cell = layout.cell(layout.words()[size_t(i)].start);
        if (!cell || cell->starts.front() != i)
            continue;
        // Never throws here: this runs while an error of the load unwinds.
        if (const LetterCell* first = CompList.cellOrNull(cell->tag))
            CreateNumberPanel(first->gridPos().x(), first->gridPos().y(), CrosswordLayout::startCaption(*cell));
    }
    // The words through each cell are the same layout's.
    currentWord_ = CurrentWord(Words, std::move(layout));
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // The timers end with the window: neither the load nor the Delete poll
    // may reach a crossword that has been released.
    Timer1->stop();
    Timer2->stop();
    guarded([this] { FormClose(); });
    QDialog::closeEvent(event);
}

void TForm3::FormClose()
{
    CompList.clear();
    delete sScrollBox2; // with every cell, every number panel and the grid picture
    Words.clear();
    letters.clear();
}

void TForm3::EditEnter(LetterCell* Sender)
{
    FocusedCell = Sender->tag();
    showCurrentWord(currentWord_.enterCell(Sender->tag()));
}

void TForm3::focusedCellClicked(LetterCell* cell)
{
    showCurrentWord(currentWord_.switchWordAt(cell->tag()));
}

void TForm3::letterTyped(LetterCell* cell)
{
    const qint32 tag = cell->tag();
    // A letter typed over a shown one is the solver's own again.
    letters.setRevealed(tag, false);
    const QString typed = letters.letter(tag);
    const QString shown = AnswerCase::apply(letterCase_, typed);
    if (shown != typed)
        letters.setLetter(tag, shown);
    focusWordCell(currentWord_.stepForward());
}

void TForm3::backspacePressed(LetterCell* cell)
{
    if (letters.hasLetter(cell->tag())) {
        letters.setLetter(cell->tag(), QString());
        return;
    }
    const qint32 previous = currentWord_.stepBack();
    if (focusWordCell(previous))
        letters.setLetter(previous, QString());
}

bool TForm3::focusWordCell(qint32 tag)
{
    // A load that stopped early can leave a word's later cells missing or
    // not standing: the focus stays where it is.
    LetterCell* cell = tag < 0 ? nullptr : CompList.cellOrNull(tag);
    if (!cell) {
        if (tag >= 0) // back to the place of the cell that keeps the focus
            currentWord_.enterCell(FocusedCell);
        return false;
    }
    cell->focusByProgram();
    return true;
}

bool TForm3::revealAt(qsizetype position)
{
    const qsizetype word = currentWord_.word();
    if (word < 0 || position < 0 || position >= Words[word].Cells.size())
        return false;
    const QString letter = Words[word].Word.mid(position, 1);
    const qint32 tag = Words[word].Cells[position].tag;
    if (letter.isEmpty() || !letters.stands(tag))
        return false;
    letters.setLetter(tag, letter);
    letters.setRevealed(tag, true);
    return true;
}

void TForm3::revealLetter()
{
    // The focus must be on the word, or the hint would not say which letter.
    if (LetterCell* cell = gridCanvas_->currentCell(); !cell || cell->tag() != FocusedCell)
        return;
    if (revealAt(currentWord_.position()))
        focusWordCell(currentWord_.stepForward()); // as a typed letter leads on
}

void TForm3::revealWord()
{
    if (!gridCanvas_->currentCell() || currentWord_.word() < 0)
        return;
    const LetterGrid::Batch batch(gridCanvas_);
    for (qsizetype i = 0; i < Words[currentWord_.word()].Cells.size(); ++i)
        revealAt(i);
}

void TForm3::clueClicked(int line)
{
    const qint32 tag = currentWord_.chooseWord(line, letters);
    if (tag < 0)
        return;
    LetterCell* cell = CompList.cellOrNull(tag);
    if (!cell)
        return;
    cell->focusByProgram(); // its entry keeps the chosen word
    // A clue chosen is said even where the cell was in that word already.
    showCurrentWord(true);
}

void TForm3::showCurrentWord(bool wordChanged)
{
    const LetterGrid::Batch batch(gridCanvas_);
    for (const qint32 tag : std::as_const(shadedCells_)) {
        if (LetterCell* cell = CompList.cellOrNull(tag))
            cell->setBackgroundColor(gridCanvas_->palette().color(QPalette::Active, QPalette::Base));
    }
    shadedCells_.clear();
    const qsizetype word = currentWord_.word();
    if (word < 0) {
        return;
    }
    // The focused cell stays white under its frame, so that it stands out
    // of the shaded word.
    const QColor tint = currentWordColor();
    for (const XY& ref : Words[word].Cells) {
        LetterCell* cell = CompList.cellOrNull(ref.tag);
        if (cell && ref.tag != FocusedCell) {
            cell->setBackgroundColor(tint);
            shadedCells_.append(ref.tag);
        }
    }
    if (!wordChanged)
        return;
    // The clue line of the word, shown selected, with the caret at its start
    // so that scrolling it into view shows where it begins. A real selection
    // would tell a screen reader twice over: Orca reads a selection change in
    // any text, and the clue is spoken below.
    const QTextBlock line = sMemo3->document()->findBlockByNumber(int(word));
    if (!line.isValid())
        return;
    QTextEdit::ExtraSelection clue;
    clue.cursor = QTextCursor(line);
    clue.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QPalette& colours = sMemo3->palette();
    clue.format.setBackground(colours.brush(QPalette::Active, QPalette::Highlight));
    clue.format.setForeground(colours.brush(QPalette::Active, QPalette::HighlightedText));
    sMemo3->setExtraSelections({clue});
    sMemo3->setTextCursor(QTextCursor(line));
    sMemo3->ensureCursorVisible();
    if (gridCanvas_->currentCell() && gridCanvas_->currentCell()->hasFocus())
        SpokenMessage::say(this, line.text());
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sMemo3->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton) {
            const int line = sMemo3->cursorForPosition(release->position().toPoint()).blockNumber();
            guarded([&] { clueClicked(line); });
        }
    }
    if (watched == sMemo3 && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        if ((press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)
            && !(press->modifiers() & ~Qt::KeypadModifier)) {
            const int line = sMemo3->textCursor().blockNumber();
            guarded([&] { clueClicked(line); });
            return true;
        }
    }
    return EscapeProofDialog::eventFilter(watched, event);
}

void TForm3::Timer2Timer()
{
    if (!KeyState::poll(Qt::Key_Delete))
        return;
    // FocusedCell outlives the window; a number left from an earlier, larger
    // grid names no cell here, and then there is nothing to empty.
    letters.setLetter(FocusedCell, QString());
}

template <typename F> void TForm3::forEachWordCell(F&& action)
{
    // A load that stopped early can leave numbers that name no cell: there
    // is nothing there to act on.
    for (const CW& word : Words) {
        for (const XY& ref : word.Cells) {
            if (letters.stands(ref.tag))
                action(ref.tag);
        }
    }
}

void TForm3::showMark(qint32 tag)
{
    LetterCell* cell = CompList.cellOrNull(tag);
    if (!cell)
        return;
    // The colour says nothing to a screen reader: the description says it.
    if (letters.isRevealed(tag)) {
        cell->setFontColor(revealedLetterColor());
        cell->setAccessibleDescription(QStringLiteral("буква открыта"));
        return;
    }
    switch (letters.verdict(tag)) {
    case GridLetters::Verdict::Right:
        cell->setFontColor(rightWordColor());
        cell->setAccessibleDescription(QStringLiteral("верно"));
        break;
    case GridLetters::Verdict::Wrong:
        cell->setFontColor(wrongWordColor());
        cell->setAccessibleDescription(QStringLiteral("неверно"));
        break;
    case GridLetters::Verdict::None:
        cell->setFontColor(plainLetterColor());
        cell->setAccessibleDescription(QString());
        break;
    }
}

void TForm3::sButton18Click()
{
    const LetterGrid::Batch batch(gridCanvas_); // one repaint for all the colours
    // Each cell takes the verdict of the last word that lists it.
    const qsizetype right = AnswerCheck::check(Words, letters);
    // The colours say nothing to a screen reader, so the count is spoken at
    // each press, and stays the description of «Проверить» (which has the
    // focus once pressed), where it can be asked for again.
    const QString summary = checkSummary(right, Words.size());
    sButton18->setAccessibleDescription(summary);
    SpokenMessage::say(this, summary);
}

void TForm3::sButton21Click()
{
    const LetterGrid::Batch batch(gridCanvas_);
    forEachWordCell([this](qint32 tag) {
        letters.setVerdict(tag, GridLetters::Verdict::None);
        letters.setLetter(tag, QString());
    });
    forgetCheckCount();
}

void TForm3::sButton2Click()
{
    const LetterGrid::Batch batch(gridCanvas_);
    forEachWordCell([this](qint32 tag) { letters.setVerdict(tag, GridLetters::Verdict::None); });
    forgetCheckCount();
}

void TForm3::forgetCheckCount()
{
    // With the colours gone the count of the last check no longer holds.
    if (sButton18->accessibleDescription() != CheckDescription)
        sButton18->setAccessibleDescription(CheckDescription);
}

void TForm3::sButton22Click()
{
    close();
}
