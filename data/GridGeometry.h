#pragma once

#include <QtGlobal>

// Cells are laid out column by column: the cell in column c, row r has the
// number c * CountY + r and its top-left corner at (35 c, 35 r).
namespace GridGeometry {

inline constexpr int CellSize = 35;

// Cells a grid of these counts has: none when either count is below 1.
inline qint64 cellCount(qint32 countX, qint32 countY)
{
    return countX > 0 && countY > 0 ? qint64(countX) * countY : 0;
}

} // namespace GridGeometry
