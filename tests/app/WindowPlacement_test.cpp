#include "app/WindowPlacement.h"

#include "util/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, LeftAndRightHalvesOfTheFreeArea)
{
    struct Case {
        const char* placement;
        QRect available;
        QRect expected;
    };
    const QSize preferred(1280, 720);
    const Case cases[] = {
        { "system", QRect(0, 0, 1920, 1080), QRect() },
        { "left", QRect(0, 0, 1920, 1080), QRect(0, 0, 960, 720) },
        { "right", QRect(0, 0, 1920, 1080), QRect(960, 0, 960, 720) },
        // A wide screen: both at their preferred size, at its two edges.
        { "left", QRect(0, 30, 3840, 2130), QRect(0, 30, 1280, 720) },
        { "right", QRect(0, 30, 3840, 2130), QRect(2560, 30, 1280, 720) },
        // A second screen to the right, and a small one.
        { "right", QRect(1920, 0, 1280, 600), QRect(2560, 0, 640, 600) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        EXPECT_EQ(WindowPlacement::geometry(c.placement, c.available, preferred), c.expected);
    }
}

TEST(WindowPlacement, TheSettingTakesOnlyItsThreeWords)
{
    EXPECT_EQ(Settings::window.get(), "system");
    EXPECT_FALSE(Settings::window.configure("top"));
    EXPECT_EQ(Settings::window.accepted(), "one of: system, left, right");
}

} // namespace
