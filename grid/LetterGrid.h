#pragma once

#include "Skin.h"

#include <QLineEdit>
#include <QVector>

#include <map>

class LetterCell;

// What the cells of one window report, gathered in one object so that a
// form connects once instead of once per cell.
class CellEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The cell received the keyboard focus (its on-enter handler).
    void entered(LetterCell* cell);
    // A mouse button went down on a cell whose mouse handler is on.
    void mouseDown(LetterCell* cell, Qt::MouseButton button);
};

// One letter cell: a single-character edit box that knows its number.
class LetterCell : public QLineEdit
{
    Q_OBJECT
public:
    LetterCell(QWidget* parent, CellEvents* events);

    // The cell's number, which is its position in the window's cell list.
    qint32 tag() const { return tag_; }
    void setTag(qint32 tag) { tag_ = tag; }

    // Where the cell lies in the grid area (its scroll box's coordinates).
    QPoint gridPos() const;

    // The maker turns this on for the cells that survive the base.
    void setMouseDownHandler(bool on) { mouseDownHandler_ = on; }
    bool hasMouseDownHandler() const { return mouseDownHandler_; }

    void setFontColor(const QColor& color);
    QColor fontColor() const;
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    // Gives the cell the focus as the program does: its content selected,
    // and its on-enter handler run before this returns, even while the
    // window is not the active one.
    void focusByProgram();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CellEvents* events_;
    qint32 tag_ = -1;
    bool mouseDownHandler_ = false;
    bool entering_ = false;
};

// The letter cells of a window in creation order. The list owns no cell.
// A destroyed cell keeps its entry (as an entry without a cell), so the
// numbers of all other cells stay valid.
class CompList
{
public:
    // Appends and returns the position, the new cell's number.
    qint32 append(LetterCell* cell);

    // The cell at a position; null for an entry whose cell was destroyed.
    // A position outside the list is the list's index error.
    LetterCell* at(qint64 index) const;

    // The live cell at a position, or null for anything else.
    LetterCell* cellOrNull(qint64 index) const;

    qsizetype count() const { return cells_.size(); }

    // Destroys the cell at a position; its entry stays.
    void destroyCell(qint64 index);

    void clear() { cells_.clear(); }

private:
    QVector<LetterCell*> cells_;
};

// The grid area's content: cells are placed in one container per column, so
// that no widget has more than a column of children (many siblings make
// every insertion walk all of them). Positions are the grid area's own.
class GridCanvas : public SkinPanel
{
    Q_OBJECT
public:
    explicit GridCanvas(QWidget* parent = nullptr);

    // The container of the column whose left edge is `left`.
    QWidget* column(int left);

    // Grows the canvas so that the scroll box reaches `rect`.
    void include(const QRect& rect);

    // While a batch lasts the canvas is hidden, so that inserting or showing
    // a cell does not walk the visible widgets around it (which makes a
    // build grow faster than the number of cells); it is shown again, with
    // everything made meanwhile, when the outermost batch ends. Nothing is
    // painted in between, since a batch lasts one handler.
    class Batch
    {
    public:
        explicit Batch(GridCanvas* canvas);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        GridCanvas* canvas_;
    };

private:
    std::map<int, QWidget*> columns_;
    int batches_ = 0;
    bool hiddenByBatch_ = false;
};

// The routine behind both forms' CreateCell: creates one cell at (left, top)
// of the canvas, appends it to `list`, stores its position as its tag. The
// maker's cells are visible, the player's hidden.
void createLetterCell(GridCanvas* canvas, CompList& list, int left, int top, CellEvents* events, bool visible);
