#pragma once

#include <QByteArray>
#include <QMetaType>

// Interleaved signed 16-bit PCM with its rate, channel count and the time of its first
// sample in milliseconds.
struct AudioChunk {
    QByteArray pcm;
    int sampleRate = 16000;
    int channels = 1;
    quint32 timestamp = 0;

    int frames() const { return channels > 0 ? int(pcm.size() / (2 * channels)) : 0; }
    const qint16* samples() const { return reinterpret_cast<const qint16*>(pcm.constData()); }
    qint64 durationUs() const
    {
        return sampleRate > 0 ? qint64(frames()) * 1000000 / sampleRate : 0;
    }
};

Q_DECLARE_METATYPE(AudioChunk)
