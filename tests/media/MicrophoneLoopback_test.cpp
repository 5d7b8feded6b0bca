#include "media/CaptureRegistry.h"
#include "media/MicrophoneLoopback.h"

#include "support/RecordingSoundOutput.h"
#include "support/Wait.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

namespace {
struct PolicyGuard {
    ~PolicyGuard() { CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice); }
};
} // namespace

// The synthetic microphone's tone, cleaned and raised by the gain, through Speex, to the
// speaker.
TEST(MicrophoneLoopback, TheMicrophoneIsHeardThroughTheCodec)
{
    PolicyGuard guard;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    RecordingSoundOutput first;
    RecordingSoundOutput second;
    auto one = std::make_unique<MicrophoneLoopback>(CaptureRegistry::microphone(-1), first);
    MicrophoneLoopback two(CaptureRegistry::microphone(-1), second);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return one->activityLevel() > 50 && two.activityLevel() > 50 && first.loudest() > 0.5
            && second.loudest() > 0.5;
    }));
    // Letting go of one leaves the other running on the shared microphone.
    one.reset();
    const qint64 heard = second.recordedMs();
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.recordedMs() > heard + 200; }));
}

// The machine's microphone (the test script's PulseAudio tone).
TEST(MicrophoneLoopback, RealMicrophone)
{
    if (QMediaDevices::audioInputs().isEmpty())
        GTEST_SKIP() << "no microphone";
    RecordingSoundOutput output;
    MicrophoneLoopback loopback(CaptureRegistry::microphone(-1), output);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return loopback.activityLevel() > 10 && output.loudest() > 0.05; }, 8000));
}
