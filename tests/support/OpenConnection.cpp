/*
 * Points App::im at a client connection and steers the scripted server's end of it. Both ways of
 * opening go through replace(), so each starts with a new connection object and a read position of
 * zero. The methods for sent texts then read the last peer's texts from that position on.
 */
#include "support/OpenConnection.h"

#include "support/Wait.h"

#include "model/App.h"

OpenConnection::OpenConnection()
{
    server.listen();
}

OpenConnection::~OpenConnection()
{
    App::im = nullptr;
}

void OpenConnection::replace()
{
    // Cleared first, because the next assignment destroys the old connection that App::im may
    // still point at.
    App::im = nullptr;
    m_connection = std::make_unique<SignallingConnection>();
    m_seen = 0;
    App::im = m_connection.get();
}

bool OpenConnection::open()
{
    server.setHandshake(ScriptedRoomPeer::Handshake::Accept);
    replace();
    // The count tells a new peer from those of earlier connections: with 2 before, the wait needs
    // at least 3.
    const int before = int(server.peers().size());
    m_connection->open(QUrl(server.imurl() + "e30="));
    return testsupport::waitUntil([this, before] {
        return m_connection->isOpen() && server.peers().size() > before
            && server.lastPeer()->isOpen();
    });
}

void OpenConnection::closeByServer()
{
    if (ScriptedRoomPeer* peer = server.lastPeer())
        peer->close();
    testsupport::waitUntil([this] { return !m_connection->isOpen(); });
}

void OpenConnection::openStalled()
{
    server.setHandshake(ScriptedRoomPeer::Handshake::Stall);
    replace();
    m_connection->open(QUrl(server.imurl() + "e30="));
}

QStringList OpenConnection::takeSent()
{
    QStringList out;
    ScriptedRoomPeer* peer = server.lastPeer();
    if (!peer)
        return out;
    const QList<QString>& texts = peer->texts();
    for (qsizetype i = m_seen; i < texts.size(); ++i)
        out << texts.at(i);
    m_seen = texts.size();
    return out;
}

QString OpenConnection::waitForSent(int timeoutMs)
{
    testsupport::waitUntil(
        [this] {
            ScriptedRoomPeer* peer = server.lastPeer();
            return peer && peer->texts().size() > m_seen;
        },
        timeoutMs);
    // takeSent() moves past all new texts, so when two have arrived the first is returned and
    // later calls skip the second.
    const QStringList sent = takeSent();
    return sent.isEmpty() ? QString() : sent.first();
}
