#pragma once

#include "RtmpMessage.h"

#include <optional>

// Builds and reads the protocol control and user control messages.
namespace RtmpControl {

enum UserControlEvent : quint16 {
    StreamBegin = 0,
    StreamEof = 1,
    StreamDry = 2,
    SetBufferLength = 3,
    StreamIsRecorded = 4,
    PingRequest = 6,
    PingResponse = 7,
};

RtmpMessage setChunkSize(quint32 size);
RtmpMessage abort(quint32 chunkStreamId);
RtmpMessage acknowledgement(quint32 sequenceNumber);
RtmpMessage windowAckSize(quint32 size);
RtmpMessage setPeerBandwidth(quint32 size, quint8 limitType);
// A user control message: the event type, then the event's 32-bit fields.
RtmpMessage userControl(UserControlEvent event, quint32 first, std::optional<quint32> second = {});

// The big-endian 32-bit field at the offset, or none when the payload is too short.
std::optional<quint32> u32At(const QByteArray& payload, qsizetype offset);

} // namespace RtmpControl
