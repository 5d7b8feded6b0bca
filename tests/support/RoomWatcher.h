#pragma once

#include <QJsonObject>
#include <QList>
#include <QWebSocket>

// A participant of the local room driven by a test: joins with its own record and keeps
// every message the room sends it. Its role is the host's ("5") unless given.
class RoomWatcher {
public:
    RoomWatcher(quint16 wsPort, const QString& room, const QString& id,
        const QString& role = QStringLiteral("5"));

    bool waitOpen();
    const QList<QJsonObject>& messages() const { return m_messages; }
    // The first record of a "joined" (or "exit") message whose `userid` is the given one.
    std::optional<QJsonObject> user(const QString& action, const QString& userid) const;
    void send(const QJsonObject& message);
    // The messages with the action, oldest first.
    QList<QJsonObject> received(const QString& action) const;
    void close() { m_socket.close(); }
    QAbstractSocket::SocketState state() const { return m_socket.state(); }

private:
    QWebSocket m_socket;
    QList<QJsonObject> m_messages;
};
