/*
 * Puts a one-byte header before Speex packets, and splits a received audio body into format, rate,
 * channels and payload.
 */
#include "FlvAudioTag.h"

namespace {
constexpr char speexHeader = char(0xB2); // format 11, 16-bit, mono
constexpr int rates[] = { 5512, 11025, 22050, 44100 };
} // namespace

QByteArray FlvAudioTag::packSpeex(const QByteArray& packet)
{
    return speexHeader + packet;
}

std::optional<FlvAudioTag::Parsed> FlvAudioTag::parse(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    const auto first = quint8(body[0]);
    Parsed parsed;
    parsed.format = Format(first >> 4);
    // For 0x2F the format is 2, the rate index 3 (44100) and the low bit means stereo.
    parsed.sampleRate = rates[(first >> 2) & 3];
    parsed.channels = (first & 1) ? 2 : 1;
    int headerSize = 1;
    switch (parsed.format) {
    case Speex:
    case Nellymoser16k:
        // These formats fix their own rate, so the header's rate bits are overridden.
        parsed.sampleRate = 16000;
        parsed.channels = 1;
        break;
    case Nellymoser8k:
    case Mp38k:
        parsed.sampleRate = 8000;
        break;
    case Aac:
        // AAC has a second header byte, where 0 marks the sequence header.
        if (body.size() < 2)
            return std::nullopt;
        parsed.aacSequenceHeader = body[1] == 0;
        headerSize = 2;
        break;
    default:
        break;
    }
    parsed.data = body.mid(headerSize);
    return parsed;
}
