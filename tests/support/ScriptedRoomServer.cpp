/*
 * Accepts loopback connections and wraps each in a peer that does the WebSocket work. The
 * handshake mode is handed over at creation, so changing it affects later connections only.
 */
#include "ScriptedRoomServer.h"

#include <QHostAddress>

ScriptedRoomServer::ScriptedRoomServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several pending connections, so the queue is drained.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // The TCP connection already exists here, so refusing means resetting it; no peer is
            // recorded.
            if (m_refuse) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            auto* peer = new ScriptedRoomPeer(socket, m_handshake, this);
            m_peers.append(peer);
            emit peerConnected(peer);
        }
    });
}

bool ScriptedRoomServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString ScriptedRoomServer::imurl() const
{
    return QStringLiteral("ws://127.0.0.1:%1/websocket/?request=").arg(port());
}

int ScriptedRoomServer::openPeerCount() const
{
    int count = 0;
    for (const ScriptedRoomPeer* peer : m_peers)
        count += peer->isOpen() ? 1 : 0;
    return count;
}

void ScriptedRoomServer::broadcast(const QString& text)
{
    // Peers stay in the list after they disconnect; sendText() ignores those that are not open.
    for (ScriptedRoomPeer* peer : std::as_const(m_peers))
        peer->sendText(text);
}
