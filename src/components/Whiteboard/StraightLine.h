#pragma once

#include "components/Whiteboard/PreviewTool.h"

// A straight line from the pointer-down point to the release point, previewed in its
// own style.
class StraightLine : public PreviewTool {
    Q_OBJECT
public:
    using PreviewTool::PreviewTool;
    void onDrawDown(const QString& clientId, QPointF point) override;
    void onDrawMove(const QString& clientId, QPointF point) override;
    void onDrawUp(const QString& clientId, QPointF point) override;

protected:
    virtual WhiteboardObject::Kind kind() const { return WhiteboardObject::Kind::StraightLine; }
    virtual QString type() const;

private:
    WhiteboardObject shaft(QPointF end) const;
};
