#pragma once

#include "components/Whiteboard/IDraw.h"

// Erases the selected object at pointer-up.
class Erase : public IDraw {
    Q_OBJECT
public:
    using IDraw::IDraw;
    // A finger's width around the stroke.
    static constexpr double reach = 6;
    double hitTolerance() const override { return reach; }
    void onDrawDown(const QString&, QPointF) override { }
    void onDrawUp(const QString& clientId, QPointF point) override;
};
