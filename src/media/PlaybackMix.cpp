#include "PlaybackMix.h"

#include <algorithm>

namespace {
// Sound more than this far ahead of the clock is dropped: an output does not hand out
// more than its device buffer at once, so only a stalled clock gets here.
constexpr qint64 maxAheadSamples = PlaybackMix::sampleRate;
constexpr int flushIntervalMs = 20;
} // namespace

PlaybackMix& PlaybackMix::instance()
{
    static PlaybackMix mix;
    return mix;
}

PlaybackMix::PlaybackMix()
{
    m_clock.start();
    m_flush.setTimerType(Qt::PreciseTimer);
    connect(&m_flush, &QTimer::timeout, this, &PlaybackMix::flush);
}

void PlaybackMix::addListener()
{
    if (m_listeners++ == 0) {
        m_base = nowSample();
        m_pending.clear();
        m_cursors.clear();
        m_flush.start(flushIntervalMs);
    }
}

void PlaybackMix::removeListener()
{
    if (m_listeners > 0 && --m_listeners == 0) {
        m_flush.stop();
        m_pending.clear();
        m_cursors.clear();
    }
}

qint64 PlaybackMix::nowSample() const
{
    return m_clock.nsecsElapsed() * sampleRate / 1000000000;
}

void PlaybackMix::add(const void* source, const AudioChunk& played)
{
    if (!isWanted() || played.sampleRate != sampleRate || played.channels != 1)
        return;
    const qint64 now = nowSample();
    qint64& cursor = m_cursors.try_emplace(source, now).first->second;
    cursor = std::max({ cursor, now, m_base });
    const int frames = played.frames();
    const qint64 end = std::min(cursor + frames, now + maxAheadSamples);
    if (end <= cursor)
        return;
    const qsizetype offset = qsizetype(cursor - m_base);
    const qsizetype count = qsizetype(end - cursor);
    if (qsizetype(m_pending.size()) < offset + count)
        m_pending.resize(size_t(offset + count), 0);
    const qint16* samples = played.samples();
    for (qsizetype i = 0; i < count; ++i)
        m_pending[size_t(offset + i)] += samples[i];
    cursor = end;
}

void PlaybackMix::removeSource(const void* source)
{
    m_cursors.erase(source);
}

// Whatever lies before the present is final: every whole frame of it goes out, silence
// where nothing played, so the reference keeps pace with the microphone.
void PlaybackMix::flush()
{
    const qint64 now = nowSample();
    if (now - m_base > maxAheadSamples) {
        // The event thread stalled: what it missed is not worth a burst of old frames.
        m_pending.clear();
        m_base = now - frameSamples;
    }
    while (now - m_base >= frameSamples) {
        AudioChunk frame;
        frame.sampleRate = sampleRate;
        frame.channels = 1;
        frame.pcm.resize(frameSamples * 2);
        auto* out = reinterpret_cast<qint16*>(frame.pcm.data());
        const size_t available = std::min<size_t>(m_pending.size(), frameSamples);
        for (size_t i = 0; i < size_t(frameSamples); ++i)
            out[i] = qint16(i < available ? std::clamp<qint32>(m_pending[i], -32768, 32767) : 0);
        m_pending.erase(m_pending.begin(), m_pending.begin() + qsizetype(available));
        m_base += frameSamples;
        emit mixed(frame);
    }
}
