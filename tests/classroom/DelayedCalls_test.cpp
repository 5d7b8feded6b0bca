#include "classroom/DelayedCalls.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::waitUntil;

TEST(DelayedCalls, CallsRunWhenDueAndNotAfterTheOwnerHasGone)
{
    QStringList ran;
    DelayedCalls delays;
    delays.after(60, [&] { ran << "late"; });
    delays.after(5, [&] { ran << "early"; });
    EXPECT_EQ(delays.pending(), 2);
    ASSERT_TRUE(waitUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, QStringList({ "early", "late" }));
    EXPECT_EQ(delays.pending(), 0);

    auto owner = std::make_unique<QObject>();
    auto* owned = new DelayedCalls(owner.get());
    owned->after(5, [&] { ran << "gone"; });
    owner.reset();
    testsupport::runEventLoop(50);
    EXPECT_FALSE(ran.contains("gone"));
}

// The clock tests and fuzzing advance: everything pending runs at once in the order it
// is due, calls armed on the way included, and a call that keeps arming itself stops.
TEST(DelayedCalls, RunAllRunsWhatIsPendingEarliestFirstWithinItsBound)
{
    QStringList ran;
    DelayedCalls delays;
    delays.after(3000, [&] {
        ran << "3000";
        delays.after(200, [&] { ran << "3000+200"; });
    });
    delays.after(1000, [&] { ran << "1000"; });
    delays.runAll();
    EXPECT_EQ(ran, QStringList({ "1000", "3000", "3000+200" }));
    EXPECT_EQ(delays.pending(), 0);

    int again = 0;
    std::function<void()> rearm = [&] {
        ++again;
        delays.after(1000, rearm);
    };
    delays.after(1000, rearm);
    delays.runAll();
    EXPECT_EQ(again, DelayedCalls::kMaxRunAtOnce);
    EXPECT_EQ(delays.pending(), 1);
}

} // namespace
