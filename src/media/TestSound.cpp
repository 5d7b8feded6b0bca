#include "TestSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
struct Note {
    double startS;
    double lengthS;
    double frequency;
};

// C5, E5, G5, then the three together.
constexpr Note notes[] = { { 0.0, 0.45, 523.25 }, { 0.45, 0.45, 659.25 }, { 0.9, 0.45, 783.99 },
    { 1.35, 0.85, 523.25 }, { 1.35, 0.85, 659.25 }, { 1.35, 0.85, 783.99 } };
constexpr double level = 0.3; // per note: the chord of three stays below full scale

double tone(const Note& note, double t)
{
    const double local = t - note.startS;
    if (local < 0 || local >= note.lengthS)
        return 0;
    // A quick rise and an exponential fall, as a struck bell; the soft second harmonic
    // keeps it from sounding like a test tone.
    const double envelope = std::min(1.0, local / 0.01) * std::exp(-local * 4.0);
    const double phase = 2 * std::numbers::pi * note.frequency * local;
    return level * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
}
} // namespace

AudioChunk TestSound::make(int sampleRate, int channels)
{
    AudioChunk sound;
    sound.sampleRate = sampleRate;
    sound.channels = channels;
    const int frames = int(qint64(sampleRate) * durationMs / 1000);
    sound.pcm.resize(qsizetype(frames) * channels * 2);
    auto* samples = reinterpret_cast<qint16*>(sound.pcm.data());
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        double value = 0;
        for (const Note& note : notes)
            value += tone(note, t);
        const auto sample = qint16(std::clamp(value, -1.0, 1.0) * 32767);
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = sample;
    }
    return sound;
}
