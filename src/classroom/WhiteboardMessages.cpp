/*
 * Builds the JSON messages the whiteboard sends and writes them to the signalling connection. The
 * tool functions start from a shared head and add geometry and style; withTail then adds sender,
 * room, document and page. Drag adds its tail itself, while remove, clear and page are complete as
 * returned. The records use the same keys that WhiteboardObject reads back, so a change on one
 * side needs the other.
 */
#include "classroom/WhiteboardMessages.h"

#include "classroom/WhiteboardProtocol.h"
#include "classroom/WhiteboardStyle.h"
#include "model/App.h"
#include "model/User.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Key = WhiteboardProtocol::Key;
namespace Type = WhiteboardProtocol::Type;

namespace WhiteboardMessages {

namespace {

QJsonObject head(const QString& type, const QString& name)
{
    return { { Key::action, WhiteboardProtocol::broadcast }, { Key::name, name },
        { Key::type, type } };
}

QJsonObject lineStyle(double alpha)
{
    // The alpha is the one part of the line style that differs by caller: shapes and freehand
    // lines pass 1, shafts pass fillAlpha.
    return { { Key::thickness, WhiteboardStyle::lineSize },
        { Key::color, WhiteboardStyle::lineColor }, { Key::alpha, alpha } };
}

QJsonObject fillStyle()
{
    return { { Key::color, WhiteboardStyle::lineColorFill },
        { Key::alpha, WhiteboardStyle::fillAlpha } };
}

QJsonObject four(double x, double y, double width, double height)
{
    return { { Key::x, x }, { Key::y, y }, { Key::width, width }, { Key::height, height } };
}

} // namespace

QJsonObject shape(const QString& type, const QString& name, const QRectF& box)
{
    QJsonObject message = head(type, name);
    // Any type other than rectang is stored under drawellipse, which is where the reader looks for
    // both ellipse and cycle.
    const QString& record = type == Type::rectang ? Key::drawrect : Key::drawellipse;
    message.insert(record, four(box.x(), box.y(), box.width(), box.height()));
    message.insert(Key::linestyle, lineStyle(1));
    message.insert(Key::beginfill, fillStyle());
    return message;
}

QJsonObject shaft(const QString& type, const QString& name, QPointF start, QPointF end)
{
    QJsonObject message = head(type, name);
    // The end point goes into the width and height fields as it is, not as a difference: from (10,
    // 20) to (110, 70) is sent as 10, 20, 110, 70.
    message.insert(Key::drawarrow, four(start.x(), start.y(), end.x(), end.y()));
    message.insert(Key::linestyle, lineStyle(WhiteboardStyle::fillAlpha));
    message.insert(Key::beginfill, fillStyle());
    return message;
}

QJsonObject line(const QString& name, const QList<QPointF>& path)
{
    QJsonArray points;
    // The order of the points is the order of the stroke and must be kept.
    for (const QPointF& point : path)
        points.append(QJsonObject { { Key::x, point.x() }, { Key::y, point.y() } });
    QJsonObject message = head(Type::line, name);
    message.insert(Key::path, points);
    message.insert(Key::linestyle, lineStyle(1));
    return message;
}

QJsonObject text(const QString& name, const QString& text, QPointF at)
{
    QJsonObject message = head(Type::text, name);
    message.insert(Key::text, text);
    // The position lies at the top level of the message, as in a drag, not in a record of its own.
    message.insert(Key::x, at.x());
    message.insert(Key::y, at.y());
    message.insert(Key::fontsize, WhiteboardStyle::fontSize);
    message.insert(Key::color, WhiteboardStyle::fontColor);
    return message;
}

QJsonObject image(
    const QString& name, const QString& width, const QString& height, const QString& src)
{
    QJsonObject message = head(Type::image, name);
    // Width and height are passed on as text, and the message carries no position.
    message.insert(Key::width, width);
    message.insert(Key::height, height);
    message.insert(Key::src, src);
    return message;
}

QJsonObject withTail(QJsonObject message, const QString& document, int page)
{
    // The message is a copy, so the caller's object stays as it was; a field already present under
    // one of these keys is replaced.
    message.insert(Key::from, User::username.get());
    message.insert(Key::fromid, User::id.get());
    message.insert(Key::room, User::room.get());
    message.insert(Key::flexpaper, document);
    message.insert(Key::page, page);
    return message;
}

QJsonObject drag(const QString& name, QPointF at, const QString& document, int page)
{
    return withTail({ { Key::action, WhiteboardProtocol::broadcast }, { Key::type, Type::drag },
                        { Key::name, name }, { Key::x, at.x() }, { Key::y, at.y() } },
        document, page);
}

QJsonObject remove(const QStringList& names)
{
    // Here the name field holds the sender's user name. The objects to remove are in the list
    // field, joined by commas: "17" and "18" become "17,18", so a name must not contain a comma.
    return { { Key::action, WhiteboardProtocol::broadcast }, { Key::id, User::id.get() },
        { Key::name, User::username.get() }, { Key::room, User::room.get() },
        { Key::role, User::role.get() }, { Key::type, Type::remove },
        { Key::list, names.join(u',') } };
}

QJsonObject clear(const QString& document, int page)
{
    // Unlike remove, this names the document and page it applies to, and the user name has its own
    // key.
    return { { Key::action, WhiteboardProtocol::broadcast }, { Key::type, Type::clear },
        { Key::id, User::id.get() }, { Key::username, User::username.get() },
        { Key::room, User::room.get() }, { Key::flexpaper, document }, { Key::page, page } };
}

QJsonObject page(const QString& document, int page)
{
    // Carries the page as a number next to the document's path; WhiteboardDocument calls it after
    // clamping the page.
    return { { Key::action, WhiteboardProtocol::broadcast }, { Key::type, Type::page },
        { Key::id, User::id.get() }, { Key::room, User::room.get() }, { Key::flexpaper, document },
        { Key::page, page } };
}

void send(const QJsonObject& message)
{
    SignallingChannel* connection = App::im;
    // Compact JSON keeps the message on one line.
    if (connection && connection->isOpen())
        connection->send(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

} // namespace WhiteboardMessages
