#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>

// What of a drawn object's geometry is worth stroking: the parts of its lines that cross
// the visible window, with points closer together than `minStep` dropped, so that
// drawing costs what the screen shows whatever the geometry a peer sent.
namespace WhiteboardClip {

// The runs of an open polyline within `window`, each with at least two points, thinned.
QList<QPolygonF> visibleRuns(const QPolygonF& polyline, const QRectF& window, double minStep);
// The points of a polyline worth stroking at `minStep` units to the device pixel: a point
// within a step of the one kept before it is dropped, and where many points stay within
// a step across, only their lowest and highest are kept. The ends stay.
QPolygonF thinned(const QPolygonF& run, double minStep);
// The part of a closed polygon within `window` (for its fill).
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& window);
// The distance of `point` from the segment `a`-`b`.
double distanceToSegment(QPointF point, QPointF a, QPointF b);

} // namespace WhiteboardClip
