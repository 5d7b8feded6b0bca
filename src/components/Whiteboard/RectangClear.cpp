/*
 * Draws a nameless marquee from the press to the pointer; the release deletes the named objects
 * inside it and sends their names to the host in one call.
 */
#include "components/Whiteboard/RectangClear.h"

#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"

#include <QGraphicsObject>

WhiteboardObject RectangClear::marquee(QPointF point) const
{
    WhiteboardObject object;
    object.kind = WhiteboardObject::Kind::Rectang;
    object.box = QRectF(m_origin, QSizeF(point.x() - m_origin.x(), point.y() - m_origin.y()));
    object.stroke = previewStroke();
    object.fill = previewFill();
    return object;
}

void RectangClear::onDrawDown(const QString&, QPointF point)
{
    m_down = true;
    m_origin = point;
    showPreview(marquee(point));
}

void RectangClear::onDrawMove(const QString& clientId, QPointF point)
{
    if (m_down && clientId == self)
        showPreview(marquee(point));
}

void RectangClear::onDrawUp(const QString&, QPointF point)
{
    if (!m_down)
        return;
    m_down = false;
    dropPreview();
    WhiteboardCanvas& canvas = host().canvas();
    QStringList names;
    // objects() returns a list of its own, so removing from the canvas does not disturb the loop.
    for (QGraphicsObject* object : canvas.objects()) {
        if (object->objectName().isEmpty())
            continue;
        const QRectF bounds = WhiteboardCanvas::drawnBounds(object);
        // The comparison is strict: for a marquee from (10, 10) to (100, 100), an object whose
        // left edge is at 10 stays. A drag to the left or upwards matches nothing.
        if (bounds.left() > m_origin.x() && bounds.top() > m_origin.y()
            && bounds.right() < point.x() && bounds.bottom() < point.y()) {
            names.append(object->objectName());
            canvas.setSelected(object);
            canvas.remove(object);
        }
    }
    if (!names.isEmpty())
        host().removeDrawObject(names);
    m_origin = point;
}
