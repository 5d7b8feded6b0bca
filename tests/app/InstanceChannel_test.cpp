/*
 * Starts a listening channel and checks that links handed over from elsewhere reach it intact and
 * in order.
 */
#include "app/InstanceChannel.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

TEST(InstanceChannel, ASecondStartHandsItsLinkToTheRunningOne)
{
    const QStringList link { "vantorix://action=gotomeeting&id=1", "second" };
    // Nothing listens yet, so there is nobody to take the link and the caller learns it from the
    // false result.
    EXPECT_FALSE(InstanceChannel::handOver(link));

    InstanceChannel running;
    ASSERT_TRUE(running.listen());
    QList<QStringList> received;
    QObject::connect(
        &running, &InstanceChannel::invoked, [&](const QStringList& a) { received << a; });
    EXPECT_TRUE(InstanceChannel::handOver(link));
    // An empty argument list still counts as a start and arrives as its own signal.
    EXPECT_TRUE(InstanceChannel::handOver({}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], link);
    EXPECT_EQ(received[1], QStringList());

    // A second channel does not take the name from the running one.
    InstanceChannel late;
    EXPECT_FALSE(late.listen());
    EXPECT_TRUE(InstanceChannel::handOver(link));
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 3; }));
}

} // namespace
