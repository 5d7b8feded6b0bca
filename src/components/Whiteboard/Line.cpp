/*
 * Collects pointer positions into a path and shows them as a growing stroke; the release sends the
 * path under the name taken at the press.
 */
#include "components/Whiteboard/Line.h"

#include "classroom/WhiteboardClock.h"
#include "classroom/WhiteboardMessages.h"
#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"
#include "components/Whiteboard/WhiteboardItems.h"
#include "components/Whiteboard/WhiteboardShape.h"

void Line::onDrawDown(const QString&, QPointF point)
{
    m_down = true;
    m_path = { point };
    m_name = WhiteboardClock::name();
    m_stroke.clear();
}

void Line::onDrawMove(const QString&, QPointF point)
{
    // The room's clients take no longer path; the stroke ends growing there.
    if (!m_down || m_path.size() >= WhiteboardObject::maxPoints)
        return;
    // A null m_stroke means the first move of a stroke, or an item deleted midway. The new item
    // starts at the last stored point, which for the first move is the press point.
    if (!m_stroke) {
        WhiteboardObject object;
        object.kind = WhiteboardObject::Kind::Line;
        object.name = m_name;
        object.stroke = { WhiteboardStyle::lineSize, WhiteboardStyle::lineColor, 1 };
        object.path = { m_path.last() };
        auto* stroke = static_cast<WhiteboardShape*>(WhiteboardItems::make(object));
        m_stroke = stroke;
        host().canvas().add(stroke);
    }
    QPainterPath path = m_stroke->path();
    path.lineTo(point);
    m_stroke->setPath(path);
    m_path.append(point);
}

void Line::onDrawUp(const QString&, QPointF)
{
    if (!m_down)
        return;
    m_down = false;
    // The path begins with the press point, so a press without a move sends a single point.
    host().addDrawObject(WhiteboardMessages::line(m_name, m_path));
    m_stroke.clear();
}
