/*
 * Scales each captured chunk in place by the gain, then meters it and emits it, so the activity
 * level is measured after the gain.
 */
#include "AudioSource.h"

AudioSource::AudioSource(QObject* parent)
    : QObject(parent)
{
}

void AudioSource::deliver(AudioChunk chunk)
{
    if (m_gain != 50) {
        const double factor = m_gain / 50.0;
        auto* samples = reinterpret_cast<qint16*>(chunk.pcm.data());
        for (int i = 0, n = chunk.frames() * chunk.channels; i < n; ++i)
            samples[i] = qint16(std::clamp(samples[i] * factor, -32768.0, 32767.0));
    }
    m_meter.measure(chunk);
    emit samplesCaptured(chunk);
}
