/*
 * Keeps a sound looping by topping up the output from a timer. The samples are brought to the
 * output's format once, at construction, so feeding is just slicing bytes and moving a position
 * that wraps at the end.
 */
#include "LoopingSound.h"

#include "media/AudioResampler.h"
#include "media/SoundOutput.h"

namespace {
constexpr qint64 aheadMs = 200;
constexpr int pieceMs = 50;
constexpr int feedIntervalMs = 20;
} // namespace

LoopingSound::LoopingSound(const AudioChunk& sound, SoundOutput& output, QObject* parent)
    : QObject(parent)
    , m_output(output)
{
    if (sound.sampleRate == output.sampleRate() && sound.channels == output.channels()) {
        m_sound = sound.pcm;
    } else {
        AudioResampler resampler(output.sampleRate(), output.channels());
        m_sound = resampler.convert(sound).pcm;
    }
    m_feed.setTimerType(Qt::PreciseTimer);
    connect(&m_feed, &QTimer::timeout, this, &LoopingSound::feed);
}

void LoopingSound::play()
{
    m_output.clear();
    m_position = 0;
    // An empty sound must not reach feed: its pieces would add nothing to the queue and the loop
    // there would not end.
    if (m_sound.isEmpty())
        return;
    feed();
    m_feed.start(feedIntervalMs);
}

void LoopingSound::stop()
{
    m_feed.stop();
    m_output.clear();
}

double LoopingSound::peak() const
{
    return isPlaying() ? m_output.peak() : 0.0;
}

void LoopingSound::feed()
{
    const qsizetype frameBytes = qsizetype(m_output.channels()) * 2;
    // Divided before multiplying by the frame size, so a piece holds whole frames: 22050 Hz stereo
    // gives 1102 frames, 4408 bytes.
    const qsizetype pieceBytes = qsizetype(m_output.sampleRate()) * pieceMs / 1000 * frameBytes;
    while (m_output.queuedMs() < aheadMs) {
        AudioChunk piece;
        piece.sampleRate = m_output.sampleRate();
        piece.channels = m_output.channels();
        piece.pcm = m_sound.mid(m_position, pieceBytes);
        m_position += piece.pcm.size();
        // The last piece may be shorter; the next starts again at the beginning.
        if (m_position >= m_sound.size())
            m_position = 0;
        m_output.write(piece);
    }
}
