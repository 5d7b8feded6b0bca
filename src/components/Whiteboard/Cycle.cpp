/*
 * Shapes a dragged circle: its box is forced square and its size is cut to whole numbers for
 * sending.
 */
#include "components/Whiteboard/Cycle.h"

#include "classroom/WhiteboardProtocol.h"

#include <cmath>

QString Cycle::type() const
{
    return WhiteboardProtocol::Type::cycle;
}

QRectF Cycle::box(QPointF origin, QPointF point) const
{
    // The horizontal drag alone sets the size; the vertical one only picks the direction. From
    // (10, 10) to (40, 5) the width is 30 and the height -30, so the box extends upwards, as it
    // also does for equal y.
    const double d = point.x() - origin.x();
    const double height = point.y() > origin.y() ? std::abs(d) : -std::abs(d);
    return QRectF(origin, QSizeF(d, height));
}

QRectF Cycle::sentBox(const QRectF& box) const
{
    // Truncation goes towards zero, so -30.7 becomes -30 and the sign, which holds the direction,
    // survives for sizes of at least 1.
    return QRectF(box.topLeft(), QSizeF(std::trunc(box.width()), std::trunc(box.height())));
}
