/*
 * Accepts loopback connections on a port the system picks and keeps a guarded pointer to each
 * socket, so that a test can compare the running total with those still connected.
 */
#include "support/ConnectionCounter.h"

ConnectionCounter::ConnectionCounter(QObject* parent)
    : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            ++m_accepted;
            m_sockets.append(socket);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString ConnectionCounter::rtmpAddress() const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/live").arg(serverPort());
}

int ConnectionCounter::open() const
{
    int count = 0;
    for (const QPointer<QTcpSocket>& socket : m_sockets) {
        // A dropped socket lives on until its deferred deletion, so the state is checked as well
        // as the pointer.
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++count;
    }
    return count;
}
