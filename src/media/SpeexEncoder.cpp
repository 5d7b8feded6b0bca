/*
 * Turns sound into Speex packets through FFmpeg: the framer cuts the input into pieces, and each
 * piece is encoded and wrapped as a tag body. If the codec is missing or does not open, no context
 * is kept and encode() returns an empty list.
 */
#include "SpeexEncoder.h"

#include "media/FlvAudioTag.h"

extern "C" {
#include <libavutil/opt.h>
}

SpeexEncoder::SpeexEncoder(int quality)
    : m_packet(av_packet_alloc())
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libspeex");
    if (!codec)
        return;
    m_context.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = m_context.get();
    c->sample_rate = sampleRate;
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&c->ch_layout, 1);
    c->time_base = { 1, sampleRate };
    // These options must be set before avcodec_open2 to take effect; a quality of 12 is clamped to
    // 10.
    av_opt_set_int(c->priv_data, "cbr_quality", std::clamp(quality, 0, 10), 0);
    av_opt_set_int(c->priv_data, "frames_per_packet", 1, 0);
    if (avcodec_open2(c, codec, nullptr) < 0)
        m_context.reset();
    else
        m_framer.setFrameSamples(c->frame_size);
}

QList<MediaPacket> SpeexEncoder::encode(const AudioChunk& input)
{
    if (!m_context)
        return {};
    AVCodecContext* c = m_context.get();
    m_framer.add(input);
    QList<MediaPacket> packets;
    while (const std::optional<AudioChunk> pcm = m_framer.next()) {
        AvFramePtr frame(av_frame_alloc());
        frame->nb_samples = c->frame_size;
        frame->format = c->sample_fmt;
        frame->sample_rate = sampleRate;
        av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            break;
        // Relies on a piece holding no more than frame_size mono samples, which is what the buffer
        // was allocated for.
        memcpy(frame->data[0], pcm->pcm.constData(), size_t(pcm->pcm.size()));
        const quint32 timestamp = pcm->timestamp;
        if (avcodec_send_frame(c, frame.get()) < 0)
            break;
        while (avcodec_receive_packet(c, m_packet.get()) >= 0) {
            packets.append({ MediaPacket::Kind::Audio, timestamp,
                FlvAudioTag::packSpeex(
                    QByteArray(reinterpret_cast<const char*>(m_packet->data), m_packet->size)) });
            // The byte array has copied the data, so the one packet object can be emptied and used
            // again.
            av_packet_unref(m_packet.get());
        }
    }
    return packets;
}
