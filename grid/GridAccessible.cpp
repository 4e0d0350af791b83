#include "GridAccessible.h"

#include "CellLayer.h"
#include "GridGeometry.h"
#include "LetterGrid.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Every cell and panel interface made so far, by grid and key (a cell's
// number, or -1 - the panel's place), so that an interface keeps its identity
// for as long as its cell or panel lives.
std::map<std::pair<const LetterGrid*, qint64>, QAccessible::Id>& registry()
{
    static std::map<std::pair<const LetterGrid*, qint64>, QAccessible::Id> ids;
    return ids;
}

qint64 panelKey(qint64 index)
{
    return -1 - index;
}

// What a cell and a number panel have in common: neither is an object of
// its own, both lie on the grid's cell layer and have no children.
class GridPartAccessible : public QAccessibleInterface
{
public:
    explicit GridPartAccessible(LetterGrid* grid)
        : grid_(grid)
    { }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->cellLayer()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_->cellLayer()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    LetterGrid* grid() const { return grid_; }

protected:
    QPointer<LetterGrid> grid_;
};

// The text of a one-letter box as a screen reader is to read it: no caret
// and no selection of its own to report.
class LetterText : public QAccessibleTextInterface
{
public:
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
};

class CellAccessible : public GridPartAccessible, public LetterText
{
public:
    CellAccessible(LetterGrid* grid, qint32 tag)
        : GridPartAccessible(grid)
        , tag_(tag)
    { }

    bool isValid() const override { return cell() != nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const LetterCell* c = cell();
        if (!c)
            return {};
        switch (t) {
        case QAccessible::Name:
            return grid_->accessibleCellName(*c);
        case QAccessible::Value:
            return grid_->letters()->letter(c->tag());
        case QAccessible::Description:
            return c->accessibleDescription();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        // What assistive technology writes is the user's letter, as typed.
        if (LetterCell* c = cell(); c && t == QAccessible::Value)
            grid_->letters()->setLetter(c->tag(), text);
    }

    QRect rect() const override
    {
        const LetterCell* c = cell();
        if (!c)
            return {};
        const QWidget* layer = grid_->cellLayer();
        return {layer->mapToGlobal(c->gridPos()), c->rect().size()};
    }

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const LetterCell* c = cell();
        if (!c) {
            s.invalid = true;
            return s;
        }
        const QWidget* layer = grid_->cellLayer();
        // As an edit box reports itself: focusable, shown with its window,
        // disabled with it, scrolled out of view as off screen.
        s.focusable = true;
        s.editable = true;
        s.focused = c->hasFocus();
        s.invisible = !layer->isVisible();
        s.disabled = !layer->isEnabled();
        s.offscreen = !layer->visibleRegion().intersects(c->rect());
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QString text(int startOffset, int endOffset) const override
    {
        return text(QAccessible::Value).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(text(QAccessible::Value).size()); }
    QRect characterRect(int offset) const override { return offset < characterCount() ? rect() : QRect(); }
    int offsetAtPoint(const QPoint& point) const override
    {
        return characterCount() > 0 && rect().contains(point) ? 0 : -1;
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        // The letter is one run of plain text: a screen reader speaks the
        // text run by run, and an empty run would leave the letter unsaid.
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    qint32 tag() const { return tag_; }

private:
    LetterCell* cell() const { return grid_ ? grid_->cell(tag_) : nullptr; }

    qint32 tag_;
};

// A word's number on its first cell: text to read, never a place for the
// focus.
class PanelAccessible : public GridPartAccessible
{
public:
    PanelAccessible(LetterGrid* grid, qint64 index)
        : GridPartAccessible(grid)
        , index_(index)
    { }

    bool isValid() const override { return panel() != nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const NumberPanel* p = panel();
        return p && t == QAccessible::Name ? LetterGrid::accessiblePanelName(*p) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        const NumberPanel* p = panel();
        if (!p)
            return {};
        return {grid_->cellLayer()->mapToGlobal(p->geometry.topLeft()), p->geometry.size()};
    }

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const NumberPanel* p = panel();
        if (!p) {
            s.invalid = true;
            return s;
        }
        const QWidget* layer = grid_->cellLayer();
        s.readOnly = true;
        s.invisible = !layer->isVisible();
        s.disabled = !layer->isEnabled();
        s.offscreen = !layer->visibleRegion().intersects(p->geometry);
        return s;
    }

    qint64 index() const { return index_; }

private:
    const NumberPanel* panel() const
    {
        if (!grid_ || index_ < 0 || index_ >= qint64(grid_->numberPanels().size()))
            return nullptr;
        return &grid_->numberPanels()[size_t(index_)];
    }

    qint64 index_;
};

// The one real edit box, as a screen reader sees it: not a cell (the cells
// are), so it has no name of its own that would make it pass for the focused
// cell, never reports the focus, and has no selection to tell of. What Qt
// says of its letter being selected or replaced as it moves from cell to
// cell is then no news of the cell the user is on.
class EditorAccessible : public QAccessibleWidget, public LetterText
{
public:
    explicit EditorAccessible(QWidget* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? lineEdit()->text() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focused = false;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return lineEdit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(lineEdit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* layerFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("CellLayer"))
        return new GridAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("CellEditor"))
        return new EditorAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

// A plain container: the scroll box around it is the grid's panel, by the
// same name, and a screen reader entering a cell names each panel on the way.
GridAccessible::GridAccessible(QWidget* cellLayer)
    : QAccessibleWidget(cellLayer, QAccessible::Client, QStringLiteral("Сетка кроссворда"))
{ }

LetterGrid* GridAccessible::grid() const
{
    return qobject_cast<LetterGrid*>(widget()->parentWidget());
}

int GridAccessible::childCount() const
{
    const LetterGrid* g = grid();
    return g ? int(g->accessibleOrder().size()) : 0;
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    LetterGrid* g = grid();
    if (!g || index < 0 || size_t(index) >= g->accessibleOrder().size())
        return nullptr;
    const qint32 entry = g->accessibleOrder()[size_t(index)];
    if (entry < 0)
        return panelInterface(g, -1 - qint64(entry));
    LetterCell* c = g->cell(entry);
    return c ? cellInterface(g, *c) : nullptr;
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    LetterGrid* g = grid();
    if (!g || !child)
        return -1;
    if (const auto* cell = dynamic_cast<const CellAccessible*>(child); cell && cell->grid() == g)
        return g->accessibleIndexOfCell(cell->tag());
    if (const auto* panel = dynamic_cast<const PanelAccessible*>(child); panel && panel->grid() == g)
        return g->accessibleIndexOfPanel(panel->index());
    return -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    LetterGrid* g = grid();
    if (!g)
        return nullptr;
    const QPoint at = g->cellLayer()->mapFromGlobal(QPoint(x, y));
    // A later number lies above an earlier one, and every number above the
    // cells.
    const std::vector<NumberPanel>& panels = g->numberPanels();
    for (qint64 i = qint64(panels.size()) - 1; i >= 0; --i) {
        if (panels[size_t(i)].geometry.contains(at))
            return child(g->accessibleIndexOfPanel(i));
    }
    const LetterCell* c = g->cellAt(at);
    return c ? child(g->accessibleIndexOfCell(c->tag())) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    LetterGrid* g = grid();
    if (g && g->editor()->hasFocus() && g->currentCell())
        return cellInterface(g, *g->currentCell());
    return nullptr;
}

QString GridAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QStringLiteral("Сетка кроссворда");
    return QAccessibleWidget::text(t);
}

QAccessible::State GridAccessible::state() const
{
    // The focus is the cell's, not the grid's, though the grid hands it on.
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = false;
    s.focusable = false;
    return s;
}

void GridAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(layerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* GridAccessible::cellInterface(LetterGrid* grid, const LetterCell& cell)
{
    auto& ids = registry();
    const auto key = std::make_pair(static_cast<const LetterGrid*>(grid), cell.tag());
    const auto it = ids.find(key);
    if (it != ids.end())
        return QAccessible::accessibleInterface(it->second);
    QAccessibleInterface* made = new CellAccessible(grid, cell.tag());
    ids.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* GridAccessible::panelInterface(LetterGrid* grid, qint64 index)
{
    auto& ids = registry();
    const auto key = std::make_pair(static_cast<const LetterGrid*>(grid), panelKey(index));
    const auto it = ids.find(key);
    if (it != ids.end())
        return QAccessible::accessibleInterface(it->second);
    QAccessibleInterface* made = new PanelAccessible(grid, index);
    ids.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

void GridAccessible::cellDescriptionChanged(LetterGrid* grid, const LetterCell& cell)
{
    QAccessibleEvent changed(cellInterface(grid, cell), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void GridAccessible::cellChanged(LetterGrid* grid, const LetterCell& cell)
{
    QAccessibleValueChangeEvent changed(cellInterface(grid, cell), grid->letters()->letter(cell.tag()));
    QAccessible::updateAccessibility(&changed);
}

void GridAccessible::cellTextEdited(LetterGrid* grid, const LetterCell& cell, const QString& oldText)
{
    QAccessibleTextUpdateEvent edited(cellInterface(grid, cell), 0, oldText, grid->letters()->letter(cell.tag()));
    QAccessible::updateAccessibility(&edited);
}

void GridAccessible::cellFocused(LetterGrid* grid, const LetterCell& cell)
{
    QAccessibleEvent focus(cellInterface(grid, cell), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void GridAccessible::forgetCell(LetterGrid* grid, qint32 tag)
{
    auto& ids = registry();
    const auto it = ids.find(std::make_pair(static_cast<const LetterGrid*>(grid), tag));
    if (it == ids.end())
        return;
    QAccessible::deleteAccessibleInterface(it->second);
    ids.erase(it);
}

void GridAccessible::forgetCells(LetterGrid* grid)
{
    auto& ids = registry();
    for (auto it = ids.begin(); it != ids.end();) {
        if (it->first.first == grid) {
            QAccessible::deleteAccessibleInterface(it->second);
            it = ids.erase(it);
        } else {
            ++it;
        }
    }
}

// The grid's side: what a cell and a panel are called, and the order in
// which a screen reader meets them.

QString LetterGrid::accessibleCellName(const LetterCell& cell) const
{
    QString name = QStringLiteral("Клетка: столбец %1, ряд %2")
                       .arg(cell.pos_.x() / GridGeometry::CellSize + 1)
                       .arg(cell.pos_.y() / GridGeometry::CellSize + 1);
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
        if (!stands(c))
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
