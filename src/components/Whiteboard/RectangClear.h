#pragma once

#include "components/Whiteboard/PreviewTool.h"

// The marquee eraser: erases every named object that lies wholly inside the marquee
// from the pointer-down point (its top-left corner) to the release point.
class RectangClear : public PreviewTool {
    Q_OBJECT
public:
    using PreviewTool::PreviewTool;
    void onDrawDown(const QString& clientId, QPointF point) override;
    void onDrawMove(const QString& clientId, QPointF point) override;
    void onDrawUp(const QString& clientId, QPointF point) override;

private:
    WhiteboardObject marquee(QPointF point) const;
};
