#pragma once

#include <QObject>
#include <QTimer>

// Pings the signalling channel that `im` of App holds, every `timeout` milliseconds
// while a channel is open. The ping counter runs for the whole process: the first ping
// of a new channel carries the number after the last ping of the one before.
class HeartBeat : public QObject {
    Q_OBJECT
public:
    explicit HeartBeat(QObject* parent = nullptr);

    // The one heartbeat of the process, made on first use.
    static HeartBeat& instance();

    quint32 timeout = 5000;

    // Starts the repeating timer; does nothing while it already runs.
    void start();
    void stop();
    void reset();
    bool isRunning() const { return m_timer.isActive(); }
    // The number the next ping will carry.
    quint32 counter() const { return m_counter; }

    // The payload of ping `number`: 4 bytes, big-endian.
    static QByteArray payload(quint32 number);

private:
    void tick();

    quint32 m_counter = 0;
    QTimer m_timer;
};
