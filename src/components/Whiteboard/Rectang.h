/*
 * Fixes the kind and type string that ShapeTool uses for a rectangle, leaving its box rule
 * unchanged.
 */
#pragma once

#include "components/Whiteboard/ShapeTool.h"

// The filled rectangle.
class Rectang : public ShapeTool {
    Q_OBJECT
public:
    using ShapeTool::ShapeTool;

protected:
    WhiteboardObject::Kind kind() const override { return WhiteboardObject::Kind::Rectang; }
    QString type() const override;
};
