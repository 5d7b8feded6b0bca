#pragma once

#include "classroom/WhiteboardObject.h"

#include <QPainterPath>

class QGraphicsObject;

// Makes the canvas element of an object, the same way for what a tool finished here
// and for what the room sent: named by the object's name, geometry at the object's own
// coordinates. A picture comes back empty; its owner loads it.
namespace WhiteboardItems {

// A text object shows no more characters than this: laying out a longer one costs
// more than a page can show.
inline constexpr qsizetype maxShownText = 500;

QGraphicsObject* make(const WhiteboardObject& object);
QPainterPath arrowPath(const QLineF& shaft);
// The pen of a stroke record.
QPen pen(const WhiteboardObject::Stroke& stroke);

} // namespace WhiteboardItems
