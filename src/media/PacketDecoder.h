#pragma once

#include "media/AvPointers.h"

#include <QByteArray>

#include <functional>
#include <vector>

// One FFmpeg decoder: opened by name (with the extradata a stream's header carried) or
// from a demuxed stream's parameters, fed whole packets, giving back every frame the
// packet completed.
class PacketDecoder {
public:
    using Configure = std::function<void(AVCodecContext*)>;

    bool open(const char* name, const QByteArray& extradata, const Configure& configure = {});
    bool open(const AVCodecParameters* parameters);
    void close() { m_context.reset(); }
    bool isOpen() const { return bool(m_context); }
    AVCodecContext* context() const { return m_context.get(); }

    // Some decoders (screen video) keep a key frame's picture to apply later frames to.
    std::vector<AvFramePtr> decode(const QByteArray& data, qint64 pts, qint64 dts, bool keyFrame);
    // Feeding no packet drains the frames the decoder still holds.
    std::vector<AvFramePtr> decode(AVPacket* packet);
    void flush();

private:
    bool finishOpen(const AVCodec* codec);
    bool fillPacket(const QByteArray& data);

    AvCodecContextPtr m_context;
    AvPacketPtr m_packet; // reused from one packet to the next
};
