/*
 * Draws one path with one pen and one brush, and warns the scene before a change that may alter
 * its bounds.
 */
#include "components/Whiteboard/WhiteboardShape.h"

#include <QPainter>

WhiteboardShape::WhiteboardShape(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

void WhiteboardShape::setPath(const QPainterPath& path)
{
    prepareGeometryChange();
    m_path = path;
}

void WhiteboardShape::setPen(const QPen& pen)
{
    prepareGeometryChange();
    m_pen = pen;
}

void WhiteboardShape::setBrush(const QBrush& brush)
{
    // The fill does not affect the bounds, so a repaint is enough.
    m_brush = brush;
    update();
}

QRectF WhiteboardShape::boundingRect() const
{
    // Half the stroke lies outside the path, and one more unit leaves room for antialiased edges:
    // a pen 4 wide gives 3.
    const double margin = m_pen.style() == Qt::NoPen ? 0 : m_pen.widthF() / 2 + 1;
    return m_path.boundingRect().adjusted(-margin, -margin, margin, margin);
}

void WhiteboardShape::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_pen);
    painter->setBrush(m_brush);
    painter->drawPath(m_path);
}
