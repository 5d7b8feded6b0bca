#pragma once

#include "components/Whiteboard/ShapeTool.h"

// The filled ellipse inside the box.
class Eclipse : public ShapeTool {
    Q_OBJECT
public:
    using ShapeTool::ShapeTool;

protected:
    WhiteboardObject::Kind kind() const override { return WhiteboardObject::Kind::Ellipse; }
    QString type() const override;
};
