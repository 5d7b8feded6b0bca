/*
 * Makes a sine tone paced by elapsed time: the timer only prompts produce(), which works out how
 * many samples are owed and delivers them as one chunk.
 */
#include "SyntheticMicrophone.h"

#include "media/FrameClock.h"

#include <cmath>
#include <numbers>

SyntheticMicrophone::SyntheticMicrophone(QObject* parent)
    : AudioSource(parent)
{
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &SyntheticMicrophone::produce);
    m_tick.start(20);
    m_running.start();
}

void SyntheticMicrophone::produce()
{
    // As many samples as real time has asked for, so late ticks do not slow the tone.
    const qint64 due = m_running.elapsed() * sampleRate / 1000;
    // At a rate of 16000, for example, 45 ms elapsed with 320 samples made leaves 400 to make.
    const int count = int(due - m_samplesMade);
    if (count <= 0)
        return;
    AudioChunk chunk;
    chunk.sampleRate = sampleRate;
    chunk.channels = 1;
    // Dated back by the chunk's length, to its first sample.
    chunk.timestamp = FrameClock::now() - quint32(count * 1000 / sampleRate);
    chunk.pcm.resize(qsizetype(count) * 2);
    auto* samples = reinterpret_cast<qint16*>(chunk.pcm.data());
    for (int i = 0; i < count; ++i) {
        // Counting from the running total keeps the phase continuous between chunks.
        const double t = double(m_samplesMade + i) / sampleRate;
        samples[i] = qint16(16384 * std::sin(2 * std::numbers::pi * 440 * t));
    }
    m_samplesMade = due;
    deliver(chunk);
}
