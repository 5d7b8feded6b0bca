/*
 * Puts the FLV video header in front of codec data and takes it off again; packAvc and parse agree
 * on the five-byte AVC layout.
 */
#include "FlvVideoTag.h"

namespace {
char headerByte(FlvVideoTag::Codec codec, bool keyFrame)
{
    const quint8 frameType = keyFrame ? FlvVideoTag::KeyFrame : FlvVideoTag::InterFrame;
    // The frame type takes the high four bits and the codec the low four: an AVC key frame gives
    // 0x17, an inter frame 0x27.
    return char((frameType << 4) | codec);
}
} // namespace

QByteArray FlvVideoTag::pack(Codec codec, bool keyFrame, const QByteArray& data)
{
    return headerByte(codec, keyFrame) + data;
}

QByteArray FlvVideoTag::packAvc(
    AvcPacketType type, bool keyFrame, qint32 compositionTime, const QByteArray& data)
{
    QByteArray body;
    body.reserve(5 + data.size());
    body += headerByte(Avc, keyFrame);
    body += char(type);
    // High byte first, in two's complement: -40 is written as ff ff d8, which parse turns back
    // with 0xffffd8 - 0x1000000 = -40.
    body += char((compositionTime >> 16) & 0xff);
    body += char((compositionTime >> 8) & 0xff);
    body += char(compositionTime & 0xff);
    body += data;
    return body;
}

std::optional<FlvVideoTag::Parsed> FlvVideoTag::parse(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    Parsed parsed;
    const auto first = quint8(body[0]);
    parsed.frameType = FrameType(first >> 4);
    parsed.codec = Codec(first & 0x0f);
    if (parsed.codec != Avc) {
        parsed.data = body.mid(1);
        return parsed;
    }
    // Exactly five bytes pass, with empty data.
    if (body.size() < 5)
        return std::nullopt;
    parsed.avcPacketType = AvcPacketType(quint8(body[1]));
    const qint32 raw = (quint8(body[2]) << 16) | (quint8(body[3]) << 8) | quint8(body[4]);
    parsed.compositionTime = (raw & 0x800000) ? raw - 0x1000000 : raw; // sign-extend 24 bits
    parsed.data = body.mid(5);
    return parsed;
}
