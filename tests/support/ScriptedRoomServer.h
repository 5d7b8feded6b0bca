#pragma once

#include "ScriptedRoomPeer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A signalling server on loopback for tests: it speaks RFC 6455 itself, so that it can
// record what a WebSocket library would hide (the handshake target byte for byte, frame
// sizes and the payload of every ping), and each connection's peer sends what the test
// scripts. Qt's own WebSocket server answers pings internally and never shows them.
class ScriptedRoomServer : public QObject {
    Q_OBJECT
public:
    explicit ScriptedRoomServer(QObject* parent = nullptr);

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // The address the client appends its join record to.
    QString imurl() const;

    // How handshakes of later connections are answered.
    void setHandshake(ScriptedRoomPeer::Handshake handshake) { m_handshake = handshake; }
    // Stops accepting connections (the port stays taken, attempts are refused at once).
    void refuseConnections(bool refuse) { m_refuse = refuse; }

    // Every connection so far, in the order they arrived.
    const QList<ScriptedRoomPeer*>& peers() const { return m_peers; }
    ScriptedRoomPeer* lastPeer() const { return m_peers.isEmpty() ? nullptr : m_peers.last(); }
    int openPeerCount() const;

    // Sends the text to every open peer: the server's relay of a broadcast.
    void broadcast(const QString& text);

signals:
    void peerConnected(ScriptedRoomPeer* peer);

private:
    QTcpServer m_server;
    QList<ScriptedRoomPeer*> m_peers;
    ScriptedRoomPeer::Handshake m_handshake = ScriptedRoomPeer::Handshake::Accept;
    bool m_refuse = false;
};
