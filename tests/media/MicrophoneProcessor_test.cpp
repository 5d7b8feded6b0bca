#include "media/MicrophoneProcessor.h"
#include "media/NullSoundOutput.h"
#include "media/PlaybackMix.h"

#include "support/Wait.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace {
constexpr int rate = MicrophoneProcessor::sampleRate;

AudioChunk pcm(const std::vector<qint16>& samples, int sampleRate = rate, quint32 timestamp = 0)
{
    AudioChunk chunk;
    chunk.sampleRate = sampleRate;
    chunk.channels = 1;
    chunk.timestamp = timestamp;
    chunk.pcm = QByteArray(
        reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(qint16)));
    return chunk;
}

// Speech-like: a few partials under a syllable-rate envelope, so the noise suppressor
// does not take it for steady noise.
std::vector<qint16> voice(int samples, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<qint16> out(static_cast<size_t>(samples));
    double phase[3] = {};
    const double base = 150 + random.bounded(100);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 3.7 * t);
        double value = 0;
        for (int k = 0; k < 3; ++k) {
            phase[k]
                += 2 * M_PI * base * (k + 1) * (1 + 0.05 * std::sin(2 * M_PI * 0.9 * t)) / rate;
            value += std::sin(phase[k]) / (k + 1);
        }
        out[size_t(i)] = qint16(6000 * envelope * value + random.bounded(200) - 100);
    }
    return out;
}

double energy(const QList<AudioChunk>& frames, qsizetype from)
{
    double sum = 0;
    for (qsizetype f = from; f < frames.size(); ++f) {
        std::vector<qint16> samples(size_t(frames[f].frames()));
        std::memcpy(samples.data(), frames[f].pcm.constData(), samples.size() * 2);
        for (const qint16 sample : samples)
            sum += double(sample) * sample;
    }
    return sum;
}

// Runs a near-end signal that holds a delayed, quieter copy of the far end through a
// processor, 20 ms at a time, the way the microphone and the speaker meet in a room.
QList<AudioChunk> runWithEcho(MicrophoneProcessor& processor, int seconds)
{
    const int total = seconds * rate;
    const std::vector<qint16> far = voice(total, 1);
    const int delay = rate * 30 / 1000;
    QList<AudioChunk> out;
    for (int at = 0; at + MicrophoneProcessor::frameSamples <= total;
         at += MicrophoneProcessor::frameSamples) {
        std::vector<qint16> farFrame(far.begin() + at, far.begin() + at + 320);
        std::vector<qint16> nearFrame(320);
        for (int i = 0; i < 320; ++i)
            nearFrame[size_t(i)] = at + i >= delay ? qint16(far[size_t(at + i - delay)] / 2) : 0;
        processor.addFarEnd(pcm(farFrame));
        out += processor.process(pcm(nearFrame, rate, quint32(at / 16)));
    }
    return out;
}
} // namespace

TEST(MicrophoneProcessor, CutsAnySoundIntoStampedFramesAtTheGivenGain)
{
    MicrophoneSettings plain;
    plain.echoSuppression = false;
    plain.noiseSuppressionDb = 0;
    plain.gain = 50;
    MicrophoneSettings quieter = plain;
    quieter.gain = 30;
    MicrophoneProcessor unity(plain);
    MicrophoneProcessor reduced(quieter);

    const std::vector<qint16> sound = voice(rate, 7); // one second
    QList<AudioChunk> a;
    QList<AudioChunk> b;
    // Pieces of 7 ms, which never line up with a frame.
    for (size_t at = 0; at < sound.size(); at += 112) {
        std::vector<qint16> piece(sound.begin() + qsizetype(at),
            sound.begin() + qsizetype(std::min(sound.size(), at + 112)));
        a += unity.process(pcm(piece, rate, quint32(1000 + at / 16)));
        b += reduced.process(pcm(piece, rate, quint32(1000 + at / 16)));
    }
    ASSERT_EQ(a.size(), 50);
    ASSERT_EQ(b.size(), 50);
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].frames(), 320);
        EXPECT_EQ(a[i].sampleRate, rate);
        EXPECT_EQ(a[i].channels, 1);
        EXPECT_EQ(a[i].timestamp, quint32(1000 + 20 * i));
    }
    // Linear gain of 30/50 on the level, so 0.36 on the energy.
    EXPECT_NEAR(energy(b, 10) / energy(a, 10), 0.36, 0.08);
}

TEST(MicrophoneProcessor, ConvertsOtherFormatsToWidebandMono)
{
    MicrophoneSettings settings;
    settings.echoSuppression = false;
    MicrophoneProcessor processor(settings);
    AudioChunk stereo;
    stereo.sampleRate = 48000;
    stereo.channels = 2;
    stereo.pcm = QByteArray(48000 * 2 * 2 / 10, '\0'); // 100 ms
    QList<AudioChunk> frames;
    for (int i = 0; i < 5; ++i)
        frames += processor.process(stereo);
    // The resampler holds back a few samples, at most one frame's worth.
    EXPECT_GE(frames.size(), 24);
    EXPECT_LE(frames.size(), 25);
    for (const AudioChunk& frame : frames)
        EXPECT_EQ(frame.frames(), 320);
}

TEST(MicrophoneProcessor, EchoOfThePlayedSoundIsRemovedOnlyWithTheReference)
{
    MicrophoneSettings settings; // the publishing settings: echo on, -30 dB, gain 30
    MicrophoneSettings withoutEcho = settings;
    withoutEcho.echoSuppression = false;
    MicrophoneProcessor cancelling(settings);
    MicrophoneProcessor plain(withoutEcho);
    const QList<AudioChunk> cancelled = runWithEcho(cancelling, 8);
    const QList<AudioChunk> passed = runWithEcho(plain, 8);
    ASSERT_EQ(cancelled.size(), passed.size());
    // Past the canceller's learning, the echo is at least 10 dB down on what the same
    // chain leaves without the reference.
    const qsizetype settled = cancelled.size() / 2;
    EXPECT_LT(energy(cancelled, settled), 0.1 * energy(passed, settled));
    EXPECT_GT(energy(passed, settled), 0);
}

TEST(MicrophoneProcessor, SilenceGateHoldsBackFramesOnlyAfterTheTimeOut)
{
    struct Case {
        int silenceLevel;
        int expectedFrames;
    };
    // Three seconds of silence: level 0 sends every frame; a level above it sends the
    // first two seconds (the time-out) and nothing after.
    for (const Case& c : { Case { 0, 150 }, Case { 10, 99 } }) {
        MicrophoneSettings settings;
        settings.echoSuppression = false;
        settings.silenceLevel = c.silenceLevel;
        MicrophoneProcessor processor(settings);
        int sent = 0;
        for (int i = 0; i < 150; ++i)
            sent += int(processor.process(pcm(std::vector<qint16>(320, 0))).size());
        EXPECT_EQ(sent, c.expectedFrames) << "silence level " << c.silenceLevel;
        // Sound opens the gate again at once.
        EXPECT_GE(processor.process(pcm(voice(640, 3))).size(), 1);
    }
}

TEST(PlaybackMix, SumsWhatEveryOutputPlaysWhileSomeoneListens)
{
    PlaybackMix& mix = PlaybackMix::instance();
    NullSoundOutput first;
    NullSoundOutput second;
    AudioChunk tone = pcm(std::vector<qint16>(rate / 2, 4000)); // 500 ms, constant
    first.write(tone);
    second.write(tone);
    testsupport::runEventLoop(100);
    EXPECT_FALSE(mix.isWanted()); // nobody listens: nothing is gathered

    MicrophoneProcessor listener; // echo suppression on by default
    EXPECT_TRUE(mix.isWanted());
    int loudest = 0;
    int frames = 0;
    QObject guard;
    QObject::connect(&mix, &PlaybackMix::mixed, &guard, [&](const AudioChunk& frame) {
        ++frames;
        EXPECT_EQ(frame.frames(), PlaybackMix::frameSamples);
        for (int i = 0; i < frame.frames(); ++i)
            loudest = std::max(loudest, int(frame.samples()[i]));
    });
    first.write(tone);
    second.write(tone);
    // Both outputs play 4000 (less the resampler's edges) at once: the mix holds 8000.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loudest > 6000; }));
    EXPECT_LE(loudest, 8100);
    // The mix keeps going with silence after the sound ends, at the pace of the clock.
    // Measured against the time that passed, however slowly the event thread turned.
    const int before = frames;
    QElapsedTimer window;
    window.start();
    testsupport::runEventLoop(600);
    // The next flush sends every whole 20 ms frame of the time gone by, late or not.
    const int owed = int(window.elapsed() / 20) - 1;
    ASSERT_TRUE(testsupport::waitUntil([&] { return frames - before >= owed; }));
    EXPECT_LE(frames - before, int(window.elapsed() / 20) + 3);
}
