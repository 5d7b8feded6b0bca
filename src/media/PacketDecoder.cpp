#include "PacketDecoder.h"

#include <algorithm>
#include <climits>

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
    if (!m_context || data.isEmpty() || !fillPacket(data))
        return {};
    m_packet->pts = pts;
    m_packet->dts = dts;
    m_packet->flags = keyFrame ? AV_PKT_FLAG_KEY : 0;
    return decode(m_packet.get());
}

// The packet's buffer is written again while the decoder holds no reference to it and it
// is large enough, rather than one allocated for every packet of a stream; a new one has
// room to spare for the larger key frames.
bool PacketDecoder::fillPacket(const QByteArray& data)
{
    const size_t size = size_t(data.size());
    if (!m_packet)
        m_packet.reset(av_packet_alloc());
    if (!m_packet)
        return false;
    const AVBufferRef* buffer = m_packet->buf;
    if (!buffer || !av_buffer_is_writable(buffer)
        || buffer->size < size + AV_INPUT_BUFFER_PADDING_SIZE || m_packet->side_data_elems) {
        av_packet_unref(m_packet.get());
        const size_t room
            = std::min(size + size / 2, size_t(INT_MAX - AV_INPUT_BUFFER_PADDING_SIZE));
        if (size > room || av_new_packet(m_packet.get(), int(room)) < 0)
            return false;
    }
    m_packet->data = m_packet->buf->data;
    m_packet->size = int(size);
    memcpy(m_packet->data, data.constData(), size);
    memset(m_packet->data + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    return true;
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
