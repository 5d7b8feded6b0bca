#pragma once

#include "media/AudioChunk.h"
#include "media/AudioFramer.h"
#include "media/AvPointers.h"
#include "media/MediaPacket.h"

#include <QList>

// Encodes sound into FLV Speex tag bodies: wideband, 16 kHz mono, one 20 ms frame per
// packet. Sound at any other rate is resampled first. Each packet is stamped with the
// capture time of its first sample.
class SpeexEncoder {
public:
    static constexpr int sampleRate = 16000;

    // quality: Speex's own 0..10 scale.
    explicit SpeexEncoder(int quality);

    bool isOpen() const { return bool(m_context); }
    QList<MediaPacket> encode(const AudioChunk& chunk);

private:
    AvCodecContextPtr m_context;
    AvPacketPtr m_packet;
    AudioFramer m_framer { sampleRate };
};
