#include "LetterGrid.h"

#include "CellEditor.h"
#include "CellLayer.h"
#include "CellPainter.h" // the layouts of letters die with the grid
#include "GridAccessible.h"
#include "GridGeometry.h"
#include "GrivloError.h"

#include <QAccessible>

namespace {

constexpr int CellSize = GridGeometry::CellSize;

} // namespace

LetterCell::LetterCell(LetterGrid* grid, qint32 tag, QPoint pos)
    : grid_(grid)
    , pos_(pos)
    , tag_(tag)
{ }

void LetterCell::forgetLook()
{
    mouseDownHandler_ = false;
    ownFontColor_ = false;
    ownBackgroundColor_ = false;
    grid_->descriptions_.erase(tag_);
}

QRect LetterCell::rect() const
{
    return {pos_, QSize(CellSize, CellSize)};
}

void LetterCell::setFontColor(const QColor& color)
{
    fontColor_ = color.rgba();
    ownFontColor_ = true;
    grid_->cellChanged(*this);
}

QColor LetterCell::fontColor() const
{
    return ownFontColor_ ? QColor::fromRgba(fontColor_) : grid_->palette().color(QPalette::Active, QPalette::Text);
}

void LetterCell::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color.rgba();
    ownBackgroundColor_ = true;
    grid_->cellChanged(*this);
}

QColor LetterCell::backgroundColor() const
{
    return ownBackgroundColor_ ? QColor::fromRgba(backgroundColor_)
                               : grid_->palette().color(QPalette::Active, QPalette::Base);
}

void LetterCell::setAccessibleDescription(const QString& description)
{
    const auto it = grid_->descriptions_.find(tag_);
    if (it == grid_->descriptions_.end() ? description.isEmpty() : it->second == description)
        return;
    if (description.isEmpty())
        grid_->descriptions_.erase(it);
    else
        grid_->descriptions_[tag_] = description;
    if (QAccessible::isActive() && grid_->stands(*this))
        GridAccessible::cellDescriptionChanged(grid_, *this);
}

QString LetterCell::accessibleDescription() const
{
    const auto it = grid_->descriptions_.find(tag_);
    return it == grid_->descriptions_.end() ? QString() : it->second;
}

bool LetterCell::hasFocus() const
{
    return grid_->current_ == this && grid_->editor_->hasFocus();
}

void LetterCell::focusByProgram()
{
    grid_->focusCell(this, LetterGrid::Entry::Program);
}

LetterGrid::LetterGrid(QWidget* parent)
    : SkinPanel(parent, Skin::Section::PanelLow)
{
    setObjectName(QStringLiteral("GridCanvas"));
    GridAccessible::installFactory();
    letters_ = new GridLetters(this);
    setLetters(letters_);
    layer_ = new CellLayer(this);
    editor_ = new CellEditor(this, layer_);
    editor_->hide();
    // A click on a cell while the edit box has the focus leaves the focus
    // where it is, instead of handing it to the nearest focusable ancestor
    // (a scroll area) before the press reaches the cell.
    layer_->setFocusProxy(editor_);
    connect(editor_, &QLineEdit::textChanged, this, &LetterGrid::editorTextChanged);
}

LetterGrid::~LetterGrid()
{
    GridAccessible::forgetCells(this);
    // The edit box goes first, while the cells it reaches still exist: a
    // child destroyed later would hand the focus out through a grid that is
    // already half gone.
    layer_->setFocusProxy(nullptr);
    current_ = nullptr;
    delete layer_;
}

void LetterGrid::setLetters(GridLetters* letters)
{
    if (letters_)
        disconnect(letters_, nullptr, this, nullptr);
    if (letters_ && letters_->parent() == this && letters_ != letters)
        letters_->deleteLater();
    letters_ = letters;
    connect(letters_, &GridLetters::letterChanged, this, &LetterGrid::letterChanged);
    connect(letters_, &GridLetters::standingChanged, this, &LetterGrid::standingChanged);
    connect(letters_, &GridLetters::cleared, this, &LetterGrid::lettersCleared);
}

QLineEdit* LetterGrid::editor() const
{
    return editor_;
}

LetterCell* LetterGrid::currentCell() const
{
    return current_;
}

QWidget* LetterGrid::cellLayer() const
{
    return layer_;
}

void LetterGrid::resizeEvent(QResizeEvent* event)
{
    SkinPanel::resizeEvent(event);
    layer_->setGeometry(rect());
}

qint32 LetterGrid::addCell(QPoint topLeft, bool standing)
{
    const qint32 tag = letters_->append(standing);
    Q_ASSERT(tag == qint32(cells_.size())); // the letters were given before any cell
    cells_.push_back(LetterCell(this, tag, topLeft));
    const int column = qMax(0, topLeft.x() / CellSize);
    const int row = qMax(0, topLeft.y() / CellSize);
    if (lattice_.size() <= size_t(column))
        lattice_.resize(column + 1);
    std::vector<qint32>& rows = lattice_[column];
    if (rows.size() <= size_t(row))
        rows.resize(row + 1, -1);
    rows[row] = tag; // a later cell lies above an earlier one
    for (const NumberPanel& panel : panels_)
        coverCell(cells_.back(), panel.geometry);
    include(cells_.back().rect());
    if (standing) {
        accessibleOrderStale_ = true;
        cellShown(cells_.back());
    }
    return tag;
}

LetterCell* LetterGrid::cell(qint64 tag) const
{
    if (tag < 0 || tag >= qint64(cells_.size()) || !letters_->stands(tag))
        return nullptr;
    return const_cast<LetterCell*>(&cells_[size_t(tag)]);
}

QRect LetterGrid::cellRect(qint64 tag) const
{
    return tag >= 0 && tag < qint64(cells_.size()) ? cells_[size_t(tag)].rect() : QRect();
}

void LetterGrid::standingChanged(qint32 tag)
{
    if (tag < 0 || tag >= qint32(cells_.size()))
        return;
    LetterCell& c = cells_[size_t(tag)];
    accessibleOrderStale_ = true;
    if (letters_->stands(tag))
        cellShown(c);
    else
        cellGone(c);
}

void LetterGrid::cellGone(LetterCell& gone)
{
    GridAccessible::forgetCell(this, gone.tag_);
    gone.forgetLook();
    if (current_ == &gone) {
        // A cell that goes takes the focus with it.
        if (editor_->hasFocus())
            editor_->clearFocus();
        current_ = nullptr;
        placeEditorSomewhere();
    }
    if (batches_ == 0) {
        layer_->update(gone.rect());
        childrenChanged();
    }
}

void LetterGrid::letterChanged(qint32 tag, const QString& before)
{
    // The edit box's own change is the user's; any other is the program's.
    const bool byEditor = editing_;
    editing_ = false;
    LetterCell* changed = cell(tag);
    if (!changed)
        return;
    if (!byEditor) {
        cellChanged(*changed);
        return;
    }
    placeEditorText();
    repaintCell(*changed);
    if (QAccessible::isActive())
        GridAccessible::cellTextEdited(this, *changed, before);
    emit letterEdited(XY{tag}, before);
}

void LetterGrid::lettersCleared()
{
    GridAccessible::forgetCells(this);
    if (editor_->hasFocus())
        editor_->clearFocus();
    current_ = nullptr;
    cells_.clear();
    lattice_.clear();
    numberCover_.clear();
    descriptions_.clear();
    accessibleOrderStale_ = true;
    placeEditorSomewhere();
    layer_->update();
    childrenChanged();
}

LetterCell* LetterGrid::cellAt(QPoint pos) const
{
    for (const NumberPanel& panel : panels_) {
        if (panel.geometry.contains(pos))
            return nullptr;
    }
    if (pos.x() < 0 || pos.y() < 0)
        return nullptr;
    LetterCell* found = nullptr;
    // A cell off the 35-pixel lattice still lies in one of these slots.
    for (int column = pos.x() / CellSize; column >= qMax(0, pos.x() / CellSize - 1); --column) {
        if (size_t(column) >= lattice_.size())
            continue;
        for (int row = pos.y() / CellSize; row >= qMax(0, pos.y() / CellSize - 1); --row) {
            if (size_t(row) >= lattice_[column].size() || lattice_[column][row] < 0)
                continue;
            LetterCell* candidate = cell(lattice_[column][row]);
            if (candidate && candidate->rect().contains(pos)
                && (!found || candidate->tag_ > found->tag_))
                found = candidate;
        }
    }
    return found;
}

LetterCell* LetterGrid::cellInDirection(const LetterCell& from, GridNavigation::Direction direction) const
{
    const auto place = [](const LetterCell& c) { return QPoint(c.pos_.x() / CellSize, c.pos_.y() / CellSize); };
    GridNavigation::NearestCell nearest(place(from), direction);
    for (const LetterCell& c : cells_) {
        if (&c != &from && stands(c))
            nearest.consider(place(c), c.tag_);
    }
    return cell(nearest.best());
}

void LetterGrid::include(const QRect& rect)
{
    extent_ = extent_.united(rect);
    if (batches_ > 0)
        return;
    const QSize needed(qMax(width(), extent_.right() + 1), qMax(height(), extent_.bottom() + 1));
    if (needed != size())
        resize(needed);
}

void LetterGrid::repaintCell(const LetterCell& cell)
{
    if (batches_ == 0 && stands(cell))
        layer_->update(cell.rect());
}

void LetterGrid::cellChanged(const LetterCell& cell)
{
    if (&cell == current_) {
        const QString letter = letters_->letter(cell.tag_);
        if (editor_->text() != letter)
            editor_->setText(letter);
        moveEditor(current_); // its colours
    }
    repaintCell(cell);
    if (QAccessible::isActive() && stands(cell))
        GridAccessible::cellChanged(this, cell);
}

void LetterGrid::cellShown(LetterCell& cell)
{
    repaintCell(cell);
    if (!current_ || !stands(*current_))
        placeEditorSomewhere();
    if (batches_ == 0)
        childrenChanged();
}

LetterCell* LetterGrid::nextVisible(qint64 from, int step) const
{
    for (qint64 tag = from + step; tag >= 0 && tag < qint64(cells_.size()); tag += step) {
        if (letters_->stands(tag))
            return const_cast<LetterCell*>(&cells_[size_t(tag)]);
    }
    return nullptr;
}

LetterGrid::Batch::Batch(LetterGrid* grid)
    : grid_(grid)
{
    if (grid_)
        ++grid_->batches_;
}

LetterGrid::Batch::~Batch()
{
    if (grid_ && --grid_->batches_ == 0) {
        grid_->include(grid_->extent_);
        grid_->layer_->update();
        grid_->childrenChanged();
    }
}

LetterCell* CompList::at(qint64 index) const
{
    checkListIndex(index, count());
    return grid_->cell(index);
}

LetterCell* CompList::cellOrNull(qint64 index) const
{
    return grid_ ? grid_->cell(index) : nullptr;
}

qint32 CompList::append(LetterGrid* grid, QPoint topLeft, bool standing)
{
    grid_ = grid;
    return grid->addCell(topLeft, standing);
}

void createLetterCell(LetterGrid* grid, CompList& list, int left, int top, bool standing)
{
    list.append(grid, QPoint(left, top), standing);
}
