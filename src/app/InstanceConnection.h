#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QLocalSocket;

// One later start's connection to the running client: collects what it writes, up to
// one message's bound and for a bounded time, and reports the arguments once the peer
// has closed its end. A peer that writes too much or too long is cut off and nothing it
// wrote is taken. Deletes itself when the connection ends.
class InstanceConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 5000;

    // Takes the socket over.
    InstanceConnection(QLocalSocket* socket, QObject* parent);

signals:
    void received(const QStringList& arguments);

private:
    void read();
    void finish();

    QLocalSocket* m_socket;
    QByteArray m_buffer;
    QTimer m_timeout;
};
