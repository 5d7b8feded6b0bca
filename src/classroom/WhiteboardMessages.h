#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

// The whiteboard's outgoing messages, built field by field as the room's other clients
// read them, and their sending on the room's signalling connection. The style fields
// are the fixed drawing style.
namespace WhiteboardMessages {

// The object messages of the tools, before the tail.
QJsonObject shape(const QString& type, const QString& name, const QRectF& box);
// Straight lines and arrows: `drawarrow` holds the start and the END point.
QJsonObject shaft(const QString& type, const QString& name, QPointF start, QPointF end);
QJsonObject line(const QString& name, const QList<QPointF>& path);
QJsonObject text(const QString& name, const QString& text, QPointF at);
QJsonObject image(
    const QString& name, const QString& width, const QString& height, const QString& src);

// The sender's fields that every object and drag message ends with.
QJsonObject withTail(QJsonObject message, const QString& document, int page);
QJsonObject drag(const QString& name, QPointF at, const QString& document, int page);
QJsonObject remove(const QStringList& names);
QJsonObject clear(const QString& document, int page);
QJsonObject page(const QString& document, int page);

// Sends on `im` of App when it is open; otherwise the message is lost.
void send(const QJsonObject& message);

} // namespace WhiteboardMessages
