/*
 * Packs protocol control messages into payloads of big-endian fields and reads such fields back.
 * Most builders go through control, which puts one 32-bit value on the control chunk stream and
 * leaves the message stream id at 0.
 */
#include "RtmpControl.h"

#include <QtEndian>

namespace RtmpControl {

namespace {

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

RtmpMessage control(quint8 type, quint32 value)
{
    RtmpMessage message;
    message.type = type;
    message.chunkStreamId = RtmpMessage::ControlChunkStream;
    appendU32(message.payload, value);
    return message;
}

} // namespace

RtmpMessage setChunkSize(quint32 size)
{
    return control(RtmpMessage::SetChunkSize, size);
}

RtmpMessage abort(quint32 chunkStreamId)
{
    return control(RtmpMessage::Abort, chunkStreamId);
}

RtmpMessage acknowledgement(quint32 sequenceNumber)
{
    return control(RtmpMessage::Acknowledgement, sequenceNumber);
}

RtmpMessage windowAckSize(quint32 size)
{
    return control(RtmpMessage::WindowAckSize, size);
}

RtmpMessage setPeerBandwidth(quint32 size, quint8 limitType)
{
    // Adds the limit type after the 32-bit size, making a payload of 5 bytes.
    RtmpMessage message = control(RtmpMessage::SetPeerBandwidth, size);
    message.payload.append(char(limitType));
    return message;
}

RtmpMessage userControl(UserControlEvent event, quint32 first, std::optional<quint32> second)
{
    RtmpMessage message;
    message.type = RtmpMessage::UserControl;
    message.chunkStreamId = RtmpMessage::ControlChunkStream;
    // High byte first: PingResponse, 7, becomes 00 07.
    message.payload.append(char(event >> 8));
    message.payload.append(char(event));
    appendU32(message.payload, first);
    if (second)
        appendU32(message.payload, *second);
    return message;
}

std::optional<quint32> u32At(const QByteArray& payload, qsizetype offset)
{
    // Subtracting the offset avoids the overflow that offset + 4 could cause. With 5 bytes and
    // offset 2, only 3 remain, so there is no value.
    if (offset < 0 || payload.size() - offset < 4)
        return std::nullopt;
    return qFromBigEndian<quint32>(payload.constData() + offset);
}

} // namespace RtmpControl
