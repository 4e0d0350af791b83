// The one real edit box and the grid's side of it: which cell it lies on,
// how that cell gets the focus, and what a key or a letter typed there does.
#include "CellEditor.h"

#include "CellLayer.h"
#include "CellPainter.h"
#include "GridAccessible.h"
#include "GridGeometry.h"
#include "LetterGrid.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

constexpr int CellSize = GridGeometry::CellSize;

// What a cell may hold: nothing, or one character that shows. A blank, a tab
// or a line break would look like an empty cell and still count as a letter.
bool isCellText(const QString& text)
{
    return text.isEmpty() || (text.size() == 1 && text.front().isPrint() && !text.front().isSpace());
}

class CellTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return isCellText(input) ? Acceptable : Invalid; }
};

} // namespace

CellEditor::CellEditor(LetterGrid* grid, QWidget* parent)
    : QLineEdit(parent)
    , grid_(grid)
{
    setObjectName(QStringLiteral("cellEditor"));
    setFont(CellPainter::letterFont());
    setMaxLength(1);
    setAlignment(Qt::AlignCenter);
    setFrame(true);
    setValidator(new CellTextValidator(this));
    // The cut, copy and paste menu has no place on a letter cell.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CellEditor::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    grid_->editorFocusedIn(event->reason());
}

void CellEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (grid_->current_)
        grid_->repaintCell(*grid_->current_);
}

void CellEditor::mousePressEvent(QMouseEvent* event)
{
    // The first press of a double click on a cell without the box lands
    // on the cell beneath and is handed on here; the window then delivers
    // the second click to the box as a plain press. It is the double click.
    // A press that brought the focus to the box found its cell without it.
    const bool onFocusedCell = !grid_->handingOn_ && !grid_->pressFocusing_;
    grid_->pressFocusing_ = false;
    const bool second = !grid_->handingOn_ && grid_->handedPress_ && event->button() == Qt::LeftButton
        && event->timestamp() - grid_->handedPressTime_
            <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && (event->globalPosition() - grid_->handedPressAt_).manhattanLength()
            <= QGuiApplication::styleHints()->startDragDistance();
    grid_->handedPress_ = false;
    if (second) {
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, event->position(), event->scenePosition(),
                                event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                                event->pointingDevice());
        QLineEdit::mouseDoubleClickEvent(&doubleClick);
    } else {
        QLineEdit::mousePressEvent(event);
    }
    LetterCell* cell = grid_->current_;
    if (cell && cell->hasMouseDownHandler())
        emit grid_->mouseDown(XY{cell->tag()}, event->button());
    // The second press of a double click is part of the first click.
    if (cell && onFocusedCell && !second && event->button() == Qt::LeftButton)
        emit grid_->focusedCellClicked(XY{cell->tag()});
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    if (grid_->cellKey(*event)) {
        event->accept();
        return;
    }
    // Up and Down have nowhere to go in a one-line box; passed on, they
    // would scroll the view away from the cell that has the focus.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (event->matches(QKeySequence::Paste) || (!typed.isEmpty() && typed.front().isPrint()))
        typing(typed, [&] { QLineEdit::keyPressEvent(event); });
    else
        QLineEdit::keyPressEvent(event);
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && event->preeditString().isEmpty())
        typing(event->commitString(), [&] { QLineEdit::inputMethodEvent(event); });
    else
        QLineEdit::inputMethodEvent(event);
}

template <typename F> void CellEditor::typing(const QString& typed, F&& edit)
{
    LetterCell* cell = grid_->current_;
    const QString before = text();
    replacing(edit);
    const bool taken = text() != before || typed.compare(text(), Qt::CaseInsensitive) == 0;
    if (cell && cell == grid_->current_ && taken && !text().isEmpty())
        emit grid_->letterTyped(XY{cell->tag()});
}

template <typename F> void CellEditor::replacing(F&& edit)
{
    const QString before = text();
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = int(selectedText().size());
    selectAll();
    edit();
    if (text() != before)
        return;
    if (start >= 0 && length > 0)
        setSelection(start == cursor ? start + length : start, start == cursor ? -length : length);
    else
        setCursorPosition(cursor);
}

void LetterGrid::placeEditorSomewhere()
{
    // The edit box waits on the first visible cell, so that Tab can reach
    // the grid; with no cell to show it goes away.
    if (LetterCell* first = nextVisible(-1, 1))
        moveEditor(first);
    else {
        current_ = nullptr;
        editor_->hide();
    }
}

void LetterGrid::moveEditor(LetterCell* cell)
{
    LetterCell* previous = current_;
    current_ = cell;
    if (previous && previous != cell)
        repaintCell(*previous);
    QPalette palette = layer_->palette();
    if (cell->ownFontColor_)
        palette.setColor(QPalette::Text, QColor::fromRgba(cell->fontColor_));
    if (cell->ownBackgroundColor_)
        palette.setColor(QPalette::Base, QColor::fromRgba(cell->backgroundColor_));
    if (editor_->palette() != palette)
        editor_->setPalette(palette);
    const QString letter = letters_->letter(cell->tag_);
    if (editor_->text() != letter)
        editor_->setText(letter);
    placeEditorText();
    editor_->setGeometry(cell->rect());
    // Numbers lie above the cell: the edit box leaves them uncovered, and
    // a click on them reaches no cell, as before.
    QRegion uncovered(0, 0, CellSize, CellSize);
    for (const NumberPanel& panel : panels_) {
        if (panel.geometry.intersects(cell->rect()))
            uncovered -= panel.geometry.translated(-cell->pos_);
    }
    if (uncovered.rectCount() == 1 && uncovered.boundingRect() == QRect(0, 0, CellSize, CellSize))
        editor_->clearMask();
    else
        editor_->setMask(uncovered);
    if (editor_->isHidden())
        editor_->show();
}

void LetterGrid::placeEditorText()
{
    if (!current_)
        return;
    const QMargins margins = letterMargins(plainContents(cellFrameOption()), *current_, editor_->text());
    if (editor_->textMargins() != margins)
        editor_->setTextMargins(margins);
}

void LetterGrid::focusCell(LetterCell* cell, Entry how)
{
    if (editor_->hasFocus()) {
        // The edit box keeps the focus and moves: no focus event comes.
        if (current_ != cell) {
            moveEditor(cell);
            enter(cell, how);
        }
    } else {
        moveEditor(cell);
        entering_ = false;
        editor_->setFocus(how == Entry::Mouse ? Qt::MouseFocusReason : Qt::OtherFocusReason);
        if (!entering_) // the window is not active, so no focus event came: do what it does
            enter(cell, how);
    }
    // A clicked cell is in view already; scrolling under the pointer would
    // move the cell away from the press.
    if (how != Entry::Mouse)
        ensureEditorVisible();
}

void LetterGrid::enter(LetterCell* cell, Entry how)
{
    // Focus by keyboard or by the program selects the letter, so that typing
    // replaces it; a click leaves the caret where it was put.
    if (how != Entry::Mouse)
        editor_->selectAll();
    repaintCell(*cell);
    if (QAccessible::isActive() && editor_->hasFocus() && !editorGainingFocus_)
        GridAccessible::cellFocused(this, *cell);
    emit entered(XY{cell->tag()});
}

void LetterGrid::editorFocusedIn(Qt::FocusReason reason)
{
    entering_ = true;
    pressFocusing_ = reason == Qt::MouseFocusReason;
    if (!current_)
        return;
    LetterCell* target = current_;
    // Tab from the control before the grid reaches its first cell, Shift+Tab
    // from the one after it its last.
    if (reason == Qt::TabFocusReason)
        target = nextVisible(-1, 1);
    else if (reason == Qt::BacktabFocusReason)
        target = nextVisible(qint64(cells_.size()), -1);
    if (target && target != current_)
        moveEditor(target);
    // Qt tells of the edit box's new focus once this handler is done; the
    // cell's focus must come after it, or the screen reader stays on the
    // edit box.
    editorGainingFocus_ = true;
    enter(current_, reason == Qt::MouseFocusReason ? Entry::Mouse : Entry::Keyboard);
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        ensureEditorVisible();
    editorGainingFocus_ = false;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QAccessible::isActive() && current_ && editor_->hasFocus())
                GridAccessible::cellFocused(this, *current_);
        },
        Qt::QueuedConnection);
}

void LetterGrid::editorTextChanged(const QString& text)
{
    // What the user typed goes into the letters; the grid shows it, and
    // tells of the edit, when they tell of the change (letterChanged).
    if (!current_ || letters_->letter(current_->tag_) == text)
        return;
    editing_ = true;
    letters_->setLetter(current_->tag_, text);
    editing_ = false;
}

bool LetterGrid::cellKey(const QKeyEvent& event)
{
    if (!current_)
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // The keyboard's own way to the context menu: on a cell that marks words
    // it marks, as the right button does.
    const bool menuKey = (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (menuKey) {
        if (!current_->hasMouseDownHandler())
            return false;
        emit mouseDown(XY{current_->tag()}, Qt::RightButton);
        return true;
    }
    if (backspaceSignalled_ && event.key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        emit backspacePressed(XY{current_->tag()});
        return true;
    }
    if (!arrowsMoveBetweenCells_ || modifiers != Qt::NoModifier)
        return false;
    GridNavigation::Direction direction;
    switch (event.key()) {
    case Qt::Key_Left:
        direction = GridNavigation::Direction::Left;
        break;
    case Qt::Key_Right:
        direction = GridNavigation::Direction::Right;
        break;
    case Qt::Key_Up:
        direction = GridNavigation::Direction::Up;
        break;
    case Qt::Key_Down:
        direction = GridNavigation::Direction::Down;
        break;
    default:
        return false;
    }
    // At the edge the arrow does nothing: the caret has nowhere to go in a
    // one-letter box.
    if (LetterCell* target = cellInDirection(*current_, direction))
        focusCell(target, Entry::Keyboard);
    return true;
}

void LetterGrid::ensureEditorVisible()
{
    // The cell that the keyboard or the program reaches comes into view, as
    // a scroll area brings a child that takes the focus.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(editor_);
            break;
        }
    }
}
