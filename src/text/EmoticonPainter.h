#pragma once

#include <QImage>

// Draws the emoticon faces: one painter, and a table of looks (face colour, eyes,
// mouth, one extra) by emoticon name.
class EmoticonPainter {
public:
    // A square picture of the given side; an unknown name gives a plain face.
    static QImage paint(const char* name, int side);
};
