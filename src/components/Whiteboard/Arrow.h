#pragma once

#include "components/Whiteboard/StraightLine.h"

// A straight line with an arrow head at its end.
class Arrow : public StraightLine {
    Q_OBJECT
public:
    using StraightLine::StraightLine;

protected:
    WhiteboardObject::Kind kind() const override { return WhiteboardObject::Kind::Arrow; }
    QString type() const override;
};
