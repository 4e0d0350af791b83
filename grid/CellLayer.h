#pragma once

#include <QWidget>

class LetterGrid;
class QMouseEvent;
class QPaintEvent;

// Paints the cells and the numbers above everything else the grid holds, and
// hands the mouse and the Tab key on to the cells.
class CellLayer : public QWidget
{
    Q_OBJECT
public:
    explicit CellLayer(LetterGrid* grid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The edit box is now over the cell: it takes the press as its own, so
    // the caret goes where the click was.
    void forward(QMouseEvent* event);

    LetterGrid* grid_;
    bool pressed_ = false;
};
