/*
 * Checks how capture sources are shared and released, and that the pictures and sound they deliver
 * are usable. The tests set a process-wide policy for synthetic devices, ask the registry for a
 * source by index, connect to its signal and run the event loop until enough pictures or chunks
 * have arrived. The camera tests hold a guard that puts the policy back, because the setting
 * outlives a single test.
 */
#include "media/CaptureRegistry.h"
#include "media/FrameClock.h"

#include "support/Wait.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPointer>

#include <gtest/gtest.h>

namespace {
// Restores the policy in a destructor, so it also happens when a failed ASSERT or a GTEST_SKIP
// returns from the test early.
struct PolicyGuard {
    ~PolicyGuard()
    {
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
        CaptureRegistry::setSyntheticCameras(1);
    }
};
} // namespace

TEST(CaptureRegistry, OneSourcePerDeviceWhileAnyoneHoldsIt)
{
    PolicyGuard guard;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    auto first = CaptureRegistry::camera(0);
    ASSERT_TRUE(first);
    // Index -1 asks for the default camera, which here is the same shared source as index 0.
    EXPECT_EQ(CaptureRegistry::camera(-1), first);
    EXPECT_EQ(CaptureRegistry::camera(0), first);
    EXPECT_FALSE(CaptureRegistry::camera(1));
    EXPECT_EQ(CaptureRegistry::cameraNames().size(), 1);

    // Both consumers see every picture of the one source.
    auto second = CaptureRegistry::camera(0);
    int seenByFirst = 0;
    int seenBySecond = 0;
    QObject::connect(first.get(), &VideoSource::frameCaptured, [&] { ++seenByFirst; });
    QObject::connect(second.get(), &VideoSource::frameCaptured, [&] { ++seenBySecond; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return seenBySecond >= 3; }));
    // The wait ends inside a delivery, so the two counts may differ by one picture at that moment.
    EXPECT_NEAR(seenByFirst, seenBySecond, 1);

    // The last holder's release stops the source; the next consumer gets a new one.
    QPointer<VideoSource> old = first.get();
    first.reset();
    // A QPointer does not keep the source alive; it is still set here only because `second` holds
    // the source.
    EXPECT_TRUE(old);
    second.reset();
    EXPECT_FALSE(old);
    EXPECT_TRUE(CaptureRegistry::camera(0));
}

TEST(CaptureRegistry, SeveralSyntheticCamerasAreSeparateDevices)
{
    PolicyGuard guard;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    CaptureRegistry::setSyntheticCameras(3);
    EXPECT_EQ(CaptureRegistry::cameraNames(),
        QStringList({ "Synthetic camera", "Synthetic camera 2", "Synthetic camera 3" }));
    auto first = CaptureRegistry::camera(0);
    auto third = CaptureRegistry::camera(2);
    ASSERT_TRUE(first && third);
    EXPECT_NE(first, third);
    EXPECT_EQ(CaptureRegistry::camera(-1), first);
    EXPECT_EQ(CaptureRegistry::camera(2), third);
    EXPECT_FALSE(CaptureRegistry::camera(3));
    // A count above the limit is cut to maxSyntheticCameras rather than refused.
    CaptureRegistry::setSyntheticCameras(100);
    EXPECT_EQ(CaptureRegistry::cameraNames().size(), CaptureRegistry::maxSyntheticCameras);
}

TEST(CaptureRegistry, WithoutDevicesAndWithoutSyntheticThereIsNone)
{
    PolicyGuard guard;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Never);
    // The Never policy only rules out synthetic cameras; a real one would still be listed and make
    // the expectations below fail.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(CaptureRegistry::camera(-1));
    EXPECT_TRUE(CaptureRegistry::cameraNames().isEmpty());
}

TEST(SyntheticCamera, PicturesAtTheModeCarryTheirCaptureTime)
{
    PolicyGuard guard;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    auto camera = CaptureRegistry::camera();
    camera->setMode({ 320, 240 }, 30);
    QList<QPair<QImage, quint32>> seen;
    QObject::connect(camera.get(), &VideoSource::frameCaptured, [&](const QImage& p, quint32 t) {
        seen.append({ p, t });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.size() >= 10; }));
    for (const auto& [picture, time] : seen) {
        EXPECT_EQ(picture.size(), QSize(320, 240));
        // The capture time is drawn into the picture itself, so reading it back proves that
        // picture and timestamp belong together.
        EXPECT_EQ(FrameClock::read(picture), time);
        // Times are unsigned, so a plain subtraction would wrap when `time` is the later one;
        // elapsed() gives a signed distance.
        EXPECT_LE(std::abs(FrameClock::elapsed(time, FrameClock::now())), 5000);
    }
    EXPECT_NE(seen.first().first, seen.last().first); // the pattern moves
}

// The machine's microphone when QMediaDevices lists one (PulseAudio's sine source in CI),
// otherwise the synthetic tone: either way the level follows the sound.
TEST(Microphone, ActivityLevelMovesWithTheSound)
{
    const bool real = !QMediaDevices::audioInputs().isEmpty();
    if (!real)
        std::cout << "no microphone listed: measuring the synthetic microphone\n";
    auto microphone = CaptureRegistry::microphone(-1);
    ASSERT_TRUE(microphone);
    int chunks = 0;
    QObject::connect(microphone.get(), &AudioSource::samplesCaptured, [&](const AudioChunk& c) {
        EXPECT_EQ(c.sampleRate, 16000);
        EXPECT_EQ(c.channels, 1);
        ++chunks;
    });
    // Waiting for a level above 10 leaves room below it for the quieter reading that the last
    // expectation compares.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return chunks > 0 && microphone->activityLevel() > 10; }, 6000));
    const int unity = microphone->activityLevel();
    microphone->setGain(0);
    // The level has to fall to zero first, so that the non-zero reading after the next gain change
    // cannot be left over from full gain.
    ASSERT_TRUE(testsupport::waitUntil([&] { return microphone->activityLevel() == 0; }, 6000));
    microphone->setGain(25);
    ASSERT_TRUE(testsupport::waitUntil([&] { return microphone->activityLevel() > 0; }, 6000));
    EXPECT_LT(microphone->activityLevel(), unity);
}
