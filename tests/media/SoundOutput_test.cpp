#include "media/CaptureRegistry.h"
#include "media/NullSoundOutput.h"
#include "media/PeakMeter.h"

#include "support/Wait.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Samples are interleaved 16-bit values, so a frame takes channels * 2 bytes: 48000 Hz, 2 channels
// and 200 ms give 9600 frames in 38400 bytes. With one channel `right` is ignored.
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

// The suite always runs with a sound server, so the path of a machine without one runs
// in a child of this program whose sound server cannot be found.
TEST(SoundOutput, WithoutASoundServerTheNullOutputAndTheSyntheticMicrophoneServe)
{
    const char* childMark = "VANTORIX_NO_SOUND_SERVER";
    // The variable tells the two roles apart: unset, this is the parent, which starts the child,
    // judges its output and returns; set, it is the child, which goes on to the checks below.
    // Without the mark each child would start another.
    if (!qEnvironmentVariableIsSet(childMark)) {
        QTemporaryDir runtime;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childMark, "1");
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        // A server named, so no client library starts one of its own.
        environment.insert("PULSE_SERVER", "unix:" + runtime.filePath("none"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            { "--gtest_filter=SoundOutput.WithoutASoundServer*" });
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // A filter that matches no test also exits with 0, so the summary has to show that one
        // test ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty());
    ASSERT_TRUE(QMediaDevices::audioInputs().isEmpty());
    auto output = SoundOutput::create();
    ASSERT_FALSE(output->hasDevice());
    output->write(constant(48000, 2, 200, 8000, 8000));
    // The peak is awaited before the empty queue, because it falls back to 0 once nothing plays.
    ASSERT_TRUE(testsupport::waitUntil([&] { return output->peak() > 0; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return output->queuedMs() == 0; }));

    EXPECT_EQ(CaptureRegistry::microphoneNames(), QStringList { "Synthetic microphone" });
    const auto microphone = CaptureRegistry::microphone(-1);
    ASSERT_TRUE(microphone);
    int samples = 0;
    QObject::connect(microphone.get(), &AudioSource::samplesCaptured,
        [&](const AudioChunk& chunk) { samples += int(chunk.pcm.size() / 2); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return samples >= AudioSource::sampleRate / 10; }));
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
    // No faster than it plays; a busy machine may only make it later.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return output.peak() == 0; })); // silent once nothing plays
}

TEST(NullSoundOutput, ConvertsScalesAndBoundsWhatIsQueued)
{
    NullSoundOutput output;
    output.setVolume(0.5);
    output.write(constant(16000, 1, 200, 20000, 0)); // mono 16 kHz, as Speex decodes
    // The tolerance is wider than for 48 kHz input, as the resampler may hold back a few
    // milliseconds.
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
    // Two frames of two channels: the louder -32767 sits on the right and must not count. 16384 /
    // 32767 gives the peak of 0.5, and activity reads 50 for it.
    meter.measure(samples, 2, 2); // left: 100, -16384
    EXPECT_NEAR(meter.peak(), 0.5, 0.001);
    EXPECT_EQ(meter.activity(), 50);
    meter.reset();
    EXPECT_EQ(meter.activity(), 0);
}
