#pragma once

#include <QBrush>
#include <QGraphicsObject>
#include <QPainterPath>
#include <QPen>

// A drawn line or shape of the canvas: its geometry in its own coordinates, so that a
// drag moves it by its position alone, as every client moves it.
class WhiteboardShape : public QGraphicsObject {
    Q_OBJECT
public:
    explicit WhiteboardShape(QGraphicsItem* parent = nullptr);

    void setPath(const QPainterPath& path);
    const QPainterPath& path() const { return m_path; }
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPainterPath m_path;
    QPen m_pen { Qt::NoPen };
    QBrush m_brush { Qt::NoBrush };
};
