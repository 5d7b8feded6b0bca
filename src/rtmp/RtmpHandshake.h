#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The plain (unsigned) RTMP handshake: a version byte, then packets of 1536 bytes made of
// a time, four zero bytes (which mark the plain form to the peer) and random bytes; each
// side echoes the other's packet.
namespace RtmpHandshake {

constexpr char Version = 3;
constexpr int PacketSize = 1536;

// The version byte followed by this side's packet (C0+C1, or S0+S1 on a server).
QByteArray hello(quint32 time);
// The echo of the peer's packet (C2, or S2 on a server).
QByteArray echo(QByteArrayView peerPacket, quint32 time);

} // namespace RtmpHandshake
