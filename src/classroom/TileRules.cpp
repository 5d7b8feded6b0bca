/*
 * Computes square grid cells from a width, a column count and a position.
 */
#include "classroom/TileRules.h"

#include <algorithm>
#include <cmath>

int TileRules::tileSide(double width, int columns)
{
    if (!std::isfinite(width) || width <= 0 || columns <= 0)
        return 0;
    const double whole = std::trunc(std::min(width, 1e9));
    return int(std::floor(whole / columns + 0.5));
}

QRect TileRules::cellRect(int index, int columns, int side)
{
    const int perRow = std::max(1, columns);
    // Index 5 with 3 columns and side 100 stands at x 200, y 100.
    return { index % perRow * side, index / perRow * side, side, side };
}

int TileRules::filledCells(int cells, int entries)
{
    return std::clamp(entries, 0, std::max(0, cells));
}
