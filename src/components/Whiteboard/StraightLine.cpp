/*
 * Stretches a line from the press point to the pointer, replacing the preview as it moves. At
 * release the same two points make both the finished object and the message.
 */
#include "components/Whiteboard/StraightLine.h"

#include "classroom/WhiteboardClock.h"
#include "classroom/WhiteboardMessages.h"
#include "classroom/WhiteboardProtocol.h"
#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardHost.h"

QString StraightLine::type() const
{
    return WhiteboardProtocol::Type::straightLine;
}

WhiteboardObject StraightLine::shaft(QPointF end) const
{
    WhiteboardObject object;
    // kind() is virtual, as type() is, so a subclass can reuse this pointer handling for another
    // object with a shaft.
    object.kind = kind();
    object.name = m_name;
    object.shaft = QLineF(m_origin, end);
    object.stroke
        = { WhiteboardStyle::lineSize, WhiteboardStyle::lineColor, WhiteboardStyle::fillAlpha };
    return object;
}

void StraightLine::onDrawDown(const QString&, QPointF point)
{
    m_down = true;
    m_origin = point;
    // A press at (10, 10) previews a line to (11, 11), so the first preview has some length.
    showPreview(shaft(point + QPointF(1, 1)));
    m_name = WhiteboardClock::name();
}

void StraightLine::onDrawMove(const QString& clientId, QPointF point)
{
    if (m_down && clientId == self)
        showPreview(shaft(point));
}

void StraightLine::onDrawUp(const QString&, QPointF point)
{
    if (!m_down)
        return;
    m_down = false;
    addFinished(shaft(point));
    host().addDrawObject(WhiteboardMessages::shaft(type(), m_name, m_origin, point));
    m_origin = point;
    dropPreview();
}
