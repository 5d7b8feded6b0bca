#pragma once

#include <QRect>

// Where the video tab's tiles stand: square cells as wide as the view allows for the
// column count, in row order. The view's height plays no part.
class TileRules {
public:
    TileRules() = delete;

    // The cell side: the width cut to a whole number, divided by the columns, rounded to
    // the nearest whole number with halves up.
    static int tileSide(double width, int columns);
    // The cell at this position of a grid with this many columns.
    static QRect cellRect(int index, int columns, int side);
    // How many entries of a list of this length get a tile in a grid of this many cells.
    static int filledCells(int cells, int entries);
};
