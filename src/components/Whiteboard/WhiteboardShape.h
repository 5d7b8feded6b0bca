#pragma once

#include <QBrush>
#include <QGraphicsObject>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <optional>

// A drawn line or shape of the canvas: its geometry in its own coordinates, so that a
// drag moves it by its position alone, as every client moves it.
//
// Whatever geometry a peer sent, a paint strokes only what lies within the window the
// painter shows, with points closer together than a device pixel dropped, so that its
// cost follows what is on screen rather than the coordinates or the point count.
class WhiteboardShape : public QGraphicsObject {
    Q_OBJECT
public:
    explicit WhiteboardShape(QGraphicsItem* parent = nullptr);

    void setPath(const QPainterPath& path);
    const QPainterPath& path() const { return m_path; }
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);

    // Whether `point` (in its own coordinates) lies on the stroke, within `tolerance`
    // of it, or inside its fill.
    bool hits(QPointF point, double tolerance) const;

    QRectF boundingRect() const override;
    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const QList<QPolygonF>& polygons() const;

    QPainterPath m_path;
    QPen m_pen { Qt::NoPen };
    QBrush m_brush { Qt::NoBrush };
    // The path flattened, made when first needed after a change.
    mutable std::optional<QList<QPolygonF>> m_polygons;
};
