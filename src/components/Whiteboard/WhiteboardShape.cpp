#include "components/Whiteboard/WhiteboardShape.h"

#include "components/Whiteboard/WhiteboardClip.h"

#include <QPainter>

#include <cmath>

namespace {
// Device pixels.
constexpr double maxSmoothArea = 400000;
} // namespace

WhiteboardShape::WhiteboardShape(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

void WhiteboardShape::setPath(const QPainterPath& path)
{
    prepareGeometryChange();
    m_path = path;
    m_polygons.reset();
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

const QList<QPolygonF>& WhiteboardShape::polygons() const
{
    if (!m_polygons)
        m_polygons = m_path.toSubpathPolygons();
    return *m_polygons;
}

QRectF WhiteboardShape::boundingRect() const
{
    // Half the stroke lies outside the path, and one more unit leaves room for antialiased edges:
    // a pen 4 wide gives 3.
    const double margin = m_pen.style() == Qt::NoPen ? 0 : m_pen.widthF() / 2 + 1;
    return m_path.boundingRect().adjusted(-margin, -margin, margin, margin);
}

bool WhiteboardShape::hits(QPointF point, double tolerance) const
{
    const bool filled = m_brush.style() != Qt::NoBrush;
    const double reach = (m_pen.style() == Qt::NoPen ? 0 : m_pen.widthF() / 2) + tolerance;
    for (const QPolygonF& polygon : polygons()) {
        if (filled && polygon.isClosed() && polygon.containsPoint(point, Qt::OddEvenFill))
            return true;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            if (WhiteboardClip::distanceToSegment(point, polygon[i - 1], polygon[i]) <= reach)
                return true;
        }
    }
    return false;
}

bool WhiteboardShape::contains(const QPointF& point) const
{
    return hits(point, 0);
}

void WhiteboardShape::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QTransform toDevice = painter->transform();
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    if (!std::isfinite(scale) || scale <= 0)
        return;
    // The device in the shape's own units, widened by the pen so that no visible edge of
    // a stroke is cut.
    const double margin = (m_pen.style() == Qt::NoPen ? 0 : m_pen.widthF()) + 2 / scale;
    const QRectF window = toDevice.inverted()
                              .mapRect(QRectF(painter->viewport()))
                              .adjusted(-margin, -margin, margin, margin);
    if (!window.intersects(boundingRect()))
        return;
    const double minStep = 1 / scale;
    const bool filled = m_brush.style() != Qt::NoBrush;
    QList<QPolygonF> runs;
    double strokedArea = 0;
    for (const QPolygonF& polygon : polygons()) {
        if (filled && polygon.isClosed()) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_brush);
            painter->drawPolygon(WhiteboardClip::clipPolygon(polygon, window));
        }
        if (m_pen.style() == Qt::NoPen)
            continue;
        for (const QPolygonF& run : WhiteboardClip::visibleRuns(polygon, window, minStep)) {
            for (qsizetype i = 1; i < run.size(); ++i)
                strokedArea += QLineF(run[i - 1], run[i]).length();
            runs.append(run);
        }
    }
    if (runs.isEmpty())
        return;
    // Smoothing costs the most per stroked pixel; a scribble that covers more of the
    // screen than this is stroked without it, where its edges hardly show.
    strokedArea *= scale * std::max(1.0, m_pen.widthF() * scale);
    painter->setRenderHint(QPainter::Antialiasing, strokedArea <= maxSmoothArea);
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    for (const QPolygonF& run : std::as_const(runs))
        painter->drawPolyline(run);
}
