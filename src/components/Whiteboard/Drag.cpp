/*
 * Moves the canvas's selected object by holding the offset between its position and the pointer,
 * then tells the host at release.
 */
#include "components/Whiteboard/Drag.h"

#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"

#include <QGraphicsObject>

void Drag::onDrawDown(const QString&, QPointF point)
{
    QGraphicsObject* selected = host().canvas().selected();
    if (!selected)
        return;
    // An object at (100, 50) grabbed at (110, 55) gives (-10, -5), so it does not jump to the
    // pointer.
    m_offset = selected->pos() - point;
    m_following = true;
}

void Drag::onDrawMove(const QString&, QPointF point)
{
    QGraphicsObject* selected = host().canvas().selected();
    if (m_following && selected)
        selected->setPos(point + m_offset);
}

void Drag::onDrawUp(const QString& clientId, QPointF point)
{
    if (!host().canvas().selected())
        return;
    onDrawMove(clientId, point);
    m_following = false;
    host().dragDrawObject();
}
