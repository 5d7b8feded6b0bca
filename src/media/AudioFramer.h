#pragma once

#include "media/AudioChunk.h"
#include "media/AudioResampler.h"

#include <optional>

// Sound of any format and piece size cut into whole frames of mono sound at one rate,
// each stamped with the capture time of its first sample, as codecs and speech
// processing take it.
class AudioFramer {
public:
    explicit AudioFramer(int sampleRate = 16000, int frameSamples = 320);

    void setFrameSamples(int frameSamples) { m_frameSamples = frameSamples; }
    void add(const AudioChunk& chunk);
    // The next whole frame; nothing while less than one is held.
    std::optional<AudioChunk> next();

private:
    int m_sampleRate;
    int m_frameSamples;
    AudioResampler m_resampler;
    QByteArray m_pending;
    quint32 m_pendingTimestamp = 0;
};
