#pragma once

#include "components/Whiteboard/IDraw.h"

// The pan-and-zoom tool: the pointer does nothing here, the board pans and zooms.
class Gesture : public IDraw {
    Q_OBJECT
public:
    using IDraw::IDraw;
    void init(WhiteboardHost& host) override;
    void onDrawDown(const QString&, QPointF) override { }
    void onDrawUp(const QString&, QPointF) override { }
};
