/*
 * Builds the two packets a side sends in the plain RTMP handshake.
 */
#include "RtmpHandshake.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace RtmpHandshake {

QByteArray hello(quint32 time)
{
    QByteArray out(1 + PacketSize, '\0');
    out[0] = Version;
    qToBigEndian(time, out.data() + 1);
    QRandomGenerator* random = QRandomGenerator::global();
    // Starts after the version byte, four time bytes and four zero bytes: 1 + 4 + 4 = 9.
    for (int i = 9; i < out.size(); ++i)
        out[i] = char(random->bounded(256));
    return out;
}

QByteArray echo(QByteArrayView peerPacket, quint32 time)
{
    QByteArray out = peerPacket.first(qMin<qsizetype>(peerPacket.size(), PacketSize)).toByteArray();
    // A short peer packet is padded with zeros to 1536 bytes.
    out.resize(PacketSize, '\0');
    qToBigEndian(time, out.data() + 4);
    return out;
}

} // namespace RtmpHandshake
