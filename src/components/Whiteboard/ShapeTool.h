#pragma once

#include "components/Whiteboard/PreviewTool.h"

// The filled shapes: a box from the pointer-down point to the pointer, previewed while
// the pointer moves and sent when it is released.
class ShapeTool : public PreviewTool {
    Q_OBJECT
public:
    using PreviewTool::PreviewTool;
    void onDrawDown(const QString& clientId, QPointF point) override;
    void onDrawMove(const QString& clientId, QPointF point) override;
    void onDrawUp(const QString& clientId, QPointF point) override;

protected:
    virtual WhiteboardObject::Kind kind() const = 0;
    virtual QString type() const = 0;
    virtual QRectF box(QPointF origin, QPointF point) const;
    // The box as the message carries it.
    virtual QRectF sentBox(const QRectF& box) const { return box; }

private:
    WhiteboardObject shape(QPointF point) const;
};
