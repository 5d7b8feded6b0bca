#include "components/Whiteboard/WhiteboardClip.h"

#include <QLineF>

#include <cmath>
#include <optional>

namespace WhiteboardClip {

namespace {

// Liang-Barsky: the part of the segment inside the window, if any.
std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& window)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double enter = 0;
    double leave = 1;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x() - window.left(), window.right() - a.x(), a.y() - window.top(),
        window.bottom() - a.y() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return std::nullopt;
    }
    return QLineF(a + (b - a) * enter, a + (b - a) * leave);
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// One edge of the window as a half plane, for the polygon clip.
struct Edge {
    int axis; // 0: x, 1: y
    double limit;
    bool keepAbove;

    bool inside(QPointF p) const
    {
        const double v = axis == 0 ? p.x() : p.y();
        return keepAbove ? v >= limit : v <= limit;
    }
    QPointF cross(QPointF a, QPointF b) const
    {
        const double av = axis == 0 ? a.x() : a.y();
        const double bv = axis == 0 ? b.x() : b.y();
        const double t = (limit - av) / (bv - av);
        return a + (b - a) * t;
    }
};

} // namespace

QList<QPolygonF> visibleRuns(const QPolygonF& polyline, const QRectF& window, double minStep)
{
    QList<QPolygonF> runs;
    QPolygonF run;
    const auto finish = [&] {
        if (run.size() >= 2)
            runs.append(thinned(run, minStep));
        run.clear();
    };
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const std::optional<QLineF> part = clipSegment(polyline[i - 1], polyline[i], window);
        if (!part) {
            finish();
            continue;
        }
        if (run.isEmpty() || run.last() != part->p1()) {
            finish();
            run.append(part->p1());
        }
        run.append(part->p2());
        // A clipped end leaves the window: the next segment starts a new run.
        if (part->p2() != polyline[i])
            finish();
    }
    finish();
    return runs;
}

QPolygonF thinned(const QPolygonF& run, double minStep)
{
    QPolygonF kept;
    if (run.isEmpty())
        return kept;
    kept.append(run.first());
    const qsizetype last = run.size() - 1;
    qsizetype i = 1;
    while (i <= last) {
        // The points that stay within a step across of the last kept point: the stroke
        // covers only their vertical extent there, which its lowest and highest give.
        const QPointF anchor = kept.last();
        qsizetype end = i;
        qsizetype low = i;
        qsizetype high = i;
        while (end <= last && std::abs(run[end].x() - anchor.x()) < minStep) {
            if (run[end].y() < run[low].y())
                low = end;
            if (run[end].y() > run[high].y())
                high = end;
            ++end;
        }
        if (end - i > 2) {
            for (const qsizetype extreme : { std::min(low, high), std::max(low, high) })
                kept.append(run[extreme]);
            kept.append(run[end - 1]);
            i = end;
            continue;
        }
        // Elsewhere a point closer than a step to the last kept one adds nothing but
        // its cost; a run's end is kept all the same.
        if (i == last || distance(anchor, run[i]) >= minStep)
            kept.append(run[i]);
        ++i;
    }
    return kept;
}

QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& window)
{
    const Edge edges[4] = { { 0, window.left(), true }, { 0, window.right(), false },
        { 1, window.top(), true }, { 1, window.bottom(), false } };
    QPolygonF result = polygon;
    for (const Edge& edge : edges) {
        if (result.isEmpty())
            break;
        const QPolygonF input = result;
        result.clear();
        QPointF previous = input.last();
        for (const QPointF& point : input) {
            if (edge.inside(point)) {
                if (!edge.inside(previous))
                    result.append(edge.cross(previous, point));
                result.append(point);
            } else if (edge.inside(previous)) {
                result.append(edge.cross(previous, point));
            }
            previous = point;
        }
    }
    return result;
}

double distanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t
        = length > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / length, 0.0, 1.0) : 0.0;
    return distance(point, a + ab * t);
}

} // namespace WhiteboardClip
