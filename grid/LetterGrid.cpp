#include "LetterGrid.h"

#include "GridAccessible.h"
#include "GridGeometry.h"
#include "GrivloError.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace {

constexpr int CellSize = GridGeometry::CellSize;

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

// The edit box's own margins around its line of text.
constexpr int HorizontalMargin = 2;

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

// One letter laid out as the edit box lays out its text, kept for every cell
// that shows the same letter.
struct LaidOutText
{
    QTextLayout layout;
    int height = 0; // of the line, at least the font's height
    int width = 0; // used by the text, as the edit box rounds it
    int ascentDiff = 0; // the line's rounded ascent above the font's
    QRect ink; // the pixels the letter covers, from where the line is drawn
};

const LaidOutText& LetterGrid::laidOut(const QString& text) const
{
    auto it = laidOut_.find(text);
    if (it != laidOut_.end())
        return *it->second;
    auto entry = std::make_unique<LaidOutText>();
    const QFontMetrics fm(cellFont());
    entry->layout.setText(text);
    entry->layout.setFont(cellFont());
    QTextOption option = entry->layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    entry->layout.setTextOption(option);
    entry->layout.setCacheEnabled(true);
    entry->layout.beginLayout();
    QTextLine line = entry->layout.createLine();
    entry->layout.endLayout();
    entry->height = qMax(fm.boundingRect(text).height(), fm.height());
    entry->width = qRound(line.naturalTextWidth()) + 1;
    entry->ascentDiff = qRound(line.ascent()) - fm.ascent();
    entry->ink = fm.tightBoundingRect(text).translated(0, qRound(line.ascent()));
    return *laidOut_.emplace(text, std::move(entry)).first->second;
}

// The one real edit box of a grid: whatever the user does in a cell happens
// here, over the cell.
class CellEditor : public QLineEdit
{
    Q_OBJECT
public:
    CellEditor(LetterGrid* grid, QWidget* parent)
        : QLineEdit(parent)
        , grid_(grid)
    {
        setObjectName(QStringLiteral("cellEditor"));
        setFont(cellFont());
        setMaxLength(1);
        setAlignment(Qt::AlignCenter);
        setFrame(true);
        setValidator(new CellTextValidator(this));
        // The cut, copy and paste menu has no place on a letter cell.
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        grid_->editorFocusedIn(event->reason());
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (grid_->current_)
            grid_->repaintCell(*grid_->current_);
    }

    void mousePressEvent(QMouseEvent* event) override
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
            emit grid_->mouseDown(cell, event->button());
        // The second press of a double click is part of the first click.
        if (cell && onFocusedCell && !second && event->button() == Qt::LeftButton)
            emit grid_->focusedCellClicked(cell);
    }

    void keyPressEvent(QKeyEvent* event) override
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

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (!event->commitString().isEmpty() && event->preeditString().isEmpty())
            typing(event->commitString(), [&] { QLineEdit::inputMethodEvent(event); });
        else
            QLineEdit::inputMethodEvent(event);
    }

private:
    // A letter typed or pasted in: the form hears of it once it is in the
    // cell, also when it is the letter the cell held (in either case).
    template <typename F> void typing(const QString& typed, F&& edit)
    {
        LetterCell* cell = grid_->current_;
        const QString before = text();
        replacing(edit);
        const bool taken = text() != before || typed.compare(text(), Qt::CaseInsensitive) == 0;
        if (cell && cell == grid_->current_ && taken && !text().isEmpty())
            emit grid_->letterTyped(cell);
    }

    // A cell holds one letter: what is typed or pasted takes the place of
    // the letter, wherever the caret stands. What is refused, or a key that
    // types nothing after all, leaves the caret and the selection as they were.
    template <typename F> void replacing(F&& edit)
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

    LetterGrid* grid_;
};

// Paints the cells and the numbers above everything else the grid holds, and
// hands the mouse and the Tab key on to the cells.
class CellLayer : public QWidget
{
    Q_OBJECT
public:
    CellLayer(LetterGrid* grid)
        : QWidget(grid)
        , grid_(grid)
    {
        setObjectName(QStringLiteral("cellLayer"));
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        grid_->paintCells(painter, event->rect());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        LetterCell* cell = grid_->cellAt(event->position().toPoint());
        if (!cell) {
            const QPointer<CellLayer> alive(this);
            emit grid_->emptySpotPressed(event->position().toPoint(), event->button());
            cell = alive ? grid_->cellAt(event->position().toPoint()) : nullptr;
        }
        if (!cell) {
            event->ignore();
            return;
        }
        pressed_ = true;
        grid_->focusCell(cell, LetterGrid::Entry::Mouse);
        forward(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (pressed_)
            forward(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (pressed_)
            forward(event);
        pressed_ = false;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (grid_->cellAt(event->position().toPoint()) == grid_->current_ && grid_->current_)
            forward(event);
    }

    bool focusNextPrevChild(bool next) override
    {
        LetterCell* current = grid_->current_;
        if (current && grid_->editor_->hasFocus()) {
            if (LetterCell* target = grid_->nextVisible(current->tag(), next ? 1 : -1)) {
                grid_->moveEditor(target);
                grid_->enter(target, LetterGrid::Entry::Keyboard);
                grid_->ensureEditorVisible();
                return true;
            }
        }
        return QWidget::focusNextPrevChild(next);
    }

private:
    // The edit box is now over the cell: it takes the press as its own, so
    // the caret goes where the click was.
    void forward(QMouseEvent* event)
    {
        CellEditor* editor = grid_->editor_;
        const QPointF local = editor->mapFrom(this, event->position());
        QMouseEvent copy(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                         event->buttons(), event->modifiers(), event->pointingDevice());
        copy.setTimestamp(event->timestamp());
        grid_->handingOn_ = true;
        QCoreApplication::sendEvent(editor, &copy);
        grid_->handingOn_ = false;
        if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
            grid_->handedPress_ = true;
            grid_->handedPressTime_ = event->timestamp();
            grid_->handedPressAt_ = event->globalPosition();
        }
    }

    LetterGrid* grid_;
    bool pressed_ = false;
};

LetterCell::LetterCell(LetterGrid* grid, qint32 tag, QPoint pos, bool visible)
    : grid_(grid)
    , pos_(pos)
    , tag_(tag)
    , visible_(visible)
{ }

QRect LetterCell::rect() const
{
    return {pos_, QSize(CellSize, CellSize)};
}

void LetterCell::setText(const QString& text)
{
    const QString kept = text.left(1);
    if (kept == text_)
        return;
    text_ = kept;
    grid_->cellChanged(*this);
}

void LetterCell::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    grid_->accessibleOrderStale_ = true;
    if (visible)
        grid_->cellShown(*this);
    else
        grid_->cellChanged(*this);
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
    if (QAccessible::isActive() && visible_)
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

qint32 LetterGrid::addCell(QPoint topLeft, bool visible)
{
    const auto tag = qint32(cells_.size());
    cells_.push_back(LetterCell(this, tag, topLeft, visible));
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
    if (visible) {
        accessibleOrderStale_ = true;
        cellShown(cells_.back());
    }
    return tag;
}

LetterCell* LetterGrid::cell(qint64 tag) const
{
    if (tag < 0 || tag >= qint64(cells_.size()))
        return nullptr;
    const LetterCell& c = cells_[size_t(tag)];
    return c.alive_ ? const_cast<LetterCell*>(&c) : nullptr;
}

void LetterGrid::destroyCell(qint64 tag)
{
    LetterCell* doomed = cell(tag);
    if (!doomed)
        return;
    const QRect area = doomed->rect();
    GridAccessible::forgetCell(this, doomed->tag());
    doomed->alive_ = false;
    doomed->visible_ = false;
    doomed->text_ = QString();
    descriptions_.erase(doomed->tag_);
    numberCover_.erase(doomed->tag_);
    accessibleOrderStale_ = true;
    const int column = area.x() / CellSize;
    const int row = area.y() / CellSize;
    if (size_t(column) < lattice_.size() && size_t(row) < lattice_[column].size() && lattice_[column][row] == tag)
        lattice_[column][row] = -1;
    if (current_ == doomed) {
        // A destroyed edit box takes the focus with it.
        if (editor_->hasFocus())
            editor_->clearFocus();
        current_ = nullptr;
        placeEditorSomewhere();
    }
    if (batches_ == 0) {
        layer_->update(area);
        childrenChanged();
    }
}

LetterCell* LetterGrid::reviveCell(qint64 tag)
{
    if (tag < 0 || tag >= qint64(cells_.size()) || cells_[size_t(tag)].alive_)
        return nullptr;
    LetterCell& c = cells_[size_t(tag)];
    c.alive_ = true;
    c.visible_ = true;
    c.mouseDownHandler_ = false;
    c.text_ = QString();
    const int column = qMax(0, c.pos_.x() / CellSize);
    const int row = qMax(0, c.pos_.y() / CellSize);
    if (size_t(column) < lattice_.size() && size_t(row) < lattice_[column].size()
        && (lattice_[column][row] < 0 || lattice_[column][row] < c.tag_))
        lattice_[column][row] = c.tag_;
    for (const NumberPanel& panel : panels_)
        coverCell(c, panel.geometry);
    accessibleOrderStale_ = true;
    cellShown(c);
    return &c;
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
            if (candidate && candidate->visible_ && candidate->rect().contains(pos)
                && (!found || candidate->tag_ > found->tag_))
                found = candidate;
        }
    }
    return found;
}

void LetterGrid::addNumberPanel(QPoint topLeft, const QString& caption)
{
    // 15 x 15 pixels, wider where a longer number needs it to show whole.
    constexpr int PanelSize = 15;
    const int width = qMax(PanelSize, numberWidth(caption) + 3);
    panels_.push_back({QRect(topLeft, QSize(width, PanelSize)), caption});
    const QRect& geometry = panels_.back().geometry;
    for (int column = qMax(0, geometry.left() / CellSize - 1);
         column <= geometry.right() / CellSize && size_t(column) < lattice_.size(); ++column) {
        const std::vector<qint32>& rows = lattice_[column];
        for (int row = qMax(0, geometry.top() / CellSize - 1);
             row <= geometry.bottom() / CellSize && size_t(row) < rows.size(); ++row) {
            if (rows[row] >= 0)
                coverCell(cells_[size_t(rows[row])], geometry);
        }
    }
    include(panels_.back().geometry);
    accessibleOrderStale_ = true;
    if (batches_ == 0) {
        layer_->update(panels_.back().geometry);
        childrenChanged();
    }
    if (current_ && current_->rect().intersects(panels_.back().geometry))
        moveEditor(current_); // the number lies over the edit box too
}

int LetterGrid::numberWidth(const QString& caption) const
{
    // A player's load puts thousands of numbers on the grid: shaping each one
    // to measure it cost more than the rest of its panel. Digits are laid out
    // one after the other, so their advances add up to the caption's.
    if (!digitAdvancesFor_ || *digitAdvancesFor_ != layer_->font()) {
        const QFontMetricsF metrics(layer_->font());
        for (int digit = 0; digit < 10; ++digit)
            digitAdvances_[size_t(digit)] = metrics.horizontalAdvance(QChar(u'0' + digit));
        digitAdvancesFor_ = layer_->font();
    }
    qreal width = 0;
    for (const QChar c : caption) {
        if (c < u'0' || c > u'9')
            return layer_->fontMetrics().horizontalAdvance(caption);
        width += digitAdvances_[size_t(c.unicode() - u'0')];
    }
    return qRound(width);
}

QString LetterGrid::accessibleCellName(const LetterCell& cell) const
{
    QString name = QStringLiteral("Клетка: столбец %1, ряд %2")
                       .arg(cell.pos_.x() / CellSize + 1)
                       .arg(cell.pos_.y() / CellSize + 1);
    QStringList numbers;
    for (const NumberPanel& panel : panels_) {
        if (panel.geometry.topLeft() == cell.pos_) // one panel may hold several numbers, «1,4»
            numbers << panel.caption.split(QLatin1Char(','));
    }
    if (numbers.size() == 1)
        name += QStringLiteral("; начало слова %1").arg(numbers.first());
    else if (numbers.size() > 1)
        name += QStringLiteral("; начало слов %1").arg(numbers.join(QStringLiteral(", ")));
    return name;
}

QString LetterGrid::accessiblePanelName(const NumberPanel& panel)
{
    if (panel.caption.contains(QLatin1Char(',')))
        return QStringLiteral("Слова %1").arg(panel.caption.split(QLatin1Char(',')).join(QStringLiteral(", ")));
    return QStringLiteral("Слово %1").arg(panel.caption);
}

void LetterGrid::coverCell(const LetterCell& cell, const QRect& panel)
{
    const QRect covered = panel.intersected(cell.rect()).translated(-cell.pos_);
    if (covered.isEmpty())
        return;
    QRect& cover = numberCover_[cell.tag_];
    cover = cover.united(covered);
}

QStyleOptionFrame LetterGrid::cellFrameOption() const
{
    QStyleOptionFrame option;
    option.initFrom(editor_);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= QStyle::State_Sunken;
    option.rect = QRect(0, 0, CellSize, CellSize);
    option.lineWidth = editor_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, editor_);
    option.midLineWidth = 0;
    option.features = QStyleOptionFrame::None;
    return option;
}

QRect LetterGrid::plainContents(const QStyleOptionFrame& option) const
{
    return editor_->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor_);
}

QPoint LetterGrid::letterOrigin(const QRect& contents, const LaidOutText& text)
{
    // Where the edit box draws its line: centred in its contents, less its
    // own margins.
    const int top = contents.y() + (contents.height() - text.height + 1) / 2;
    const QRect line(contents.x() + HorizontalMargin, top, contents.width() - 2 * HorizontalMargin, text.height);
    const int hscroll = text.width <= line.width() ? (text.width - line.width()) / 2 : 0;
    return line.topLeft() - QPoint(hscroll, text.ascentDiff);
}

QMargins LetterGrid::letterMargins(const QRect& plain, const LetterCell& cell, const QString& text) const
{
    // The line reaches a cell's width beyond each side, so that the edit box
    // centres even a letter wider than the cell as a painted cell does,
    // instead of scrolling it after the caret.
    const QMargins wide(-CellSize, 0, -CellSize, 0);
    const auto it = numberCover_.find(cell.tag_);
    if (it == numberCover_.end() || text.isEmpty())
        return wide;
    // A number covers the cell's top left corner: its letter moves right or
    // down, whichever is the shorter way, until no part of it lies under the
    // number; a letter too large for either way goes as far as the cell lets.
    const QRect cover = it->second;
    const LaidOutText& laid = laidOut(text);
    const QRect ink = laid.ink.translated(letterOrigin(plain.marginsRemoved(wide), laid));
    if (!ink.intersects(cover))
        return wide;
    const QRect room = plain.adjusted(0, 0, 0, 1);
    const int dx = cover.right() + 1 - ink.left();
    const int dy = cover.bottom() + 1 - ink.top();
    const bool right = ink.right() + dx <= room.right();
    const bool down = ink.bottom() + dy <= room.bottom();
    QPoint shift;
    if (right && (!down || dx < dy))
        shift = {dx, 0};
    else if (down)
        shift = {0, dy};
    else
        shift = {qBound(0, room.right() - ink.right(), dx), qMax(0, room.bottom() - ink.bottom())};
    return wide + QMargins(shift.x(), shift.y(), -shift.x(), -shift.y());
}

void LetterGrid::placeEditorText()
{
    if (!current_)
        return;
    const QMargins margins = letterMargins(plainContents(cellFrameOption()), *current_, editor_->text());
    if (editor_->textMargins() != margins)
        editor_->setTextMargins(margins);
}

LetterCell* LetterGrid::cellInDirection(const LetterCell& from, GridNavigation::Direction direction) const
{
    const auto place = [](const LetterCell& c) { return QPoint(c.pos_.x() / CellSize, c.pos_.y() / CellSize); };
    GridNavigation::NearestCell nearest(place(from), direction);
    for (const LetterCell& c : cells_) {
        if (c.alive_ && c.visible_ && &c != &from)
            nearest.consider(place(c), c.tag_);
    }
    return cell(nearest.best());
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
        emit mouseDown(current_, Qt::RightButton);
        return true;
    }
    if (backspaceSignalled_ && event.key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        emit backspacePressed(current_);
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
    if (batches_ == 0 && cell.alive_)
        layer_->update(cell.rect());
}

void LetterGrid::cellChanged(const LetterCell& cell)
{
    if (&cell == current_) {
        if (editor_->text() != cell.text_)
            editor_->setText(cell.text_);
        moveEditor(current_); // its colours
    }
    repaintCell(cell);
    if (QAccessible::isActive() && cell.visible_)
        GridAccessible::cellChanged(this, cell);
}

void LetterGrid::cellShown(LetterCell& cell)
{
    repaintCell(cell);
    if (!current_ || !current_->visible_)
        placeEditorSomewhere();
    if (batches_ == 0)
        childrenChanged();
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
    if (editor_->text() != cell->text_)
        editor_->setText(cell->text_);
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
    emit entered(cell);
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
    if (!current_ || current_->text_ == text)
        return;
    const QString old = current_->text_;
    current_->text_ = text;
    placeEditorText();
    repaintCell(*current_);
    if (QAccessible::isActive())
        GridAccessible::cellTextEdited(this, *current_, old);
    emit letterEdited(current_, old);
}

LetterCell* LetterGrid::nextVisible(qint64 from, int step) const
{
    for (qint64 tag = from + step; tag >= 0 && tag < qint64(cells_.size()); tag += step) {
        const LetterCell& c = cells_[size_t(tag)];
        if (c.alive_ && c.visible_)
            return const_cast<LetterCell*>(&c);
    }
    return nullptr;
}

void LetterGrid::paintCells(QPainter& painter, const QRect& area)
{
    QStyle* style = editor_->style();
    QStyleOptionFrame option = cellFrameOption();
    const QPalette plain = layer_->palette();
    const QRect plainRect = plainContents(option);
    const bool editorFocused = editor_->hasFocus();

    const int firstColumn = qMax(0, area.left() / CellSize - 1);
    const int lastColumn = qMin(int(lattice_.size()) - 1, area.right() / CellSize);
    const int firstRow = qMax(0, area.top() / CellSize - 1);
    const int lastRow = area.bottom() / CellSize;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const std::vector<qint32>& rows = lattice_[column];
        for (int row = firstRow; row <= qMin(lastRow, int(rows.size()) - 1); ++row) {
            if (rows[row] < 0)
                continue;
            const LetterCell& cell = cells_[size_t(rows[row])];
            if (!cell.alive_ || !cell.visible_ || !cell.rect().intersects(area))
                continue;
            option.palette = plain;
            if (cell.ownFontColor_)
                option.palette.setColor(QPalette::Text, QColor::fromRgba(cell.fontColor_));
            if (cell.ownBackgroundColor_)
                option.palette.setColor(QPalette::Base, QColor::fromRgba(cell.backgroundColor_));
            option.state.setFlag(QStyle::State_HasFocus, editorFocused && &cell == current_);
            painter.save();
            painter.translate(cell.pos_);
            if (&cell == current_ && editor_->isVisible()) {
                // The edit box shows this cell; painting it below as well
                // would darken the box's rounded corners. Only what a number
                // keeps the box from covering is painted here.
                const QRegion uncovered
                    = QRegion(option.rect) - (editor_->mask().isEmpty() ? QRegion(option.rect) : editor_->mask());
                if (uncovered.isEmpty()) {
                    painter.restore();
                    continue;
                }
                painter.setClipRegion(uncovered);
            }
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, editor_);
            if (!cell.text_.isEmpty()) {
                // Laid out and clipped as the edit box does it over this cell.
                const LaidOutText& text = laidOut(cell.text_);
                const QRect contents = plainRect.marginsRemoved(letterMargins(plainRect, cell, cell.text_));
                painter.setClipRect(contents.intersected(option.rect),
                                    painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
                painter.setPen(option.palette.text().color());
                text.layout.draw(&painter, letterOrigin(contents, text));
            }
            painter.restore();
        }
    }

    // The numbers, each above the cells and the numbers before it.
    painter.setFont(layer_->font());
    for (const NumberPanel& panel : panels_) {
        if (!panel.geometry.intersects(area))
            continue;
        painter.save();
        painter.translate(panel.geometry.topLeft());
        const QRect local(QPoint(0, 0), panel.geometry.size());
        SkinPanel::paintSection(painter, local, Skin::Section::Panel, layer_->isEnabled());
        painter.setPen(plain.color(QPalette::WindowText));
        painter.drawText(local, Qt::AlignCenter, panel.caption);
        painter.restore();
    }
}

void LetterGrid::childrenChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent reorder(layer_, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

const std::vector<qint32>& LetterGrid::accessibleOrder() const
{
    if (!accessibleOrderStale_)
        return accessibleOrder_;
    // The panels on each spot, in the order they were made.
    std::map<std::pair<int, int>, std::vector<qint32>> panelsAt;
    for (size_t i = 0; i < panels_.size(); ++i) {
        const QPoint at = panels_[i].geometry.topLeft();
        panelsAt[{at.x(), at.y()}].push_back(qint32(i));
    }
    accessibleOrder_.clear();
    cellAccessibleIndex_.assign(cells_.size(), -1);
    panelAccessibleIndex_.assign(panels_.size(), -1);
    const auto addPanels = [this](const std::vector<qint32>& panels) {
        for (const qint32 panel : panels) {
            panelAccessibleIndex_[size_t(panel)] = int(accessibleOrder_.size());
            accessibleOrder_.push_back(-1 - panel);
        }
    };
    for (const LetterCell& c : cells_) {
        if (!c.alive_ || !c.visible_)
            continue;
        if (const auto it = panelsAt.find({c.pos_.x(), c.pos_.y()}); it != panelsAt.end()) {
            addPanels(it->second);
            panelsAt.erase(it);
        }
        cellAccessibleIndex_[size_t(c.tag_)] = int(accessibleOrder_.size());
        accessibleOrder_.push_back(c.tag_);
    }
    // A number that lies on no visible cell is painted all the same, so it
    // is read all the same.
    std::vector<qint32> rest;
    for (const auto& [at, panels] : panelsAt)
        rest.insert(rest.end(), panels.begin(), panels.end());
    std::sort(rest.begin(), rest.end());
    addPanels(rest);
    accessibleOrderStale_ = false;
    return accessibleOrder_;
}

int LetterGrid::accessibleIndexOfCell(qint64 tag) const
{
    accessibleOrder();
    return tag >= 0 && tag < qint64(cellAccessibleIndex_.size()) ? cellAccessibleIndex_[size_t(tag)] : -1;
}

int LetterGrid::accessibleIndexOfPanel(qint64 index) const
{
    accessibleOrder();
    return index >= 0 && index < qint64(panelAccessibleIndex_.size()) ? panelAccessibleIndex_[size_t(index)] : -1;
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

void CompList::destroyCell(qint64 index)
{
    checkListIndex(index, count());
    grid_->destroyCell(index);
}

qint32 CompList::append(LetterGrid* grid, QPoint topLeft, bool visible)
{
    grid_ = grid;
    return grid->addCell(topLeft, visible);
}

void createLetterCell(LetterGrid* grid, CompList& list, int left, int top, bool visible)
{
    list.append(grid, QPoint(left, top), visible);
}

#include "LetterGrid.moc"
