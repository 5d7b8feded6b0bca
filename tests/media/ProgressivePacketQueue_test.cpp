#include "media/ProgressivePacketQueue.h"

#include <gtest/gtest.h>

namespace {
using Outcome = ProgressivePacketQueue::Outcome;

AvPacketPtr packetOf(int bytes)
{
    AvPacketPtr packet(av_packet_alloc());
    av_new_packet(packet.get(), bytes);
    return packet;
}

// A queue with one second of buffer time, on a clock the test holds still; each case
// sets the queue up so that a take does not have to wait.
class ProgressivePacketQueueTest : public ::testing::Test {
protected:
    ProgressiveClock::TimePoint now {};
    ProgressiveClock clock { [this] { return now; } };
    ProgressivePacketQueue queue { clock, 1.0, 10000 };
};
} // namespace

TEST_F(ProgressivePacketQueueTest, AStarvedClockGoesOnOnceTheBufferTimeIsThere)
{
    ASSERT_TRUE(clock.isStarved());
    for (double at : { 0.0, 0.5, 1.0 })
        queue.push(packetOf(100), at, 0);
    const ProgressivePacketQueue::Taken taken = queue.take(0);
    EXPECT_EQ(taken.outcome, Outcome::Packet);
    ASSERT_TRUE(taken.packet);
    EXPECT_EQ(taken.packet->size, 100);
    EXPECT_FALSE(clock.isStarved());
}

TEST_F(ProgressivePacketQueueTest, AFullQueueOrTheEndIsBufferEnoughToo)
{
    queue.push(packetOf(20000), 0.1, 0); // more than the queue holds, a tenth of a second
    EXPECT_EQ(queue.take(0).outcome, Outcome::Packet);

    clock.setStarved(true);
    queue.push(packetOf(100), 0.2, 0);
    queue.end(0, false);
    EXPECT_EQ(queue.take(0).outcome, Outcome::Packet);
    EXPECT_EQ(queue.take(0).outcome, Outcome::Ended);
}

TEST_F(ProgressivePacketQueueTest, AFailedDownloadLeavesTheClockStanding)
{
    clock.setStarved(false);
    queue.end(0, true);
    EXPECT_EQ(queue.take(0).outcome, Outcome::Failed);
    EXPECT_TRUE(clock.isStarved());
}

TEST_F(ProgressivePacketQueueTest, ASeekDropsWhatWasReadBeforeIt)
{
    queue.push(packetOf(100), 0, 0);
    const ProgressiveClock::Position from = clock.seek(2);
    queue.restart(from);
    EXPECT_EQ(queue.take(0).outcome, Outcome::Overtaken);
    queue.push(packetOf(100), 0.5, 0); // read for the old place: dropped
    EXPECT_FALSE(queue.end(0, true));
    const ProgressivePacketQueue::NextRead next = queue.nextRead(0);
    EXPECT_FALSE(next.closed);
    EXPECT_EQ(next.from.generation, from.generation);
    EXPECT_EQ(next.from.seconds, 2);
    EXPECT_TRUE(queue.end(from.generation, false));
    EXPECT_EQ(queue.take(from.generation).outcome, Outcome::Ended); // nothing old is left

    queue.close();
    EXPECT_TRUE(queue.nextRead(from.generation).closed);
    EXPECT_EQ(queue.take(from.generation).outcome, Outcome::Overtaken);
}
