#include "app/InstanceChannel.h"

#include "app/InstanceConnection.h"
#include "app/InstanceMessage.h"
#include "util/PeerCredentials.h"
#include "util/PrivateRuntimeDirectory.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const int handOverTimeoutMs = 2000;
// A socket's path must fit in sun_path (108 bytes, its NUL included).
const qsizetype socketPathLimit = 107;
const QString namePrefix = QStringLiteral("/vantorix-");
const int nameHashLength = 16;
} // namespace

InstanceChannel::InstanceChannel(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::receive);
}

QString InstanceChannel::serverName()
{
    const QString folder
        = PrivateRuntimeDirectory::path(socketPathLimit - namePrefix.size() - nameHashLength);
    if (folder.isEmpty())
        return {};
    const QByteArray place
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toUtf8();
    return folder + namePrefix
        + QString::fromLatin1(
            QCryptographicHash::hash(place, QCryptographicHash::Sha1).toHex().left(nameHashLength));
}

bool InstanceChannel::handOver(const QStringList& arguments)
{
    const QString name = serverName();
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    // Only the user's own client may read the link (id, name, role, room).
    if (!PeerCredentials::isSameUser(socket.socketDescriptor()))
        return false;
    // Arguments beyond the message's bounds are a link no client takes: nothing is sent.
    socket.write(InstanceMessage::encode(arguments));
    socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool InstanceChannel::listen()
{
    const QString name = serverName();
    if (name.isEmpty())
        return false;
    // Listening would take the name over even from a running client, so ask first; a
    // name that nobody answers on was left behind by a client that ended abruptly.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(handOverTimeoutMs))
        return false;
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void InstanceChannel::receive()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!PeerCredentials::isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(new InstanceConnection(socket, this), &InstanceConnection::received, this,
            &InstanceChannel::invoked);
    }
}
