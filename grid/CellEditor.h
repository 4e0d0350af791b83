#pragma once

#include <QLineEdit>

class LetterGrid;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

// The one real edit box of a grid: whatever the user does in a cell happens
// here, over the cell.
class CellEditor : public QLineEdit
{
    Q_OBJECT
public:
    CellEditor(LetterGrid* grid, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // A letter typed or pasted in: the form hears of it once it is in the
    // cell, also when it is the letter the cell held (in either case).
    template <typename F> void typing(const QString& typed, F&& edit);

    // A cell holds one letter: what is typed or pasted takes the place of
    // the letter, wherever the caret stands. What is refused, or a key that
    // types nothing after all, leaves the caret and the selection as they were.
    template <typename F> void replacing(F&& edit);

    LetterGrid* grid_;
};
