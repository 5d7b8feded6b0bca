#include "media/NullSoundOutput.h"
#include "media/PeakMeter.h"

#include "support/Wait.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <gtest/gtest.h>

namespace {
AudioChunk constant(int rate, int channels, int ms, qint16 left, qint16 right)
{
    AudioChunk chunk;
    chunk.sampleRate = rate;
    chunk.channels = channels;
    const int frames = rate * ms / 1000;
    chunk.pcm.resize(qsizetype(frames) * channels * 2);
    auto* s = reinterpret_cast<qint16*>(chunk.pcm.data());
    for (int i = 0; i < frames; ++i) {
        s[i * channels] = left;
        if (channels == 2)
            s[i * channels + 1] = right;
    }
    return chunk;
}
} // namespace

TEST(SoundOutput, MachineWithoutSpeakerGetsTheNullOutput)
{
    auto output = SoundOutput::create();
    EXPECT_EQ(output->hasDevice(), !QMediaDevices::audioOutputs().isEmpty());
}

TEST(NullSoundOutput, ConsumesAtRealTimeAndMetersTheLeftChannel)
{
    NullSoundOutput output;
    output.write(constant(48000, 2, 500, 16384, 32767));
    EXPECT_NEAR(output.queuedMs(), 500, 1);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return output.peak() > 0; }));
    EXPECT_NEAR(output.peak(), 0.5, 0.01); // the left channel, not the louder right
    ASSERT_TRUE(testsupport::waitUntil([&] { return output.queuedMs() == 0; }));
    EXPECT_NEAR(double(clock.elapsed()), 500, 100);
    testsupport::runEventLoop(50);
    EXPECT_EQ(output.peak(), 0); // silent once nothing plays
}

TEST(NullSoundOutput, ConvertsScalesAndBoundsWhatIsQueued)
{
    NullSoundOutput output;
    output.setVolume(0.5);
    output.write(constant(16000, 1, 200, 20000, 0)); // mono 16 kHz, as Speex decodes
    EXPECT_NEAR(output.queuedMs(), 200, 5);
    // Past the resampler's first few milliseconds, the level is the written one halved.
    ASSERT_TRUE(testsupport::waitUntil([&] { return output.queuedMs() < 150; }));
    EXPECT_NEAR(output.peak(), 10000 / 32767.0, 0.02);
    output.clear();
    EXPECT_EQ(output.queuedMs(), 0);
    output.write(constant(48000, 2, 3000, 1, 1));
    EXPECT_LE(output.queuedMs(), 2000); // a live stream that outruns playback loses the oldest
}

TEST(PeakMeter, PeakAndActivity)
{
    PeakMeter meter;
    const qint16 samples[] = { 100, -32767, -16384, 5 };
    meter.measure(samples, 2, 2); // left: 100, -16384
    EXPECT_NEAR(meter.peak(), 0.5, 0.001);
    EXPECT_EQ(meter.activity(), 50);
    meter.reset();
    EXPECT_EQ(meter.activity(), 0);
}
