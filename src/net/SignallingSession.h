#pragma once

#include "net/SignallingReader.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class SignallingConnection;

// The classroom's side of the signalling channel for one visit: opens it, asks for the
// room's users a second after every opening, runs the heartbeat while it is open and
// reopens it 6000 ms after every close for as long as this object exists. The current
// channel is `im` of App; destroying the session closes it and sets `im` to null, so a
// pending reopening finds nothing to do.
class SignallingSession : public QObject {
    Q_OBJECT
public:
    static constexpr int usersRequestDelayMs = 1000;
    static constexpr int reconnectDelayMs = 6000;

    explicit SignallingSession(QObject* parent = nullptr);
    ~SignallingSession() override;

    // The device's cameras, which App's run-time state is reset with on each opening;
    // the model does not look at devices itself. None: no cameras.
    void setCameraNames(std::function<QStringList()> cameraNames)
    {
        m_cameraNames = std::move(cameraNames);
    }

    // Empties the room's lists, takes the floor back (the join record always says
    // "off"), and starts a new channel in `im` of App.
    void openConnection();
    // Closes the channel and sets `im` to null; nothing is reopened afterwards.
    void shutdown();

    void handleWebSocketOpen();
    void handleWebSocketClosed(SignallingConnection* connection);
    void handleConnectionFail();
    void handleWebSocketMessage(const QString& text);
    void handlePong(const QByteArray& payload);

signals:
    // Emitted on every opening before the new channel exists, once the lists are empty
    // and `video` and `mic` of User are "off": a running publisher must go.
    void opening();
    // Each text message of the channel, once.
    void message(const QString& text);
    // Each text message that is a JSON object, read (SignallingMessage), once, in the
    // order the texts came.
    void messageRead(const QJsonObject& message);

private:
    SignallingReader m_reader;
    QPointer<SignallingConnection> m_connection;
    std::function<QStringList()> m_cameraNames;
    bool m_shutDown = false;
};
