#include "support/OpenConnection.h"

#include "support/Wait.h"

#include "model/App.h"

OpenConnection::OpenConnection()
    : m_sent([this] { return server.lastPeer(); })
{
    server.listen();
}

OpenConnection::~OpenConnection()
{
    App::im = nullptr;
}

void OpenConnection::replace()
{
    App::im = nullptr;
    m_connection = std::make_unique<SignallingConnection>();
    m_sent.skipAll();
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
    return m_sent.take();
}

QString OpenConnection::waitForSent(int timeoutMs)
{
    return m_sent.waitForNext(timeoutMs);
}

QStringList OpenConnection::sentBeforeMarker(int timeoutMs)
{
    return m_sent.beforeMarker(m_connection.get(), timeoutMs);
}
