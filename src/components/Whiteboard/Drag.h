#pragma once

#include "components/Whiteboard/IDraw.h"

// Moves the selected object with the pointer and tells the room where it ended.
class Drag : public IDraw {
    Q_OBJECT
public:
    using IDraw::IDraw;
    // A finger's width around the stroke.
    static constexpr double reach = 6;
    double hitTolerance() const override { return reach; }
    void onDrawDown(const QString& clientId, QPointF point) override;
    void onDrawMove(const QString& clientId, QPointF point) override;
    void onDrawUp(const QString& clientId, QPointF point) override;

private:
    QPointF m_offset;
    bool m_following = false;
};
