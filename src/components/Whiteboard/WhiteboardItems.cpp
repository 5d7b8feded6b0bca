#include "components/Whiteboard/WhiteboardItems.h"

#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "components/Whiteboard/WhiteboardShape.h"

#include <QFont>
#include <QGraphicsTextItem>
#include <QPen>

#include <cmath>

namespace WhiteboardItems {

namespace {

// QColor::fromRgb ignores the top byte of the integer, so opacity comes from alpha alone.
QColor colorOf(int rgb, double alpha)
{
    QColor color = QColor::fromRgb(QRgb(rgb));
    color.setAlphaF(alpha);
    return color;
}

QPainterPath pathOf(const WhiteboardObject& object)
{
    using Kind = WhiteboardObject::Kind;
    QPainterPath path;
    switch (object.kind) {
    case Kind::Line:
        if (!object.path.isEmpty()) {
            path.moveTo(object.path.first());
            // The loop starts at the first point again, so a one-point stroke still gets a line
            // element instead of a bare move.
            for (const QPointF& point : object.path)
                path.lineTo(point);
        }
        break;
    case Kind::StraightLine:
        path.moveTo(object.shaft.p1());
        path.lineTo(object.shaft.p2());
        break;
    case Kind::Arrow:
        path = arrowPath(object.shaft);
        break;
    case Kind::Rectang:
        path.addRect(object.box);
        break;
    case Kind::Ellipse:
    case Kind::Cycle:
        path.addEllipse(object.box);
        break;
    case Kind::Text:
    case Kind::Image:
        break;
    }
    return path;
}

} // namespace

QPen pen(const WhiteboardObject::Stroke& stroke)
{
    QPen result(colorOf(stroke.color, stroke.alpha));
    result.setWidthF(stroke.thickness);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

// The barbs sit arrowLength back along the shaft and arrowWidth to either side. For a shaft from
// (0,0) to (100,0) theta is 0, which puts them at (100 - length, width) and (100 - length,
// -width). A zero-length shaft also gives theta 0, so its head points right.
QPainterPath arrowPath(const QLineF& shaft)
{
    const double theta = std::atan2(shaft.dy(), shaft.dx());
    const double length = WhiteboardStyle::arrowLength;
    const double width = WhiteboardStyle::arrowWidth;
    const QPointF end = shaft.p2();
    QPainterPath path;
    path.moveTo(shaft.p1());
    path.lineTo(end);
    path.moveTo(end.x() - length * std::cos(theta) - width * std::sin(theta),
        end.y() - length * std::sin(theta) + width * std::cos(theta));
    path.lineTo(end);
    path.lineTo(end.x() - length * std::cos(theta) + width * std::sin(theta),
        end.y() - length * std::sin(theta) - width * std::cos(theta));
    return path;
}

QGraphicsObject* make(const WhiteboardObject& object)
{
    QGraphicsObject* item = nullptr;
    if (object.kind == WhiteboardObject::Kind::Text) {
        auto* label = new QGraphicsTextItem(object.text.left(maxShownText));
        QFont font;
        font.setPixelSize(WhiteboardStyle::fontSize);
        label->setFont(font);
        label->setDefaultTextColor(colorOf(object.textColor, 1));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setPos(object.position);
        item = label;
    } else if (object.kind == WhiteboardObject::Kind::Image) {
        item = new WhiteboardPicture;
    } else {
        auto* shape = new WhiteboardShape;
        shape->setPath(pathOf(object));
        shape->setPen(pen(object.stroke));
        if (object.fill)
            shape->setBrush(colorOf(object.fill->color, object.fill->alpha));
        item = shape;
    }
    item->setObjectName(object.name);
    return item;
}

} // namespace WhiteboardItems
