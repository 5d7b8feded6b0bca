#include "components/Whiteboard/WhiteboardCanvas.h"

#include "components/Whiteboard/WhiteboardPicture.h"
#include "components/Whiteboard/WhiteboardShape.h"

#include <QGestureEvent>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include <cmath>

// m_group has to be declared before m_page and m_layer, since both take it as their parent.
// Siblings stack in order of creation, which puts the drawings over the page.
WhiteboardCanvas::WhiteboardCanvas(QWidget* parent)
    : QGraphicsView(parent)
    , m_group(new QGraphicsRectItem(0, 0, canvasWidth, canvasHeight))
    , m_page(new WhiteboardPicture(m_group))
    , m_layer(new QGraphicsRectItem(0, 0, canvasWidth, canvasHeight, m_group))
{
    m_group->setPen(Qt::NoPen);
    m_layer->setPen(Qt::NoPen);
    m_scene.addItem(m_group);
    // A scene far larger than any page, fixed, so panning never re-centres the view.
    m_scene.setSceneRect(-100000, -100000, 200000, 200000);
    setScene(&m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    centerOn(0, 0);
    viewport()->grabGesture(Qt::PinchGesture);
    setObjectName(QStringLiteral("pdfgroup"));

    m_zoom.setDuration(zoomMs);
    connect(&m_zoom, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setGroupScale(value.toDouble()); });
    connect(&m_zoom, &QVariantAnimation::finished, this, [this] { moveGroup(QPointF(0, 0)); });
}

void WhiteboardCanvas::add(QGraphicsObject* object)
{
    const QList<QGraphicsItem*> children = m_layer->childItems();
    // childItems() lists the lowest item first, here the oldest. With 5000 children, i = 0 passes
    // the test and one is deleted, leaving room for the new object; with 4999 none is.
    for (qsizetype i = 0; i + maxObjects <= children.size(); ++i)
        delete children.at(i);
    object->setParentItem(m_layer);
}

QList<QGraphicsObject*> WhiteboardCanvas::objects() const
{
    QList<QGraphicsObject*> result;
    const QList<QGraphicsItem*> children = m_layer->childItems();
    // Read backwards because childItems() runs from bottom to top.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QGraphicsObject* object = (*it)->toGraphicsObject())
            result.append(object);
    }
    return result;
}

QList<QGraphicsObject*> WhiteboardCanvas::objectsNamed(const QString& name) const
{
    QList<QGraphicsObject*> result;
    for (QGraphicsObject* object : objects()) {
        // An empty name matches nothing, which keeps nameless previews out of the result.
        if (!name.isEmpty() && object->objectName() == name)
            result.append(object);
    }
    return result;
}

bool WhiteboardCanvas::contains(const QGraphicsObject* object) const
{
    return object && object->parentItem() == m_layer;
}

void WhiteboardCanvas::remove(QGraphicsObject* object)
{
    // Null and objects with another parent are ignored. A non-null pointer must still be alive,
    // since contains() reads its parent.
    if (contains(object))
        delete object;
}

void WhiteboardCanvas::clear()
{
    for (QGraphicsItem* child : m_layer->childItems())
        delete child;
}

QRectF WhiteboardCanvas::drawnBounds(const QGraphicsObject* object)
{
    if (const auto* shape = qobject_cast<const WhiteboardShape*>(object))
        return shape->path().boundingRect().translated(shape->pos());
    return object->mapRectToParent(object->boundingRect());
}

void WhiteboardCanvas::pressAt(QPointF point)
{
    for (QGraphicsObject* object : objects()) {
        if (object->objectName().isEmpty())
            continue;
        const QPointF local = object->mapFromParent(point);
        const auto* shape = qobject_cast<const WhiteboardShape*>(object);
        if (shape ? shape->hits(local, m_hitTolerance) : object->contains(local)) {
            m_selected = object;
            break;
        }
    }
    if (point.x() > canvasWidth - edgeBand || point.y() > canvasHeight - edgeBand)
        return;
    emit pointerDown(point);
}

void WhiteboardCanvas::moveAt(QPointF point)
{
    emit pointerMove(point);
}

void WhiteboardCanvas::releaseAt(QPointF point)
{
    emit pointerUp(point);
}

QPointF WhiteboardCanvas::toCanvas(QPoint viewPoint) const
{
    // Mapping into the layer undoes the group's zoom and pan and the layer's own offset, so tools
    // get the same coordinates at any zoom.
    return m_layer->mapFromScene(mapToScene(viewPoint));
}

void WhiteboardCanvas::mousePressEvent(QMouseEvent* event)
{
    // A pan needs gesture mode on at the press as well as during the move.
    m_panning = m_gesture;
    m_lastPan = event->position().toPoint();
    pressAt(toCanvas(event->position().toPoint()));
}

void WhiteboardCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_panning && m_gesture && (event->buttons() & Qt::LeftButton)) {
        const QPoint now = event->position().toPoint();
        pan(QPointF(now - m_lastPan));
        // pan() takes the step since the last move, not the distance from the press.
        m_lastPan = now;
    }
    moveAt(toCanvas(event->position().toPoint()));
}

void WhiteboardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    m_panning = false;
    releaseAt(toCanvas(event->position().toPoint()));
}

void WhiteboardCanvas::wheelEvent(QWheelEvent* event)
{
    if (m_gesture && (event->modifiers() & Qt::ControlModifier)) {
        // A wheel delta of 120 scales by about 1.197 and one of -120 by the inverse, about 0.835,
        // so a step in and a step out cancel.
        zoomAbout(std::pow(1.0015, event->angleDelta().y()), event->position());
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

bool WhiteboardCanvas::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // scaleFactor() is the change since the previous pinch event, which suits the relative
            // factor of zoomAbout(). The centre is in screen coordinates and has to be mapped to
            // the view. Outside gesture mode the pinch is still consumed.
            if (m_gesture)
                zoomAbout(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint().toPoint()));
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}

QPointF WhiteboardCanvas::groupPosition() const
{
    return m_group->pos();
}

double WhiteboardCanvas::groupScale() const
{
    return m_group->scale();
}

void WhiteboardCanvas::moveGroup(QPointF position)
{
    m_group->setPos(position);
}

void WhiteboardCanvas::setGroupScale(double scale)
{
    if (std::isfinite(scale) && scale > 0) {
        m_group->setScale(scale);
        m_pictures.setScale(scale * devicePixelRatioF());
    }
}

void WhiteboardCanvas::pan(QPointF offset)
{
    QPointF next(std::trunc(m_group->x() + offset.x()), std::trunc(m_group->y() + offset.y()));
    const double w = m_groupSize.width();
    const double h = m_groupSize.height();
    // A target past a limit is pulled back by 10, not clamped. At width 892 the left limit is
    // about -297: a target of -305 becomes -295, while -400 becomes -390 and stays beyond it.
    if (next.x() < -w / 3)
        next.rx() += 10;
    if (next.y() < -100)
        next.ry() += 10;
    if (next.x() > 3 * w / 4)
        next.rx() -= 10;
    if (next.y() > h / 4)
        next.ry() -= 10;
    moveGroup(next);
}

void WhiteboardCanvas::zoomAbout(double factor, QPointF viewPoint)
{
    if (!std::isfinite(factor) || factor <= 0)
        return;
    const QPointF about = mapToScene(viewPoint.toPoint());
    const double scale = m_group->scale() * factor;
    if (!std::isfinite(scale) || scale <= 0)
        return;
    // The point under the fingers stays where it is.
    const QPointF position = about + (m_group->pos() - about) * factor;
    setGroupScale(scale);
    m_group->setPos(position);
}

void WhiteboardCanvas::zoomTo(double scale)
{
    // A zoom still running is stopped, and the new one starts from the scale it had reached.
    // Stopping early does not emit finished, so the group is not moved to (0, 0) until a zoom runs
    // to its end.
    m_zoom.stop();
    m_zoom.setStartValue(m_group->scale());
    m_zoom.setEndValue(scale);
    m_zoom.start();
}

void WhiteboardCanvas::placeContent(double viewWidth)
{
    if (!std::isfinite(viewWidth))
        return;
    // A view 1092 wide gives 100; one 792 wide gives -50, so the overhang is shared by both sides.
    // Page and layer take the same x, which keeps the drawings aligned with the picture.
    const double x = (viewWidth - canvasWidth) / 2;
    m_page->setX(x);
    m_layer->setX(x);
}

QPointF WhiteboardCanvas::canvasPosition() const
{
    return m_layer->pos();
}
