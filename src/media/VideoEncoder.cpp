/*
 * Feeds pictures to an FFmpeg encoder and wraps what comes out as FLV video packets. The
 * constructor opens the encoder and on failure drops the context, so that isOpen() is false and
 * encode() returns nothing. encode() scales the picture, gives it a rising timestamp, puts the
 * H.264 configuration ahead of the first picture and lets drain() collect the finished packets.
 */
#include "VideoEncoder.h"

#include "media/AvcBitstream.h"
#include "media/FlvVideoTag.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cmath>

namespace {
// Picture quality 0..100 onto the encoders' own scales: the H.263 quantiser (2 best,
// 31 worst) and x264's constant rate factor.
int quantiserFor(int quality)
{
    // Quality 100 gives 2, 0 gives 31, and 80 gives 2 + round(5.8) = 8.
    return 2 + int(std::lround((100 - std::clamp(quality, 0, 100)) * 29 / 100.0));
}

double rateFactorFor(int quality)
{
    // Quality 100 gives 18, 80 gives 24.6 and 0 gives 51.
    return 51.0 - std::clamp(quality, 0, 100) * 0.33;
}
} // namespace

VideoEncoder::VideoEncoder(const VideoEncoderSettings& settings)
    : m_settings(settings)
    , m_packet(av_packet_alloc())
{
    if (!open())
        m_context.reset();
}

bool VideoEncoder::open()
{
    const bool h264 = m_settings.codec == VideoEncoderSettings::Codec::H264;
    const AVCodec* codec = avcodec_find_encoder_by_name(h264 ? "libx264" : "flv");
    if (!codec || m_settings.size.isEmpty())
        return false;
    m_context.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = m_context.get();
    // Both codecs work on 16x16 macroblocks; odd sizes are rounded down to even.
    c->width = m_settings.size.width() & ~1;
    c->height = m_settings.size.height() & ~1;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = { 1, 1000 };
    c->framerate = { std::max(1, m_settings.fps), 1 };
    c->gop_size = std::max(1, m_settings.keyFrameInterval);
    c->max_b_frames = 0;
    c->thread_count = 1;
    // The setting is in bytes and FFmpeg counts bits: 50000 becomes 400000. The buffer holds one
    // second at that rate.
    if (m_settings.bitrate > 0) {
        c->bit_rate = qint64(m_settings.bitrate) * 8;
        c->rc_max_rate = c->bit_rate;
        c->rc_buffer_size = int(c->bit_rate);
    }
    if (h264) {
        // Puts the parameter sets into extradata, where encode() reads them for the sequence
        // header.
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        c->profile = FF_PROFILE_H264_BASELINE;
        c->level = 31;
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        av_opt_set(c->priv_data, "profile", "baseline", 0);
        if (m_settings.bitrate <= 0)
            av_opt_set_double(c->priv_data, "crf", rateFactorFor(m_settings.quality), 0);
    } else if (m_settings.bitrate <= 0) {
        // With this flag the H.263 encoder holds a fixed quantiser, given in lambda units, instead
        // of aiming at a bit rate.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * quantiserFor(m_settings.quality);
    }
    return avcodec_open2(c, codec, nullptr) >= 0;
}

QList<MediaPacket> VideoEncoder::encode(const QImage& picture, quint32 timestamp)
{
    if (!m_context)
        return {};
    AVCodecContext* c = m_context.get();
    AvFramePtr frame = m_converter.toFrame(picture, { c->width, c->height });
    if (!frame)
        return {};
    // Encoders need rising timestamps; two captures in the same millisecond still differ.
    m_lastPts = std::max<qint64>(m_lastPts + 1, timestamp);
    // Captures at 40, 40 and 30 get 40, 41 and 42.
    frame->pts = m_lastPts;
    QList<MediaPacket> packets;
    if (!m_headerSent && m_settings.codec == VideoEncoderSettings::Codec::H264) {
        const QByteArray record = AvcBitstream::decoderConfigurationRecord(
            QByteArray(reinterpret_cast<const char*>(c->extradata), c->extradata_size));
        // Nothing is sent without a configuration; m_headerSent stays false, so the next picture
        // tries again.
        if (record.isEmpty())
            return {};
        packets.append({ MediaPacket::Kind::Video, timestamp,
            FlvVideoTag::packAvc(FlvVideoTag::SequenceHeader, true, 0, record) });
        m_headerSent = true;
    }
    // The header may already be in packets and is not made twice, so it is returned even when this
    // picture fails.
    if (avcodec_send_frame(c, frame.get()) < 0)
        return packets;
    packets += drain();
    return packets;
}

QList<MediaPacket> VideoEncoder::drain()
{
    QList<MediaPacket> packets;
    AVPacket* p = m_packet.get();
    while (avcodec_receive_packet(m_context.get(), p) >= 0) {
        // Copied, since the packet's buffer is released below and p is used again.
        const QByteArray data(reinterpret_cast<const char*>(p->data), p->size);
        const bool key = p->flags & AV_PKT_FLAG_KEY;
        const auto dts = quint32(p->dts == AV_NOPTS_VALUE ? p->pts : p->dts);
        QByteArray body;
        if (m_settings.codec == VideoEncoderSettings::Codec::H264)
            body = FlvVideoTag::packAvc(FlvVideoTag::Nalu, key, qint32(p->pts - qint64(dts)),
                AvcBitstream::toLengthPrefixed(data));
        else
            body = FlvVideoTag::pack(FlvVideoTag::SorensonH263, key, data);
        packets.append({ MediaPacket::Kind::Video, dts, body });
        av_packet_unref(p);
    }
    return packets;
}
