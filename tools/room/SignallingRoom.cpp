/*
 * Runs the rooms of a signalling channel over one WebSocket server. admit turns a connection into
 * a member with its roster record, receive acts on each text message by its action, and leave
 * removes the member and tells the others. Rooms are not objects of their own: a room is the set
 * of members whose records carry the same roomid, and sendToRoom, records and userCount find it by
 * going through m_members. The records are the shared state, which changeFields edits and later
 * user lists report, while m_history keeps public chat per room.
 */
#include "SignallingRoom.h"

#include "JoinRecordReader.h"

#include "net/SignallingProtocol.h"
#include "util/UriCode.h"

#include <QJsonDocument>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace SignallingProtocol;

namespace {

// Counted per room, in messages.
const int historyLimit = 200;

QString jsonText(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The user list travels as JSON text inside the message, so a receiver has to parse the users
// field a second time.
QJsonObject usersMessage(const QString& action, const QJsonArray& users)
{
    return { { Key::action, action }, { Key::users, jsonText(users) } };
}

} // namespace

SignallingRoom::SignallingRoom(QObject* parent)
    : QObject(parent)
    , m_server(new QWebSocketServer(
          QStringLiteral("vantorix-room"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, &SignallingRoom::admit);
}

SignallingRoom::~SignallingRoom()
{
    // Closing sockets would announce exits into a room that is going away.
    for (const Member& member : std::as_const(m_members))
        member.socket->disconnect(this);
}

quint16 SignallingRoom::listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    return m_server->serverPort();
}

int SignallingRoom::userCount(const QString& room) const
{
    return int(std::count_if(m_members.begin(), m_members.end(),
        [&](const Member& member) { return member.record.value(Key::roomid).toString() == room; }));
}

void SignallingRoom::admit()
{
    // Takes connections until none is pending, so several that arrived together are all admitted.
    while (QWebSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        const std::optional<QJsonObject> record
            = JoinRecordReader::fromAddress(socket->requestUrl());
        // The join record comes from the address the client connected to. Without one the socket
        // is closed before it gets handlers or a place in m_members, so the room never hears of
        // it.
        if (!record) {
            socket->close(
                QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("no join record"));
            socket->deleteLater();
            continue;
        }
        connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { receive(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { leave(socket); });
        // Appended before the announcement, so the newcomer receives its own "joined" message too.
        m_members.append({ socket, *record });
        sendToRoom(record->value(Key::roomid).toString(),
            usersMessage(Action::joined, QJsonArray { *record }));
    }
}

void SignallingRoom::receive(QWebSocket* socket, const QString& text)
{
    Member* sender = memberOf(socket);
    // Text that is not a JSON object parses to an empty one and is dropped below.
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (!sender || message.isEmpty())
        return;
    const QString room = sender->record.value(Key::roomid).toString();
    const QString action = message.value(Key::action).toString();
    if (action == Action::getUsers) {
        sendTo(socket, usersMessage(action, records(room)));
    } else if (action == Action::chatHistory) {
        sendTo(socket, { { Key::action, action }, { Key::data, jsonText(m_history.value(room)) } });
    } else if (action == Action::publicMsg) {
        // operator[] creates the room's history on its first public message. Adding the 201st
        // message at the front pushes the oldest off the end.
        QJsonArray& history = m_history[room];
        history.prepend(message);
        while (history.size() > historyLimit)
            history.removeLast();
        // The relayed form differs from the stored one: it adds the sender's record as JSON text,
        // taken from the roster and not from the message, and wraps the message in a one-element
        // array, the shape the history answer has as well.
        sendToRoom(room,
            { { Key::action, action },
                { Key::user,
                    QString::fromUtf8(
                        QJsonDocument(sender->record).toJson(QJsonDocument::Compact)) },
                { Key::data, jsonText(QJsonArray { message }) } });
    } else if (action == Action::changeUserFields) {
        // The roster is updated before the relay, so a client that reacts with "get_users" already
        // gets the new values.
        changeFields(*sender, message);
        sendToRoom(room, message);
    } else if (action == Action::broadcast) {
        // Relayed first and then signalled, with the message unchanged in both cases.
        sendToRoom(room, message);
        emit broadcastRelayed(room, message);
    } else if (action == Action::privateMsg) {
        // The sender gets a copy besides the target. Both tests share one condition, so someone
        // writing to themselves receives the message once.
        const QString target = message.value(Key::touser).toObject().value(Key::userid).toString();
        for (const Member& member : std::as_const(m_members)) {
            if (member.record.value(Key::roomid).toString() == room
                && (member.record.value(Key::id).toString() == target || member.socket == socket))
                sendTo(member.socket, message);
        }
    }
}

// Applies the change to the member named by the message's id, who need not be the sender; the
// sender only determines the room. Members with that id in other rooms stay untouched.
void SignallingRoom::changeFields(Member& sender, const QJsonObject& message)
{
    const QString id = message.value(Key::id).toString();
    // Keys and values are comma-separated lists matched by position, so a value cannot contain a
    // comma itself.
    const QStringList keys = message.value(Key::keys).toString().split(QLatin1Char(','));
    const QStringList values = message.value(Key::values).toString().split(QLatin1Char(','));
    const QString room = sender.record.value(Key::roomid).toString();
    for (Member& member : m_members) {
        if (member.record.value(Key::roomid).toString() != room
            || member.record.value(Key::id).toString() != id)
            continue;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // Names travel percent-encoded in the records, as in the join record.
            const QString value = values.value(i);
            member.record.insert(
                keys[i], keys[i] == Key::username ? UriCode::encodeURI(value) : value);
        }
    }
}

void SignallingRoom::leave(QWebSocket* socket)
{
    const auto it = std::find_if(m_members.begin(), m_members.end(),
        [socket](const Member& member) { return member.socket == socket; });
    if (it == m_members.end())
        return;
    // Copied because erase invalidates the iterator. The member is removed before the
    // announcement, so nothing is sent to the closed socket.
    const QJsonObject record = it->record;
    m_members.erase(it);
    // Deferred because this runs inside the socket's own disconnected signal, where deleting it
    // directly would destroy the emitting object.
    socket->deleteLater();
    sendToRoom(
        record.value(Key::roomid).toString(), usersMessage(Action::exit, QJsonArray { record }));
}

void SignallingRoom::sendTo(QWebSocket* socket, const QJsonObject& message)
{
    socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void SignallingRoom::sendToRoom(const QString& room, const QJsonObject& message)
{
    for (const Member& member : std::as_const(m_members)) {
        if (member.record.value(Key::roomid).toString() == room)
            sendTo(member.socket, message);
    }
}

QJsonArray SignallingRoom::records(const QString& room) const
{
    QJsonArray users;
    for (const Member& member : m_members) {
        if (member.record.value(Key::roomid).toString() == room)
            users.append(member.record);
    }
    return users;
}

// The pointer leads into m_members and is valid only until a member is added or removed, so it
// must not be kept beyond the handling of one message.
SignallingRoom::Member* SignallingRoom::memberOf(QWebSocket* socket)
{
    for (Member& member : m_members) {
        if (member.socket == socket)
            return &member;
    }
    return nullptr;
}
