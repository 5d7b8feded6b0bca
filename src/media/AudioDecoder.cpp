/*
 * Turns one FLV audio tag body at a time into PCM chunks: the tag is parsed, the decoder opened or
 * reused, and each decoded frame resampled. The open decoder and the AAC configuration are kept
 * between calls, so tags have to arrive in stream order.
 */
#include "AudioDecoder.h"

namespace {
const char* decoderName(FlvAudioTag::Format format)
{
    switch (format) {
    case FlvAudioTag::Mp3:
    case FlvAudioTag::Mp38k:
        return "mp3";
    case FlvAudioTag::Nellymoser16k:
    case FlvAudioTag::Nellymoser8k:
    case FlvAudioTag::Nellymoser:
        return "nellymoser";
    case FlvAudioTag::Aac:
        return "aac";
    case FlvAudioTag::Speex:
        return "speex";
    }
    // A format without a name here makes prepare() fail, and its tags yield no sound.
    return nullptr;
}
} // namespace

AudioDecoder::AudioDecoder(int outputRate, int outputChannels)
    : m_resampler(outputRate, outputChannels)
{
}

bool AudioDecoder::prepare(const FlvAudioTag::Parsed& tag)
{
    // AAC and MP3 describe their own rate; the header's bits are only a hint for them.
    const bool selfDescribing = tag.format == FlvAudioTag::Aac || tag.format == FlvAudioTag::Mp3
        || tag.format == FlvAudioTag::Mp38k;
    // Reopening would lose the decoder's state, so it is kept while the format matches. Speex and
    // Nellymoser also need the same rate and channel count.
    if (m_decoder.isOpen() && m_format == tag.format
        && (selfDescribing || (m_rate == tag.sampleRate && m_channels == tag.channels)))
        return true;
    m_format = tag.format;
    m_rate = tag.sampleRate;
    m_channels = tag.channels;
    const char* name = decoderName(tag.format);
    return name
        && m_decoder.open(name, tag.format == FlvAudioTag::Aac ? m_aacConfig : QByteArray(),
            [&tag](AVCodecContext* c) {
                c->sample_rate = tag.sampleRate;
                av_channel_layout_uninit(&c->ch_layout);
                av_channel_layout_default(&c->ch_layout, tag.channels);
            });
}

QList<AudioChunk> AudioDecoder::decode(const QByteArray& body, quint32 timestamp)
{
    const auto tag = FlvAudioTag::parse(body);
    if (!tag)
        return {};
    if (tag->aacSequenceHeader) {
        m_aacConfig = tag->data;
        // Closing forces the next AAC tag to open the decoder with the new configuration.
        m_decoder.close();
        return {};
    }
    // AAC frames that come before their configuration are dropped.
    if (tag->format == FlvAudioTag::Aac && m_aacConfig.isEmpty())
        return {};
    if (!prepare(*tag))
        return {};
    QList<AudioChunk> chunks;
    quint32 at = timestamp;
    for (const AvFramePtr& frame : m_decoder.decode(tag->data, timestamp, timestamp, true)) {
        AudioChunk chunk = m_resampler.convert(frame.get(), at);
        // Each frame's time follows from the decoded samples before it: 1152 samples at 44100 Hz
        // add 26 ms, so frames of a tag at 1000 get 1000 and 1026. The time moves on even if the
        // resampler returned nothing.
        if (frame->sample_rate > 0)
            at += quint32(qint64(frame->nb_samples) * 1000 / frame->sample_rate);
        if (chunk.frames() > 0)
            chunks.append(chunk);
    }
    return chunks;
}
