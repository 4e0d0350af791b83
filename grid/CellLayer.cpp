/*
 * Paints the cells through LetterGrid::paintCells, and passes mouse input to the single edit box.
 * A press on a cell moves the box onto that cell. The press, and the moves and release that follow
 * it, are then resent to the box so the caret lands where the click was. A press on no cell is
 * first offered to the grid's emptySpotPressed listeners. Tab steps between visible cells while
 * the box has focus.
 */
#include "CellLayer.h"

#include "CellEditor.h"
#include "LetterGrid.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

CellLayer::CellLayer(LetterGrid* grid)
    : QWidget(grid)
    , grid_(grid)
{
    setObjectName(QStringLiteral("cellLayer"));
    // The layer never takes focus itself, so keys always reach the edit box.
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CellLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    grid_->paintCells(painter, event->rect());
}

void CellLayer::mousePressEvent(QMouseEvent* event)
{
    LetterCell* cell = grid_->cellAt(event->position().toPoint());
    if (!cell) {
        // Handlers of the signal may delete this layer or add a cell at the spot, so the layer's
        // survival is checked and the lookup repeated.
        const QPointer<CellLayer> alive(this);
        emit grid_->emptySpotPressed(event->position().toPoint(), event->button());
        cell = alive ? grid_->cellAt(event->position().toPoint()) : nullptr;
    }
    if (!cell) {
        event->ignore();
        return;
    }
    // Moves and the release are forwarded only when the press began on a cell.
    pressed_ = true;
    grid_->focusCell(cell, LetterGrid::Entry::Mouse);
    forward(event);
}

void CellLayer::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_)
        forward(event);
}

void CellLayer::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_)
        forward(event);
    pressed_ = false;
}

void CellLayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (grid_->cellAt(event->position().toPoint()) == grid_->current_ && grid_->current_)
        forward(event);
}

bool CellLayer::focusNextPrevChild(bool next)
{
    LetterCell* current = grid_->current_;
    if (current && grid_->editor_->hasFocus()) {
        // With no next visible cell, Tab falls back to Qt's usual focus chain.
        if (LetterCell* target = grid_->nextVisible(current->tag(), next ? 1 : -1)) {
            grid_->moveEditor(target);
            grid_->enter(target, LetterGrid::Entry::Keyboard);
            grid_->ensureEditorVisible();
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void CellLayer::forward(QMouseEvent* event)
{
    CellEditor* editor = grid_->editor_;
    const QPointF local = editor->mapFrom(this, event->position());
    QMouseEvent copy(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    // The flag is true only while the copy is delivered synchronously, letting the grid tell a
    // forwarded event from the user's own.
    grid_->handingOn_ = true;
    QCoreApplication::sendEvent(editor, &copy);
    grid_->handingOn_ = false;
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
        grid_->handedPress_ = true;
        grid_->handedPressTime_ = event->timestamp();
        grid_->handedPressAt_ = event->globalPosition();
    }
}
