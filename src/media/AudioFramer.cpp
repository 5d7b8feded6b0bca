/*
 * Collects converted mono sound in one byte buffer and cuts frames from its front; call next()
 * until it returns nothing, since one add() may complete several frames.
 */
#include "AudioFramer.h"

AudioFramer::AudioFramer(int sampleRate, int frameSamples)
    : m_sampleRate(sampleRate)
    , m_frameSamples(frameSamples)
    , m_resampler(sampleRate, 1)
{
}

void AudioFramer::add(const AudioChunk& input)
{
    const AudioChunk chunk = input.sampleRate == m_sampleRate && input.channels == 1
        ? input
        : m_resampler.convert(input);
    // The time belongs to the first sample held, so a chunk appended to a remainder does not
    // change it.
    if (m_pending.isEmpty())
        m_pendingTimestamp = chunk.timestamp;
    m_pending += chunk.pcm;
}

std::optional<AudioChunk> AudioFramer::next()
{
    const qsizetype frameBytes = qsizetype(m_frameSamples) * 2;
    if (frameBytes <= 0 || m_pending.size() < frameBytes)
        return std::nullopt;
    AudioChunk frame;
    frame.sampleRate = m_sampleRate;
    frame.channels = 1;
    frame.timestamp = m_pendingTimestamp;
    frame.pcm = m_pending.left(frameBytes);
    m_pending.remove(0, frameBytes);
    // 320 samples at 16000 Hz are 640 bytes and move the time on by 20 ms.
    m_pendingTimestamp += quint32(qint64(m_frameSamples) * 1000 / m_sampleRate);
    return frame;
}
