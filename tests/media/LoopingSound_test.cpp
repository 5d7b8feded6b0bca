/*
 * Examines the built-in sound sample by sample, then loops it into an output that records its PCM,
 * so the recording can be compared byte for byte with the source. Playback needs the event loop to
 * run, because only a short stretch is queued at a time.
 */
#include "media/LoopingSound.h"
#include "media/TestSound.h"

#include "support/RecordingSoundOutput.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

TEST(TestSound, OurOwnChimeInBothChannels)
{
    const AudioChunk sound = TestSound::make(48000, 2);
    EXPECT_EQ(sound.durationUs(), qint64(TestSound::durationMs) * 1000);
    const qint16* s = sound.samples();
    int loudest = 0;
    for (int i = 0; i < sound.frames(); ++i) {
        // Samples are interleaved: frame i has its left sample at 2 * i and its right one at 2 * i
        // + 1.
        ASSERT_EQ(s[2 * i], s[2 * i + 1]);
        loudest = std::max(loudest, std::abs(int(s[2 * i])));
    }
    EXPECT_GT(loudest, 32767 / 4);
    EXPECT_LE(loudest, 32767);
    EXPECT_EQ(s[2 * (sound.frames() - 1)], 0) << "ends in a rest, so the loop has a beat";
    EXPECT_EQ(TestSound::make(16000, 1).frames(), 16000 * TestSound::durationMs / 1000);
}

TEST(LoopingSound, LoopsFromItsStartAndStopsAtOnce)
{
    RecordingSoundOutput output;
    const AudioChunk sound = TestSound::make(output.sampleRate(), output.channels());
    LoopingSound looping(sound, output);
    EXPECT_EQ(looping.peak(), 0);
    looping.play();
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_LE(output.queuedMs(), 300) << "only a short stretch is queued ahead";
    ASSERT_TRUE(testsupport::waitUntil([&] { return looping.peak() > 0; }));
    const qsizetype once = sound.pcm.size();
    // 4800 * 4 is 19200 bytes, or 4800 frames of two 16-bit channels. Waiting for one full round
    // plus this much leaves enough of the second round to compare.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return output.recording().size() > once + 4800 * 4; }, TestSound::durationMs + 3000));
    // The second round begins with the sound's own beginning.
    EXPECT_EQ(output.recording().mid(once, 4800 * 4), sound.pcm.left(4800 * 4));
    EXPECT_EQ(output.recording().left(once), sound.pcm);

    looping.stop();
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_EQ(output.queuedMs(), 0);
    EXPECT_EQ(looping.peak(), 0);
    // Measured after stop(), so any refill still pending would show up as growth during the next
    // 100 ms.
    const qsizetype stoppedAt = output.recording().size();
    testsupport::runEventLoop(100);
    EXPECT_EQ(output.recording().size(), stoppedAt);
}
