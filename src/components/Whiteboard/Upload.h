#pragma once

#include "components/Whiteboard/IDraw.h"

// The picture tool: takes its name, puts the gesture tool back at once and leaves the
// picking, the upload and the placing to the board.
class Upload : public IDraw {
    Q_OBJECT
public:
    using IDraw::IDraw;
    void init(WhiteboardHost& host) override;
    void onDrawDown(const QString&, QPointF) override { }
    void onDrawUp(const QString&, QPointF) override { }
};
