/*
 * Joins a room over a websocket, with the participant's record packed into the request address,
 * and keeps incoming texts as JSON objects in order of arrival. The constructor only starts the
 * connection, so waitOpen() belongs before send(). The searches look through what has arrived so
 * far and do not wait.
 */
#include "support/RoomWatcher.h"

#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>

RoomWatcher::RoomWatcher(
    quint16 wsPort, const QString& room, const QString& id, const QString& role)
{
    // Connected before the socket opens, so no early message is missed. A text that is not a JSON
    // object is kept as an empty object.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
        m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    // The keys carry no quotes, so this is not strict JSON. The id fills two places: "7" gives the
    // id "7" and the userid "w7".
    const QString record = QStringLiteral("{id:\"%1\",userid:\"w%1\",rid:\"1\",roomid:\"%2\",token:"
                                          "\"vtx\",username:\"watcher\",avatar:\"avatar\","
                                          "sex:\"1\",role:\"%3\",ip:\"127.0.0.1\",server:\"127.0.0."
                                          "1\",video:\"off\",mic:\"off\",whiteboard:\"off\"}")
                               .arg(id, room, role);
    m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/websocket/?request=%2")
                           .arg(wsPort)
                           .arg(QString::fromLatin1(record.toLatin1().toBase64()))));
}

bool RoomWatcher::waitOpen()
{
    return testsupport::waitUntil(
        [this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
}

std::optional<QJsonObject> RoomWatcher::user(const QString& action, const QString& userid) const
{
    for (const QJsonObject& message : m_messages) {
        if (message.value(QStringLiteral("action")).toString() != action)
            continue;
        // The value of "users" is itself a string of JSON and is parsed a second time. If it is
        // absent or malformed the array is empty, and the search goes on to the next message.
        const QJsonArray users
            = QJsonDocument::fromJson(message.value(QStringLiteral("users")).toString().toUtf8())
                  .array();
        for (const QJsonValue& user : users) {
            if (user.toObject().value(QStringLiteral("userid")).toString() == userid)
                return user.toObject();
        }
    }
    return std::nullopt;
}

void RoomWatcher::send(const QJsonObject& message)
{
    m_socket.sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

QList<QJsonObject> RoomWatcher::received(const QString& action) const
{
    QList<QJsonObject> found;
    for (const QJsonObject& message : m_messages) {
        if (message.value(QStringLiteral("action")).toString() == action)
            found.append(message);
    }
    return found;
}
