#pragma once

#include "media/AudioChunk.h"
#include "media/AudioResampler.h"
#include "media/PeakMeter.h"
#include "media/PlaybackMix.h"

#include <QObject>
#include <QTimer>

#include <memory>

// Where decoded sound goes: 16-bit PCM at the output's rate and channel count, queued and
// played at real time, with a volume and the peak of what is playing now. create() picks
// the machine's speaker, or a null output that only keeps the time when the machine has
// none, because attaching Qt's audio output without a device is not safe. What it plays
// goes into the playback mix while an echo canceller listens.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<SoundOutput> create(QObject* parent = nullptr);
    ~SoundOutput() override;

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    virtual bool hasDevice() const = 0;

    // Sound in another format is converted first.
    void write(const AudioChunk& chunk);
    void clear();
    qint64 queuedMs() const;

    double volume() const { return m_volume; }
    void setVolume(double volume) { m_volume = std::clamp(volume, 0.0, 1.0); }
    // Left-channel peak, 0 to 1, of the sound played in the latest step; 0 when silent.
    double peak() const { return m_meter.peak(); }

protected:
    SoundOutput(int sampleRate, int channels, QObject* parent);
    virtual void pump() = 0;
    qsizetype queuedBytes() const { return m_queue.size(); }
    // Takes up to maxBytes of whole frames from the queue, at the volume, and meters them.
    QByteArray take(qsizetype maxBytes);
    qsizetype bytesFor(qint64 us) const;

private:
    int m_sampleRate;
    int m_channels;
    double m_volume = 1.0;
    QByteArray m_queue;
    AudioResampler m_resampler;
    AudioResampler m_reference { PlaybackMix::sampleRate, 1 };
    PeakMeter m_meter;
    QTimer m_pump;
};
