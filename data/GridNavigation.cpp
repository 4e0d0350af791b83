#include "GridNavigation.h"

#include <algorithm>
#include <iterator>

namespace GridNavigation {

NearestCell::NearestCell(QPoint from, Direction direction)
    : from_(from)
    , direction_(direction)
{ }

void NearestCell::consider(QPoint position, qint64 id)
{
    const qint64 dx = qint64(position.x()) - from_.x();
    const qint64 dy = qint64(position.y()) - from_.y();
    qint64 along = 0; // how far in the arrow's direction
    qint64 across = 0; // how far off its line, negative above or to the left
    switch (direction_) {
    case Direction::Right:
        along = dx;
        across = dy;
        break;
    case Direction::Left:
        along = -dx;
        across = dy;
        break;
    case Direction::Down:
        along = dy;
        across = dx;
        break;
    case Direction::Up:
        along = -dy;
        across = dx;
        break;
    }
    if (along <= 0)
        return;
    const bool offLine = across != 0;
    const qint64 rank[4] = {offLine ? 1 : 0, offLine ? along * along + across * across : along, qAbs(across), across};
    if (bestId_ < 0
        || std::lexicographical_compare(std::begin(rank), std::end(rank), std::begin(bestRank_), std::end(bestRank_))) {
        std::copy(std::begin(rank), std::end(rank), std::begin(bestRank_));
        bestId_ = id;
    }
}

} // namespace GridNavigation
