#pragma once

#include "components/Whiteboard/ShapeTool.h"

// The filled circle: its diameter is the horizontal distance from the pointer-down
// point, and it grows towards the pointer on both axes.
class Cycle : public ShapeTool {
    Q_OBJECT
public:
    using ShapeTool::ShapeTool;

protected:
    WhiteboardObject::Kind kind() const override { return WhiteboardObject::Kind::Cycle; }
    QString type() const override;
    QRectF box(QPointF origin, QPointF point) const override;
    // The room's clients read whole numbers: the fractions are dropped.
    QRectF sentBox(const QRectF& box) const override;
};
