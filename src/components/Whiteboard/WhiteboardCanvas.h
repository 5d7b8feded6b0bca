#pragma once

#include "components/Whiteboard/WhiteboardPictureStore.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>

class QGraphicsRectItem;
class WhiteboardPicture;

// The page group of the whiteboard: the page picture with the drawing canvas over it,
// zoomed and panned as one. The canvas's children are the drawn objects, each named by
// its object's name (QObject::objectName), found, moved and removed by name.
//
// Pointer presses, moves and releases on the canvas are reported in canvas units, before
// the zoom. A press first selects the topmost named object under it (on a line or
// shape's stroke or fill, within the hit tolerance, not merely within its bounds); a
// press in the band along the right and bottom edges is not reported.
class WhiteboardCanvas : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double canvasWidth = 892;
    static constexpr double canvasHeight = 631;
    static constexpr double edgeBand = 20;
    static constexpr qsizetype maxObjects = 5000;
    static constexpr int zoomMs = 500;

    explicit WhiteboardCanvas(QWidget* parent = nullptr);

    WhiteboardPicture* pagePicture() const { return m_page; }
    // Every picture of the canvas is decoded through it, within its budget.
    WhiteboardPictureStore& pictures() { return m_pictures; }

    // Adds on top of the canvas. Past `maxObjects` the oldest objects make room.
    void add(QGraphicsObject* object);
    // Every child, topmost first.
    QList<QGraphicsObject*> objects() const;
    QList<QGraphicsObject*> objectsNamed(const QString& name) const;
    bool contains(const QGraphicsObject* object) const;
    void remove(QGraphicsObject* object);
    void clear();
    // The object's bounds in canvas units, line widths left out.
    static QRectF drawnBounds(const QGraphicsObject* object);

    QGraphicsObject* selected() const { return m_selected; }
    void setSelected(QGraphicsObject* object) { m_selected = object; }

    // How far from an object's stroke a press still selects it.
    void setHitTolerance(double tolerance) { m_hitTolerance = tolerance; }

    // Pointer input in canvas units, as mouse events deliver it.
    void pressAt(QPointF point);
    void moveAt(QPointF point);
    void releaseAt(QPointF point);

    // Pan and pinch-zoom act only while this is on.
    void setGesture(bool on) { m_gesture = on; }
    bool gesture() const { return m_gesture; }
    // The page group's own size, which bounds panning.
    void setGroupSize(QSizeF size) { m_groupSize = size; }
    QPointF groupPosition() const;
    double groupScale() const;
    void moveGroup(QPointF position);
    // Moves the group by a pan offset, pulled back softly past its limits.
    void pan(QPointF offset);
    void zoomAbout(double factor, QPointF viewPoint);
    // Animates the zoom to `scale` and then moves the group to (0, 0).
    void zoomTo(double scale);
    // Centres the page picture and the canvas over a view that wide: both move to
    // x = (view width - canvas width) / 2 within the page group.
    void placeContent(double viewWidth);
    // Where the canvas stands within the page group.
    QPointF canvasPosition() const;

signals:
    void pointerDown(QPointF point);
    void pointerMove(QPointF point);
    void pointerUp(QPointF point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPointF toCanvas(QPoint viewPoint) const;
    void setGroupScale(double scale);

    WhiteboardPictureStore m_pictures;
    QGraphicsScene m_scene;
    QGraphicsRectItem* m_group;
    WhiteboardPicture* m_page;
    QGraphicsRectItem* m_layer;
    QPointer<QGraphicsObject> m_selected;
    QVariantAnimation m_zoom;
    QSizeF m_groupSize { canvasWidth, canvasHeight };
    QPoint m_lastPan;
    bool m_panning = false;
    bool m_gesture = false;
    double m_hitTolerance = 0;
};
