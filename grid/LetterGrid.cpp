#include "LetterGrid.h"

#include "GridGeometry.h"
#include "GrivloError.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace {

const QFont& cellFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSize(15);
        f.setBold(true);
        f.setItalic(false); // upright whatever the window's face
        return f;
    }();
    return font;
}

} // namespace

LetterCell::LetterCell(QWidget* parent, CellEvents* events)
    : QLineEdit(parent)
    , events_(events)
{
    // The cell's font comes from its column, set once for all its cells.
    setMaxLength(1);
    setAlignment(Qt::AlignCenter);
    setFrame(true);
    // The cut, copy and paste menu has no place on a letter cell.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QPoint LetterCell::gridPos() const
{
    return parentWidget() ? parentWidget()->pos() + pos() : pos();
}

void LetterCell::setFontColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

QColor LetterCell::fontColor() const
{
    return palette().color(QPalette::Text);
}

void LetterCell::setBackgroundColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

QColor LetterCell::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

void LetterCell::focusByProgram()
{
    entering_ = false;
    setFocus(Qt::OtherFocusReason);
    if (!entering_) {
        // The window is not active, so no focus event came: do what it does.
        selectAll();
        emit events_->entered(this);
    }
}

void LetterCell::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    entering_ = true;
    // Focus by keyboard or by the program selects the letter, so that typing
    // replaces it; a click leaves the caret where it was put.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
    emit events_->entered(this);
}

void LetterCell::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (mouseDownHandler_)
        emit events_->mouseDown(this, event->button());
}

qint32 CompList::append(LetterCell* cell)
{
    cells_.append(cell);
    return qint32(cells_.size() - 1);
}

LetterCell* CompList::at(qint64 index) const
{
    checkListIndex(index, cells_.size());
    return cells_.at(index);
}

LetterCell* CompList::cellOrNull(qint64 index) const
{
    return index >= 0 && index < cells_.size() ? cells_.at(index) : nullptr;
}

void CompList::destroyCell(qint64 index)
{
    checkListIndex(index, cells_.size());
    delete cells_.at(index);
    cells_[index] = nullptr;
}

GridCanvas::GridCanvas(QWidget* parent)
    : SkinPanel(parent, QStringLiteral("PANEL_LOW"))
{
    setObjectName(QStringLiteral("GridCanvas"));
}

QWidget* GridCanvas::column(int left)
{
    auto it = columns_.find(left);
    if (it != columns_.end())
        return it->second;
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("column"));
    container->setFont(cellFont());
    container->move(left, 0);
    container->resize(GridGeometry::CellSize, 0);
    container->show();
    columns_.emplace(left, container);
    return container;
}

GridCanvas::Batch::Batch(GridCanvas* canvas)
    : canvas_(canvas)
{
    if (canvas_->batches_++ == 0 && !canvas_->isHidden()) {
        canvas_->hide();
        canvas_->hiddenByBatch_ = true;
    }
}

GridCanvas::Batch::~Batch()
{
    if (--canvas_->batches_ == 0 && canvas_->hiddenByBatch_) {
        canvas_->hiddenByBatch_ = false;
        canvas_->show();
    }
}

void GridCanvas::include(const QRect& rect)
{
    const QSize needed(qMax(width(), rect.right() + 1), qMax(height(), rect.bottom() + 1));
    if (needed != size())
        resize(needed);
}

void createLetterCell(GridCanvas* canvas, CompList& list, int left, int top, CellEvents* events, bool visible)
{
    QWidget* column = canvas->column(left);
    auto* cell = new LetterCell(column, events);
    cell->setGeometry(0, top, GridGeometry::CellSize, GridGeometry::CellSize);
    cell->setTag(list.append(cell));
    if (column->height() < top + GridGeometry::CellSize)
        column->resize(qMax(column->width(), GridGeometry::CellSize), top + GridGeometry::CellSize);
    canvas->include(QRect(left, top, GridGeometry::CellSize, GridGeometry::CellSize));
    // Hidden explicitly: a cell made before its window is first shown would
    // otherwise be shown along with it.
    cell->setVisible(visible);
}
