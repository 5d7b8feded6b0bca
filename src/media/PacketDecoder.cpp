/*
 * Wraps FFmpeg's send and receive calls so that one packet in gives back a list of the frames now
 * ready. Both ways of opening allocate a context, fill it and end in finishOpen(), and a failure
 * on the way leaves no context, so isOpen() is false. Decoding while closed yields an empty list.
 */
#include "PacketDecoder.h"

bool PacketDecoder::open(const char* name, const QByteArray& extradata, const Configure& configure)
{
    const AVCodec* codec = avcodec_find_decoder_by_name(name);
    m_context.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!m_context)
        return false;
    if (!extradata.isEmpty()) {
        // The context owns this buffer and frees it with FFmpeg's allocator, hence av_mallocz; the
        // zeroed padding is there because FFmpeg's readers may run past the end of the data.
        m_context->extradata = static_cast<uint8_t*>(
            av_mallocz(size_t(extradata.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(m_context->extradata, extradata.constData(), size_t(extradata.size()));
        m_context->extradata_size = int(extradata.size());
    }
    // Runs before avcodec_open2, which reads the settings the caller makes here.
    if (configure)
        configure(m_context.get());
    return finishOpen(codec);
}

bool PacketDecoder::open(const AVCodecParameters* parameters)
{
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    m_context.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!m_context || avcodec_parameters_to_context(m_context.get(), parameters) < 0) {
        m_context.reset();
        return false;
    }
    return finishOpen(codec);
}

bool PacketDecoder::finishOpen(const AVCodec* codec)
{
    // One thread: frame threads would hold back each picture by a frame per thread.
    m_context->thread_count = 1;
    if (avcodec_open2(m_context.get(), codec, nullptr) < 0)
        m_context.reset();
    return isOpen();
}

std::vector<AvFramePtr> PacketDecoder::decode(
    const QByteArray& data, qint64 pts, qint64 dts, bool keyFrame)
{
    if (!m_context || data.isEmpty())
        return {};
    AvPacketPtr packet(av_packet_alloc());
    if (av_new_packet(packet.get(), int(data.size())) < 0)
        return {};
    memcpy(packet->data, data.constData(), size_t(data.size()));
    packet->pts = pts;
    packet->dts = dts;
    if (keyFrame)
        packet->flags |= AV_PKT_FLAG_KEY;
    return decode(packet.get());
}

std::vector<AvFramePtr> PacketDecoder::decode(AVPacket* packet)
{
    std::vector<AvFramePtr> frames;
    if (!m_context || avcodec_send_packet(m_context.get(), packet) < 0)
        return frames;
    // One packet can complete no frame, one or several. A negative result ends the loop both when
    // the decoder wants more input and when it is fully drained.
    for (;;) {
        AvFramePtr frame(av_frame_alloc());
        if (avcodec_receive_frame(m_context.get(), frame.get()) < 0)
            break;
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Needed after a seek, and also after a drain, since a drained decoder accepts no packets until
// its buffers are flushed.
void PacketDecoder::flush()
{
    if (m_context)
        avcodec_flush_buffers(m_context.get());
}
