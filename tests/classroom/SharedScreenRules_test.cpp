/*
 * Checks how loosely typed JSON values become a sharing status and a box size, and where that box
 * is placed in a view. A side that cannot be read is replaced by the fallback's, width and height
 * separately, while the placing works on sizes alone.
 */
#include "classroom/SharedScreenRules.h"

#include <QJsonObject>
#include <gtest/gtest.h>

#include <limits>

TEST(SharedScreenRules, StatusOnOffOrNothing)
{
    EXPECT_EQ(SharedScreenRules::status("on"), SharedScreenRules::Status::On);
    EXPECT_EQ(SharedScreenRules::status("off"), SharedScreenRules::Status::Off);
    // Matching is exact: other case, other words, numbers, null and undefined all end as Other, so
    // a caller can tell them from an explicit "off".
    for (const QJsonValue& other : { QJsonValue("ON"), QJsonValue("paused"), QJsonValue(1),
             QJsonValue(), QJsonValue(QJsonValue::Undefined) })
        EXPECT_EQ(SharedScreenRules::status(other), SharedScreenRules::Status::Other);
}

TEST(SharedScreenRules, SidesFromNumbersAndLeadingDigitsWithinBounds)
{
    struct Case {
        QJsonValue value;
        std::optional<int> side;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // Fractions are cut (800.9 gives 800), text counts up to its first non-digit, and results are
    // held to 1..8192, so -5 gives 1 and the 20-digit text 8192. Text with no leading number,
    // booleans, objects, null and infinity give no side at all.
    for (const Case& c : { Case { 800, 800 }, Case { 800.9, 800 }, Case { "800px", 800 },
             Case { "600", 600 }, Case { " 42 ", 42 }, Case { 0, 1 }, Case { -5, 1 },
             Case { "-20", 1 }, Case { 100000, 8192 }, Case { "99999999999999999999", 8192 },
             Case { "px800", std::nullopt }, Case { "", std::nullopt },
             Case { QJsonValue(), std::nullopt },
             Case { QJsonValue(QJsonValue::Undefined), std::nullopt }, Case { true, std::nullopt },
             Case { QJsonObject {}, std::nullopt }, Case { infinity, std::nullopt } }) {
        EXPECT_EQ(SharedScreenRules::side(c.value), c.side)
            << c.value.toVariant().toString().toStdString();
    }
}

TEST(SharedScreenRules, BoxTakesTheFallbackForSidesItCannotRead)
{
    EXPECT_EQ(SharedScreenRules::boxSize(1920, "1080", { 640, 480 }), QSize(1920, 1080));
    EXPECT_EQ(SharedScreenRules::boxSize("wide", 600, { 640, 480 }), QSize(640, 600));
    EXPECT_EQ(
        SharedScreenRules::boxSize(QJsonValue(), QJsonValue(), { 1280, 720 }), QSize(1280, 720));
    // A fallback of 0 is raised to 1 as well.
    EXPECT_EQ(SharedScreenRules::boxSize(QJsonValue(), QJsonValue(), { 0, 0 }), QSize(1, 1));
}

TEST(SharedScreenRules, CentredButNeverAboveOrLeftOfTheView)
{
    EXPECT_EQ(SharedScreenRules::centre({ 1280, 720 }, { 1920, 1080 }), QPoint(0, 0));
    EXPECT_EQ(SharedScreenRules::centre({ 1280, 720 }, { 800, 600 }), QPoint(240, 60));
    // The axes are handled apart: (1280 - 1000) / 2 = 140, but (720 - 900) / 2 is negative and
    // becomes 0.
    EXPECT_EQ(SharedScreenRules::centre({ 1280, 720 }, { 1000, 900 }), QPoint(140, 0));
    EXPECT_EQ(SharedScreenRules::centre({ 1280, 720 }, { 1280, 720 }), QPoint(0, 0));
}
