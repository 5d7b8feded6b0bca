#pragma once

#include "model/SignallingChannel.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

// One attempt at the room's signalling channel and, once it opens, the channel itself.
// Every attempt ends in exactly one `closed` report, whether it failed, the server or
// the network closed it, or the client closed it while open; a failure is reported
// first by `failed`. Sends while the channel is not open are dropped without a report.
class SignallingConnection : public QObject, public SignallingChannel {
    Q_OBJECT
public:
    // The limit on making the network connection and on completing the handshake.
    static constexpr int attemptLimitMs = 10000;
    static constexpr quint64 outgoingFrameSize = 16384;

    explicit SignallingConnection(QObject* parent = nullptr);
    ~SignallingConnection() override;

    // Starts the attempt; called once per object.
    void open(const QUrl& address);
    // Closing an open channel sends close code 1000 and reports `closed` at once; an
    // attempt still under way ends without a report.
    void close() override;

    bool isOpen() const override { return m_state == State::Open; }
    // One text message, split into frames of at most 16384 bytes.
    void send(const QString& text) override;
    void ping(const QByteArray& payload) override;

signals:
    void opened();
    void closed();
    void failed();
    void textReceived(const QString& text);
    void pong(const QByteArray& payload);

private:
    enum class State { Idle, Connecting, Open, Closed };

    void fail();
    void finish();

    QWebSocket m_socket;
    QTimer m_attemptLimit;
    State m_state = State::Idle;
};
