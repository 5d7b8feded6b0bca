/*
 * Buffers PCM between decoder and output. write() brings sound to the output's format and appends
 * it to the queue; a repeating timer calls the subclass's pump(), and take() is where sound leaves
 * the queue, passing through volume, meter and playback mix on the way.
 */
#include "SoundOutput.h"

#include "media/DeviceSoundOutput.h"
#include "media/NullSoundOutput.h"

#include <QMediaDevices>

namespace {
// A live stream that outruns the speaker loses its oldest sound instead of piling up.
constexpr qint64 maxQueuedUs = 2000000;
constexpr int pumpIntervalMs = 10;
} // namespace

std::unique_ptr<SoundOutput> SoundOutput::create(QObject* parent)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return std::make_unique<NullSoundOutput>(parent);
    return std::make_unique<DeviceSoundOutput>(QMediaDevices::defaultAudioOutput(), parent);
}

SoundOutput::SoundOutput(int sampleRate, int channels, QObject* parent)
    : QObject(parent)
    , m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_resampler(sampleRate, channels)
{
    m_pump.setTimerType(Qt::PreciseTimer);
    // take() measures nothing when the queue is empty, so without this reset the last peak would
    // stay.
    connect(&m_pump, &QTimer::timeout, this, [this] {
        pump();
        if (m_queue.isEmpty())
            m_meter.reset();
    });
    m_pump.start(pumpIntervalMs);
}

SoundOutput::~SoundOutput()
{
    PlaybackMix::instance().removeSource(this);
}

void SoundOutput::write(const AudioChunk& chunk)
{
    if (chunk.sampleRate == m_sampleRate && chunk.channels == m_channels)
        m_queue += chunk.pcm;
    else
        m_queue += m_resampler.convert(chunk).pcm;
    // At 48000 Hz stereo the limit is 96000 frames, or 384000 bytes; the excess is cut from the
    // front.
    const qsizetype limit = bytesFor(maxQueuedUs);
    if (m_queue.size() > limit)
        m_queue.remove(0, m_queue.size() - limit);
}

void SoundOutput::clear()
{
    m_queue.clear();
    m_meter.reset();
}

qint64 SoundOutput::queuedMs() const
{
    return qint64(m_queue.size()) * 1000 / (qint64(m_sampleRate) * m_channels * 2);
}

qsizetype SoundOutput::bytesFor(qint64 us) const
{
    // Rounding happens in frames, before the step to bytes, so the result never splits a frame.
    const qint64 frames = us * m_sampleRate / 1000000;
    return qsizetype(frames * m_channels * 2);
}

QByteArray SoundOutput::take(qsizetype maxBytes)
{
    const qsizetype frameBytes = qsizetype(m_channels) * 2;
    // Rounds down to whole frames: 1023 bytes of stereo give 1020, and the remainder stays queued.
    const qsizetype n = std::min(maxBytes, m_queue.size()) / frameBytes * frameBytes;
    QByteArray out = m_queue.left(n);
    m_queue.remove(0, n);
    // Scaling on the way out lets a volume change reach sound already queued, and the meter and
    // the mix get the scaled samples.
    if (m_volume < 1.0) {
        auto* samples = reinterpret_cast<qint16*>(out.data());
        for (qsizetype i = 0; i < n / 2; ++i)
            samples[i] = qint16(samples[i] * m_volume);
    }
    if (n > 0) {
        m_meter.measure(
            reinterpret_cast<const qint16*>(out.constData()), int(n / frameBytes), m_channels);
        if (PlaybackMix::instance().isWanted())
            PlaybackMix::instance().add(
                this, m_reference.convert({ out, m_sampleRate, m_channels, 0 }));
    }
    return out;
}
