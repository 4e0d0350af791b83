#pragma once

#include <QPoint>
#include <QtGlobal>

// Where an arrow key leads on a grid whose cells are scattered: the player
// shows only the cells of words, so the cell next door is often missing.
namespace GridNavigation {

enum class Direction { Left, Right, Up, Down };

// Picks, among the cells it is shown, the one an arrow leads to from the cell
// at `from` (positions are columns and rows). Only a cell beyond `from` in
// the arrow's direction counts: a larger column for Right, a smaller row for
// Up, and so on. The nearest such cell on the same line (the row for Left and
// Right, the column for Up and Down) wins, so that an arrow walks along a
// word and jumps gaps in it. With none on that line, the nearest one by
// straight-line distance wins; of two equally near, the one closer to the
// line, and then the upper one (Left, Right) or the left one (Up, Down).
class NearestCell
{
public:
    NearestCell(QPoint from, Direction direction);

    void consider(QPoint position, qint64 id);

    // The id of the cell the arrow leads to, or -1 when none lies that way.
    qint64 best() const { return bestId_; }

private:
    QPoint from_;
    Direction direction_;
    qint64 bestId_ = -1;
    // The rank of the best cell so far: off the line, distance, then the
    // distance from the line, then the side of it; smaller is better.
    qint64 bestRank_[4] = {};
};

} // namespace GridNavigation
