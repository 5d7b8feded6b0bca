#pragma once

#include <QJsonObject>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// One object of the whiteboard as every client draws it: what a tool finished here or
// what an object message from the room describes. Reading a message checks every
// field; a message that lacks one, or carries it out of bounds, gives no object.
struct WhiteboardObject {
    enum class Kind { Line, StraightLine, Arrow, Rectang, Ellipse, Cycle, Text, Image };

    // A freehand line of more points than this is not drawn.
    static constexpr qsizetype maxPoints = 20000;

    struct Stroke {
        double thickness = 0;
        int color = 0;
        double alpha = 1;
    };
    struct Fill {
        int color = 0;
        double alpha = 1;
    };

    Kind kind = Kind::Line;
    QString name;
    Stroke stroke;
    std::optional<Fill> fill;
    // Rectangles, ellipses, circles: the box from its corner; a negative size extends it
    // to the left or upwards.
    QRectF box;
    // Straight lines and arrows.
    QLineF shaft;
    // Freehand lines.
    QList<QPointF> path;
    // Texts: the top-left corner; pictures are placed at (0, 0).
    QPointF position;
    QString text;
    int textColor = 0;
    QString src;

    // The kind a message type names, for the eight object types.
    static std::optional<Kind> kindOf(const QString& type);
    static std::optional<WhiteboardObject> fromMessage(const QJsonObject& message);
};
