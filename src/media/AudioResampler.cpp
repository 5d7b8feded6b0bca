/*
 * Converts sound to interleaved 16-bit PCM through swresample. Both convert() methods check their
 * input and describe it to run(), which does the work. The context is kept between calls, because
 * it may hold samples that belong to the next output, and is rebuilt only when the input or output
 * format changes.
 */
#include "AudioResampler.h"

AudioResampler::AudioResampler(int outputRate, int outputChannels)
    : m_outputRate(outputRate)
    , m_outputChannels(outputChannels)
{
}

void AudioResampler::setOutput(int rate, int channels)
{
    // Only stores the wish; run() notices the difference on its next call and rebuilds the
    // context.
    m_outputRate = rate;
    m_outputChannels = channels;
}

AudioChunk AudioResampler::convert(const AVFrame* frame, quint32 timestamp)
{
    if (!frame || frame->nb_samples <= 0 || frame->ch_layout.nb_channels <= 0)
        return {};
    // extended_data reaches all planes of planar sound, even with more channels than the fixed
    // data array holds.
    return run(frame->extended_data, frame->nb_samples, AVSampleFormat(frame->format),
        frame->sample_rate, frame->ch_layout, timestamp);
}

AudioChunk AudioResampler::convert(const AudioChunk& chunk)
{
    if (chunk.channels <= 0 || chunk.frames() == 0)
        return {};
    AVChannelLayout layout;
    av_channel_layout_default(&layout, chunk.channels);
    const auto* data = reinterpret_cast<const uint8_t*>(chunk.pcm.constData());
    // Interleaved sound is a single plane, so the address of one pointer serves as the plane list.
    return run(&data, chunk.frames(), AV_SAMPLE_FMT_S16, chunk.sampleRate, layout, chunk.timestamp);
}

AudioChunk AudioResampler::run(const uint8_t* const* planes, int frames, AVSampleFormat format,
    int rate, const AVChannelLayout& layout, quint32 timestamp)
{
    // A wish of 0 keeps the input's own value.
    const int outRate = m_outputRate > 0 ? m_outputRate : rate;
    const int wantedChannels = m_outputChannels > 0 ? m_outputChannels : layout.nb_channels;
    // Mono goes to two speakers at its own level on each; swresample would lower it 3 dB.
    const bool duplicate = layout.nb_channels == 1 && wantedChannels == 2;
    // swresample is asked for mono here, and the samples are doubled by hand at the end.
    const int outChannels = duplicate ? 1 : wantedChannels;
    if (rate <= 0)
        return {};
    if (!m_context || format != m_inFormat || rate != m_inRate || layout.nb_channels != m_inChannels
        || outRate != m_outRate || outChannels != m_outChannels) {
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, outChannels);
        AVChannelLayout inLayout = layout; // this FFmpeg takes the layouts as non-const
        SwrContext* context = nullptr;
        if (swr_alloc_set_opts2(&context, &outLayout, AV_SAMPLE_FMT_S16, outRate, &inLayout, format,
                rate, 0, nullptr)
                < 0
            || swr_init(context) < 0) {
            swr_free(&context);
            // Without a context the next call tries again, whatever its format.
            m_context.reset();
            return {};
        }
        m_context.reset(context);
        m_inFormat = format;
        m_inRate = rate;
        m_inChannels = layout.nb_channels;
        m_outRate = outRate;
        m_outChannels = outChannels;
    }
    // An upper bound that includes samples still held in the context; the buffer is cut to the
    // real count after the conversion.
    const int capacity = swr_get_out_samples(m_context.get(), frames);
    if (capacity <= 0)
        return {};
    AudioChunk chunk;
    chunk.sampleRate = outRate;
    chunk.channels = outChannels;
    chunk.timestamp = timestamp;
    // Two bytes per sample and channel: room for 960 stereo frames takes 3840 bytes.
    chunk.pcm.resize(qsizetype(capacity) * 2 * outChannels);
    auto* out = reinterpret_cast<uint8_t*>(chunk.pcm.data());
    const int converted
        = swr_convert(m_context.get(), &out, capacity, const_cast<const uint8_t**>(planes), frames);
    // A negative result is an error and leaves an empty chunk.
    chunk.pcm.resize(qsizetype(std::max(0, converted)) * 2 * outChannels);
    if (duplicate) {
        QByteArray stereo(chunk.pcm.size() * 2, Qt::Uninitialized);
        const auto* in = reinterpret_cast<const qint16*>(chunk.pcm.constData());
        auto* out = reinterpret_cast<qint16*>(stereo.data());
        // Each sample is written to both channels: 5, -3 becomes 5, 5, -3, -3.
        for (qsizetype i = 0; i < chunk.pcm.size() / 2; ++i)
            out[2 * i] = out[2 * i + 1] = in[i];
        chunk.pcm = stereo;
        chunk.channels = 2;
    }
    return chunk;
}
