#pragma once

#include "GridLetters.h"
#include "GridNavigation.h"
#include "Model.h"
#include "Skin.h"

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QRgb>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CellEditor;
class CellLayer;
class QKeyEvent;
class QStyleOptionFrame;
class LetterGrid;
struct LaidOutText;

// One letter cell: what the user sees as a single-character edit box. The
// grid paints it and lays its one real edit box over the cell that has the
// focus, so a cell costs a few dozen bytes instead of a widget. Its letter,
// and whether it stands at all, are the grid's GridLetters'.
class LetterCell
{
public:
    // The cell's number, which is its position in the window's cell list.
    qint32 tag() const { return tag_; }
    LetterGrid* grid() const { return grid_; }

    // Where the cell lies in the grid area (the grid's coordinates).
    QPoint gridPos() const { return pos_; }
    QRect rect() const;

    // The maker turns this on for the cells that survive the base.
    void setMouseDownHandler(bool on) { mouseDownHandler_ = on; }
    bool hasMouseDownHandler() const { return mouseDownHandler_; }

    void setFontColor(const QColor& color);
    QColor fontColor() const;
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    // The cell holds the keyboard focus: the edit box is on it and has it.
    bool hasFocus() const;

    // What a screen reader adds to the cell's name and letter (the verdict
    // of a check); empty for none.
    void setAccessibleDescription(const QString& description);
    QString accessibleDescription() const;

    // Gives the cell the focus as the program does: its content selected,
    // and its on-enter handler run before this returns, even while the
    // window is not the active one.
    void focusByProgram();

private:
    friend class LetterGrid;
    LetterCell(LetterGrid* grid, qint32 tag, QPoint pos);
    // What a cell that stops standing leaves behind: no look of its own.
    void forgetLook();

    LetterGrid* grid_;
    QPoint pos_;
    QRgb fontColor_ = 0;
    QRgb backgroundColor_ = 0;
    qint32 tag_;
    bool mouseDownHandler_ : 1 = false;
    bool ownFontColor_ : 1 = false; // otherwise the palette's text colour
    bool ownBackgroundColor_ : 1 = false; // otherwise the palette's base colour
};

// A word's number on its first cell, painted above every cell and every
// earlier number.
struct NumberPanel
{
    QRect geometry;
    QString caption;
};

// The grid area's content: the letter cells of one window and the numbers on
// them, painted and edited from its GridLetters as an item view paints and
// edits its model. A cell that does not stand is neither shown nor reached;
// its number stays, so the numbers of all other cells stay valid. Children
// added by a form (a picture) lie under the cells.
class LetterGrid : public SkinPanel
{
    Q_OBJECT
public:
    explicit LetterGrid(QWidget* parent = nullptr);
    ~LetterGrid() override;

    // The letters the grid shows and edits: its own until a form gives it
    // the window's, which it must do before the first cell is added.
    GridLetters* letters() const { return letters_; }
    void setLetters(GridLetters* letters);

    // Appends a 35 x 35 cell at `topLeft`, to the grid and to its letters,
    // and returns its number.
    qint32 addCell(QPoint topLeft, bool standing);
    qsizetype cellCount() const { return qsizetype(cells_.size()); }
    // The standing cell with this number, or null (one that does not stand,
    // or no such number).
    LetterCell* cell(qint64 tag) const;
    // Where a cell lies in the grid, whether it stands or not; empty for no
    // such number.
    QRect cellRect(qint64 tag) const;

    // The standing cell under a point of the grid, or null; a number panel
    // covers the cell below it.
    LetterCell* cellAt(QPoint pos) const;

    void addNumberPanel(QPoint topLeft, const QString& caption);
    const std::vector<NumberPanel>& numberPanels() const { return panels_; }

    // The standing cell an arrow leads to from `from`, or null (the rule is
    // GridNavigation::NearestCell's).
    LetterCell* cellInDirection(const LetterCell& from, GridNavigation::Direction direction) const;
    // Whether the arrow keys in a cell move the focus that way; otherwise
    // they are the edit box's own.
    void setArrowsMoveBetweenCells(bool on) { arrowsMoveBetweenCells_ = on; }
    // Whether Backspace in a cell is the form's (backspacePressed) rather
    // than the edit box's own.
    void setBackspaceSignalled(bool on) { backspaceSignalled_ = on; }

    // The one real edit box, over the cell that has or last had the focus.
    QLineEdit* editor() const;
    LetterCell* currentCell() const;
    // The widget that paints the cells and holds the edit box.
    QWidget* cellLayer() const;

    // What a screen reader says for a cell: its column and row, and the
    // numbers of the words that start there.
    QString accessibleCellName(const LetterCell& cell) const;
    // What a screen reader says for a number panel: «Слово 4».
    static QString accessiblePanelName(const NumberPanel& panel);

    // While a batch lasts, changed cells and new panels neither repaint nor
    // grow the grid one by one; the outermost batch does both once when it
    // ends. A batch on no grid does nothing.
    class Batch
    {
    public:
        explicit Batch(LetterGrid* grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LetterGrid* grid_;
    };

signals:
    // Each signal names its cell by number, never by pointer: a receiver
    // looks the cell up when the signal arrives, and finds none once the cell
    // or the whole grid has gone (a queued call, a window closed meanwhile).

    // The cell received the keyboard focus (its on-enter handler).
    void entered(XY cell);
    // A mouse button went down on a cell whose mouse handler is on; the
    // Menu key and Shift+F10 on such a cell are its right button.
    void mouseDown(XY cell, Qt::MouseButton button);
    // The user typed or pasted a letter into the cell; it holds it now.
    void letterTyped(XY cell);
    // The left button went down on the cell that already had the focus.
    void focusedCellClicked(XY cell);
    // Backspace in the cell, when the form takes it (setBackspaceSignalled).
    void backspacePressed(XY cell);
    // The user changed the letter of a cell by typing, pasting or deleting
    // in its edit box; `before` is the letter it held.
    void letterEdited(XY cell, const QString& before);
    // A button went down on a spot of the grid where no cell stands (the
    // grid's coordinates). A cell made there meanwhile takes the press.
    void emptySpotPressed(QPoint pos, Qt::MouseButton button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LetterCell;
    friend class CellLayer;
    friend class CellEditor;
    friend class GridAccessible;

    enum class Entry { Keyboard, Mouse, Program };

    // The cell store and its lattice (LetterGrid.cpp).
    bool stands(const LetterCell& cell) const { return letters_->stands(cell.tag_); }
    void include(const QRect& rect);
    void repaintCell(const LetterCell& cell);
    void cellChanged(const LetterCell& cell);
    void cellShown(LetterCell& cell);
    void cellGone(LetterCell& cell);
    // What the letters tell of a change (LetterGrid.cpp).
    void letterChanged(qint32 tag, const QString& before);
    void standingChanged(qint32 tag);
    void lettersCleared();
    LetterCell* nextVisible(qint64 from, int step) const;

    // The edit box over the current cell (CellEditor.cpp).
    // Puts the edit box on `cell`; while the box has the focus this is the
    // cell receiving it.
    void moveEditor(LetterCell* cell);
    void placeEditorSomewhere();
    // Gives `cell` the focus; `how` decides whether its letter is selected.
    void focusCell(LetterCell* cell, Entry how);
    void enter(LetterCell* cell, Entry how);
    void editorFocusedIn(Qt::FocusReason reason);
    void editorTextChanged(const QString& text);
    // A key pressed in the edit box that the grid acts on instead of it.
    bool cellKey(const QKeyEvent& event);
    void ensureEditorVisible();
    // Sets the edit box's margins for its cell and text.
    void placeEditorText();

    // The number panels (NumberPanels.cpp).
    // The width a word number takes in its panel's font.
    int numberWidth(const QString& caption) const;
    // Records that a number panel covers part of a cell.
    void coverCell(const LetterCell& cell, const QRect& panel);

    // The painted cells (CellPainter.cpp).
    // The frame of a cell as the edit box draws it, without the focus.
    QStyleOptionFrame cellFrameOption() const;
    // The edit box's contents for that frame, before its text margins.
    QRect plainContents(const QStyleOptionFrame& option) const;
    // Where the edit box draws a letter's line within these contents.
    static QPoint letterOrigin(const QRect& contents, const LaidOutText& text);
    // The text margins under which the edit box lays out `text` on `cell`:
    // the painted cells lay it out the same way.
    QMargins letterMargins(const QRect& plain, const LetterCell& cell, const QString& text) const;
    void paintCells(QPainter& painter, const QRect& area);
    const LaidOutText& laidOut(const QString& text) const;

    // What a screen reader meets, and in which order (GridAccessible.cpp).
    void childrenChanged();
    // The accessible children in reading order: the visible live cells in
    // number order, each number panel just before the cell it lies on. An
    // entry >= 0 is a cell's number, an entry < 0 the panel -1 - entry.
    const std::vector<qint32>& accessibleOrder() const;
    // A cell's or a panel's place among the accessible children, or -1.
    int accessibleIndexOfCell(qint64 tag) const;
    int accessibleIndexOfPanel(qint64 index) const;

    GridLetters* letters_ = nullptr;
    std::deque<LetterCell> cells_;
    std::vector<std::vector<qint32>> lattice_; // per column of 35 pixels, per row: the top cell there, or -1
    std::vector<NumberPanel> panels_;
    CellLayer* layer_ = nullptr;
    CellEditor* editor_ = nullptr;
    LetterCell* current_ = nullptr;
    QRect extent_;
    int batches_ = 0;
    bool entering_ = false;
    // The last left press that a cell handed on to the edit box; a press
    // that reaches the box itself soon after, at the same place, ends a
    // double click.
    quint64 handedPressTime_ = 0;
    QPointF handedPressAt_;
    bool handedPress_ = false;
    bool handingOn_ = false;
    bool editorGainingFocus_ = false;
    bool arrowsMoveBetweenCells_ = false;
    bool backspaceSignalled_ = false;
    bool pressFocusing_ = false; // the box took the focus from a press not yet delivered
    bool editing_ = false; // the edit box is handing the user's letter to the letters
    std::map<qint32, QString> descriptions_; // of the cells that have one
    // By cell number: what numbers cover of the cell, in its coordinates; a
    // null rectangle where none does. A load covers thousands of cells, one
    // after another, which a vector takes without a node each.
    std::vector<QRect> numberCover_;
    mutable std::map<QString, std::unique_ptr<LaidOutText>> laidOut_;
    mutable std::array<qreal, 11> digitAdvances_{}; // of the numbers' digits and comma, measured once
    mutable std::optional<QFont> digitAdvancesFor_;
    mutable std::vector<qint32> accessibleOrder_;
    mutable std::vector<int> cellAccessibleIndex_; // by cell number
    mutable std::vector<int> panelAccessibleIndex_; // by panel
    mutable bool accessibleOrderStale_ = true;
};

// The letter cells of a window in creation order, as its handlers reach them
// by number: a view of the cells its grid owns. It forgets the grid when told
// to or when the grid is destroyed.
class CompList
{
public:
    // The cell at a position; null for an entry whose cell does not stand.
    // A position outside the list is the list's index error.
    LetterCell* at(qint64 index) const;

    // The standing cell at a position, or null for anything else.
    LetterCell* cellOrNull(qint64 index) const;

    qsizetype count() const { return grid_ ? grid_->cellCount() : 0; }

    // Appends a cell to the grid this list shows and returns its number.
    qint32 append(LetterGrid* grid, QPoint topLeft, bool standing);

    void clear() { grid_ = nullptr; }

private:
    QPointer<LetterGrid> grid_;
};

// The routine behind both forms' CreateCell: creates one cell at (left, top)
// of the grid and appends it to `list`; its number is its position there. The
// maker's cells stand from the start, the player's once a word names them.
void createLetterCell(LetterGrid* grid, CompList& list, int left, int top, bool standing);
