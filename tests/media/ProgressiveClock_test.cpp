#include "media/ProgressiveClock.h"

#include <gtest/gtest.h>

namespace {
// The clock on a time the test moves by hand.
class ProgressiveClockTest : public ::testing::Test {
protected:
    void advance(double seconds)
    {
        now += std::chrono::duration_cast<ProgressiveClock::TimePoint::duration>(
            std::chrono::duration<double>(seconds));
    }

    ProgressiveClock::TimePoint now {};
    ProgressiveClock clock { [this] { return now; } };
};
} // namespace

TEST_F(ProgressiveClockTest, RunsOnlyWhilePlayingAndFed)
{
    advance(5);
    EXPECT_EQ(clock.time(), 0); // nothing has arrived yet
    clock.setStarved(false);
    advance(1);
    EXPECT_DOUBLE_EQ(clock.time(), 1);
    clock.setStarved(true); // the data ran dry: the clock stands where playback is
    advance(3);
    EXPECT_DOUBLE_EQ(clock.time(), 1);
    clock.setStarved(false); // and goes on from there, not from the wall clock
    advance(0.5);
    EXPECT_DOUBLE_EQ(clock.time(), 1.5);
    clock.pause();
    advance(2);
    EXPECT_DOUBLE_EQ(clock.time(), 1.5);
    EXPECT_TRUE(clock.isPaused());
    clock.resume();
    advance(0.5);
    EXPECT_DOUBLE_EQ(clock.time(), 2);
}

TEST_F(ProgressiveClockTest, ASeekStandsAtItsPlaceUntilDataArrives)
{
    clock.setStarved(false);
    const quint64 first = clock.start().generation;
    const ProgressiveClock::Position moved = clock.seek(10);
    EXPECT_EQ(moved.generation, first + 1);
    EXPECT_EQ(moved.seconds, 10);
    EXPECT_EQ(clock.start().generation, moved.generation);
    advance(1);
    EXPECT_DOUBLE_EQ(clock.time(), 10);
    EXPECT_TRUE(clock.isStarved());
    EXPECT_FALSE(clock.waitUntil(0, first)); // a wait of the old generation is overtaken
    EXPECT_EQ(clock.seek(-3).seconds, 0);
}

TEST_F(ProgressiveClockTest, TheEndOfTheFileStandsPausedAtTheLastFrame)
{
    clock.setStarved(false);
    const quint64 generation = clock.start().generation;
    advance(4);
    ASSERT_TRUE(clock.waitUntil(3.9, generation));
    EXPECT_TRUE(clock.finish(3.9, generation));
    advance(1);
    EXPECT_DOUBLE_EQ(clock.time(), 3.9);
    EXPECT_TRUE(clock.isPaused());
}

TEST_F(ProgressiveClockTest, ASeekBetweenTheLastWaitAndTheEndWins)
{
    clock.setStarved(false);
    const quint64 generation = clock.start().generation;
    advance(4);
    // The playing thread has waited for its last frame...
    ASSERT_TRUE(clock.waitUntil(3.9, generation));
    // ...when the owner seeks, before the thread marks the end.
    clock.seek(1);
    EXPECT_FALSE(clock.finish(3.9, generation));
    EXPECT_DOUBLE_EQ(clock.time(), 1);
    EXPECT_FALSE(clock.isPaused());
    clock.setStarved(false); // the data for the new place arrives: it plays from there
    advance(0.5);
    EXPECT_DOUBLE_EQ(clock.time(), 1.5);
}

TEST_F(ProgressiveClockTest, StopInterruptsEveryWait)
{
    const quint64 generation = clock.start().generation;
    clock.stop();
    EXPECT_FALSE(clock.waitUntil(100, generation)); // returns at once, starved or not
    EXPECT_FALSE(clock.finish(0, generation));
}
