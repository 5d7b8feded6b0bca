#pragma once

#include "skins/SkinPaint.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <array>

// One drawn shape of a skin: a rectangle or an ellipse inside the skin's box, filled or
// outlined, with a radius per corner (horizontal and vertical apart); or a triangle whose
// tip touches one edge of its area, its base lying along the opposite edge.
struct SkinLayer {
    enum class Shape { Rect, Ellipse, Tick, Arrow };
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
    enum class Edge { Top, Right, Bottom, Left };

    QString name;
    Shape shape = Shape::Rect;
    QMarginsF insets;
    SkinPaint fill;
    SkinPaint stroke;
    qreal strokeWidth = 1;
    std::array<QSizeF, 4> corners { QSizeF(0, 0), QSizeF(0, 0), QSizeF(0, 0), QSizeF(0, 0) };
    // Shown only by the states that list it, made the first time one does.
    bool stateOnly = false;
    // Cut to this height below its top inset (0: down to its bottom inset).
    qreal height = 0;
    // Square boxes of this height at the skin's left or right edge (check and radio marks).
    qreal boxSize = 0;
    bool boxAtRight = false;
    // The edge an arrow's tip touches.
    Edge pointsTo = Edge::Top;
};
