#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

class QWebSocket;
class QWebSocketServer;

// The server side of the signalling channel for rooms on one machine: admits each
// connection by its join record, answers "get_users" and "chathistory", relays
// broadcasts, public chat and field changes to the whole room with the sender included,
// delivers private messages, and announces "joined" and "exit".
class SignallingRoom : public QObject {
    Q_OBJECT
public:
    explicit SignallingRoom(QObject* parent = nullptr);
    ~SignallingRoom() override;

    // Listens on loopback; 0 picks a free port. Returns the port, 0 on failure.
    quint16 listen(quint16 port);
    int userCount(const QString& room) const;

signals:
    // A broadcast the room has relayed, for the services that keep what it says.
    void broadcastRelayed(const QString& room, const QJsonObject& message);

private:
    struct Member {
        QWebSocket* socket;
        QJsonObject record;
    };

    void admit();
    void receive(QWebSocket* socket, const QString& text);
    void leave(QWebSocket* socket);

    void changeFields(Member& sender, const QJsonObject& message);
    void sendTo(QWebSocket* socket, const QJsonObject& message);
    void sendToRoom(const QString& room, const QJsonObject& message);
    QJsonArray records(const QString& room) const;
    Member* memberOf(QWebSocket* socket);

    QWebSocketServer* m_server;
    QList<Member> m_members;
    // Newest record first, as the client's history shows it from the last element on.
    QHash<QString, QJsonArray> m_history;
};
