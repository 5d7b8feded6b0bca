/*
 * Turns a press, moves and a release into a filled shape whose kind, type and box rule come from
 * virtual methods. shape() builds the object from m_origin and the pointer; press and move restyle
 * it as a preview, while the release adds it in its own style and sends it.
 */
#include "components/Whiteboard/ShapeTool.h"

#include "classroom/WhiteboardClock.h"
#include "classroom/WhiteboardMessages.h"
#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardHost.h"

QRectF ShapeTool::box(QPointF origin, QPointF point) const
{
    // Width and height are signed: from (50, 50) to (20, 80) they are -30 and 30.
    return QRectF(origin, QSizeF(point.x() - origin.x(), point.y() - origin.y()));
}

WhiteboardObject ShapeTool::shape(QPointF point) const
{
    WhiteboardObject object;
    object.kind = kind();
    object.name = m_name;
    object.box = box(m_origin, point);
    object.stroke = { WhiteboardStyle::lineSize, WhiteboardStyle::lineColor, 1 };
    object.fill
        = WhiteboardObject::Fill { WhiteboardStyle::lineColorFill, WhiteboardStyle::fillAlpha };
    return object;
}

void ShapeTool::onDrawDown(const QString&, QPointF point)
{
    m_down = true;
    m_origin = point;
    WhiteboardObject preview = shape(point);
    preview.stroke = previewStroke();
    preview.fill = previewFill();
    showPreview(preview);
    // One name is taken at each press, and the canvas object and the message share it.
    m_name = WhiteboardClock::name();
}

void ShapeTool::onDrawMove(const QString& clientId, QPointF point)
{
    if (!m_down || clientId != self)
        return;
    WhiteboardObject preview = shape(point);
    preview.stroke = previewStroke();
    preview.fill = previewFill();
    showPreview(preview);
}

void ShapeTool::onDrawUp(const QString&, QPointF point)
{
    // A release whose press never reached this tool finishes nothing.
    if (!m_down)
        return;
    m_down = false;
    const WhiteboardObject finished = shape(point);
    addFinished(finished);
    // sentBox() alters the message alone; the object already on the canvas keeps the box as
    // computed.
    host().addDrawObject(WhiteboardMessages::shape(type(), m_name, sentBox(finished.box)));
    m_origin = point;
    dropPreview();
}
