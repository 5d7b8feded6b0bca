/*
 * Passes the arguments of a later start to the client already running, over a local socket whose
 * name both sides derive alike. The sender writes one serialized string list and disconnects; no
 * length is sent, so the end of the stream marks the end of the message, and only then does the
 * receiver decode it and emit invoked.
 */
#include "app/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const int handOverTimeoutMs = 2000;
}

InstanceChannel::InstanceChannel(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::receive);
}

QString InstanceChannel::serverName()
{
    // The path depends on the application and organization names, so these must be set before the
    // first call. Hashing gives a name of fixed length: 16 hex digits, or 64 bits.
    const QByteArray place
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toUtf8();
    return QStringLiteral("vantorix-")
        + QString::fromLatin1(
            QCryptographicHash::hash(place, QCryptographicHash::Sha1).toHex().left(16));
}

bool InstanceChannel::handOver(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool InstanceChannel::listen()
{
    // Listening would take the name over even from a running client, so ask first; a
    // name that nobody answers on was left behind by a client that ended abruptly.
    QLocalSocket probe;
    probe.connectToServer(serverName());
    if (probe.waitForConnected(handOverTimeoutMs))
        return false;
    QLocalServer::removeServer(serverName());
    return m_server->listen(serverName());
}

void InstanceChannel::receive()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] {
            QStringList arguments;
            QDataStream stream(socket->readAll());
            stream >> arguments;
            // A connection that sends nothing, as the probe in listen does, leaves the status at
            // ReadPastEnd and emits nothing.
            if (stream.status() == QDataStream::Ok)
                emit invoked(arguments);
        });
    }
}
