#pragma once

#include "media/AvPointers.h"
#include "media/FrameConverter.h"
#include "media/MediaPacket.h"
#include "media/VideoEncoderSettings.h"

#include <QList>

// Encodes pictures into FLV video tag bodies: Sorenson H.263, or H.264 Baseline level 3.1
// without B-frames, whose first output is the AVC sequence header. Runs synchronously;
// LiveEncoder puts it on a worker thread.
class VideoEncoder {
public:
    explicit VideoEncoder(const VideoEncoderSettings& settings);

    bool isOpen() const { return bool(m_context); }
    const VideoEncoderSettings& settings() const { return m_settings; }
    // Scales the picture to the encoder's size; timestamps are milliseconds.
    QList<MediaPacket> encode(const QImage& picture, quint32 timestamp);

private:
    bool open();
    QList<MediaPacket> drain();

    VideoEncoderSettings m_settings;
    AvCodecContextPtr m_context;
    AvPacketPtr m_packet;
    FrameConverter m_converter;
    bool m_headerSent = false;
    qint64 m_lastPts = -1;
};
