// Draws what peers can put on the whiteboard canvas, each case on a canvas shown at the
// classroom's zoom in a 1280 by 631 view: the first render (making the objects and
// painting them once) and a repaint, beside the reference, one plain
// QPainter::drawPolyline of the points that fall within the view with the case's pen.
// The floods report the longest turn of the event loop while the board takes them in.
#include "classroom/WhiteboardObject.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardItems.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "model/Model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr QSize viewSize(1280, 631);
constexpr double zoom = 1280 * 0.65 / 892;

WhiteboardObject polyline(const QString& name, QList<QPointF> points, double thickness)
{
    WhiteboardObject object;
    object.kind = WhiteboardObject::Kind::Line;
    object.name = name;
    object.stroke = { thickness, 0xFF0000, 1 };
    object.path = std::move(points);
    return object;
}

QList<QPointF> randomPoints(int count, double spread)
{
    QRandomGenerator random(7);
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(
            QPointF(random.bounded(2 * spread) - spread, random.bounded(2 * spread) - spread));
    return points;
}

QList<QPointF> zigzag(int count)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(20 + 850.0 * i / count, i % 2 ? 50 : 600));
    return points;
}

struct Case {
    const char* name;
    std::function<QList<WhiteboardObject>()> objects;
};

const Case cases[] = {
    { "line 10 points within 1e6",
        [] { return QList { polyline("1", randomPoints(10, 1e6), 3) }; } },
    { "line 100 points within 1e6",
        [] { return QList { polyline("1", randomPoints(100, 1e6), 3) }; } },
    { "line 1000 points within 1000",
        [] { return QList { polyline("1", randomPoints(1000, 1000), 3) }; } },
    { "zigzag 20000 points", [] { return QList { polyline("1", zigzag(20000), 3) }; } },
    { "zigzag 20000 points thickness 100",
        [] { return QList { polyline("1", zigzag(20000), 100) }; } },
    { "arrow ends at 1e6",
        [] {
            WhiteboardObject arrow = polyline("1", {}, 3);
            arrow.kind = WhiteboardObject::Kind::Arrow;
            arrow.shaft = QLineF(-1e6, -1e6, 1e6, 1e6);
            return QList { arrow };
        } },
    { "5000 texts of a 10000-character word",
        [] {
            QList<WhiteboardObject> texts;
            for (int i = 0; i < 5000; ++i) {
                WhiteboardObject text;
                text.kind = WhiteboardObject::Kind::Text;
                text.name = QString::number(i);
                text.text = QString(10000, QChar(u'a' + i % 26));
                text.position = QPointF(i % 800, i % 600);
                text.textColor = 0xFF0000;
                texts.append(text);
            }
            return texts;
        } },
    { "5000 rectangles (what the canvas keeps of 100000)",
        [] {
            QList<WhiteboardObject> boxes;
            for (int i = 0; i < WhiteboardCanvas::maxObjects; ++i) {
                WhiteboardObject box = polyline(QString::number(i), {}, 3);
                box.kind = WhiteboardObject::Kind::Rectang;
                box.box = QRectF(i % 800, i % 600, 40, 30);
                box.fill = WhiteboardObject::Fill { 0xFFFF00, 0.8 };
                boxes.append(box);
            }
            return boxes;
        } },
};

struct Shown {
    WhiteboardCanvas canvas;
    QImage image { viewSize, QImage::Format_ARGB32_Premultiplied };

    Shown()
    {
        canvas.resize(viewSize);
        canvas.zoomAbout(zoom, QPointF(0, 0));
    }
    void render()
    {
        QPainter painter(&image);
        canvas.render(&painter);
    }
};

// The outline points of an object in view coordinates.
QPolygonF outline(const WhiteboardObject& object)
{
    switch (object.kind) {
    case WhiteboardObject::Kind::Line:
        return QPolygonF(object.path);
    case WhiteboardObject::Kind::Arrow:
    case WhiteboardObject::Kind::StraightLine:
        return QPolygonF({ object.shaft.p1(), object.shaft.p2() });
    case WhiteboardObject::Kind::Rectang:
        return QPolygonF(object.box);
    default:
        return QPolygonF({ object.position });
    }
}

void FirstRender(benchmark::State& state)
{
    const Case& c = cases[state.range(0)];
    const QList<WhiteboardObject> objects = c.objects();
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        state.ResumeTiming();
        for (const WhiteboardObject& object : objects)
            shown->canvas.add(WhiteboardItems::make(object));
        shown->render();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
    state.SetLabel(c.name);
}

void Repaint(benchmark::State& state)
{
    const Case& c = cases[state.range(0)];
    Shown shown;
    for (const WhiteboardObject& object : c.objects())
        shown.canvas.add(WhiteboardItems::make(object));
    shown.render();
    for (auto _ : state)
        shown.render();
    state.SetLabel(c.name);
}

void Reference(benchmark::State& state)
{
    const Case& c = cases[state.range(0)];
    const QList<WhiteboardObject> objects = c.objects();
    QImage image(viewSize, QImage::Format_ARGB32_Premultiplied);
    const QRectF view(QPointF(0, 0), viewSize);
    QList<std::pair<QPolygonF, QPen>> visible;
    for (const WhiteboardObject& object : objects) {
        QPolygonF points;
        for (const QPointF& point : outline(object)) {
            const QPointF shownAt = point * zoom;
            if (view.contains(shownAt))
                points.append(shownAt);
        }
        visible.append({ points, WhiteboardItems::pen(object.stroke) });
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto& [points, pen] : visible) {
            painter.setPen(pen);
            painter.drawPolyline(points);
        }
    }
    state.SetLabel(c.name);
}

BENCHMARK(FirstRender)
    ->DenseRange(0, std::size(cases) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(Repaint)
    ->DenseRange(0, std::size(cases) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Once: the plain stroke of a dense zigzag takes minutes.
BENCHMARK(Reference)
    ->DenseRange(0, std::size(cases) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

QJsonObject rectangleMessage(int i)
{
    return { { "action", "broadcast" }, { "type", "whiteboardRectang" },
        { "name", QString::number(i) }, { "fromid", "peer" },
        { "drawrect",
            QJsonObject { { "x", i % 800 }, { "y", i % 600 }, { "width", 40 }, { "height", 30 } } },
        { "linestyle", QJsonObject { { "thickness", 3 }, { "color", 255 }, { "alpha", 1 } } },
        { "beginfill", QJsonObject { { "color", 255 }, { "alpha", 1 } } } };
}

// Runs the event loop until the board has taken everything in, measuring its turns.
double longestTurnMs(const std::function<bool()>& done)
{
    QElapsedTimer turn;
    double longest = 0;
    turn.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        turn.restart();
    }
    return longest;
}

// 100000 rectangles arriving in one burst, and the replay of 10000 stored objects.
void Flood(benchmark::State& state)
{
    const bool replay = state.range(0) == 1;
    for (auto _ : state) {
        Model::resetStateForTests();
        WhiteboardPanel panel;
        panel.resize(viewSize);
        QElapsedTimer arrival;
        arrival.start();
        if (replay) {
            emit panel.document().replayRequested();
            emit panel.document().replayStarted();
            for (int i = 0; i < 10000; ++i)
                emit panel.document().messageReplayed(rectangleMessage(i));
        } else {
            for (int i = 0; i < 100000; ++i)
                panel.communication(rectangleMessage(i));
        }
        const double arrivalMs = arrival.nsecsElapsed() / 1e6;
        const QString last = QString::number(replay ? 9999 : 99999);
        const double longest
            = longestTurnMs([&] { return !panel.canvas().objectsNamed(last).isEmpty(); });
        state.counters["arrival_ms"] = arrivalMs;
        state.counters["longest_turn_ms"] = longest;
    }
    state.SetLabel(replay ? "replay of 10000 stored objects" : "100000 rectangles");
}

BENCHMARK(Flood)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
