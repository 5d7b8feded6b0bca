/*
 * Checks how a comma-separated list of sizes becomes one number for the screen density, and how
 * groups use it. DensityClass::classify turns dpi into a density class, DensityList::entryFor
 * takes the entry at that class's position, and the setters of the groups apply it to size, gap or
 * padding. The group tests force the class with setOverride before they call a setter. A list
 * without a usable entry leaves the earlier value alone.
 */
#include "components/Spacer/MultiDPIHGroup.h"
#include "platform/DensityClass.h"
#include "util/DensityList.h"

#include <QHBoxLayout>
#include <gtest/gtest.h>

namespace {

class DensityTest : public ::testing::Test {
protected:
    // The override is static and would carry over into later tests in the same process.
    void TearDown() override { DensityClass::setOverride(0); }
};

TEST(DensityList, PicksTheEntryOfTheDensityClass)
{
    struct Case {
        QString list;
        int densityClass;
        std::optional<int> entry;
    };
    const QString six = "10,20,30,40,50,60";
    // Classes 120 to 640 take positions one to six. Digits are read until something else follows,
    // so 9px gives 9 and 7.9 gives 7, but a sign must touch its digits. In 1,2,,4 class 240 meets
    // the empty third place and gets nothing, not the 4. A number too large for int is cut to the
    // largest int.
    const Case cases[] = {
        { six, 120, 10 },
        { six, 160, 20 },
        { six, 240, 30 },
        { six, 320, 40 },
        { six, 480, 50 },
        { six, 640, 60 },
        { "10,20,30,40,50,60,70", 640, 60 }, // a seventh entry is never used
        { six, 213, std::nullopt }, // not a density class
        { six, 0, std::nullopt },
        { "10,20,30", 480, std::nullopt },
        { "10,20,30", 160, 20 },
        { "1,2,,4", 240, std::nullopt }, // empty entries still count as positions
        { "1,2,9px,4", 240, 9 },
        { "1,2,7.9", 240, 7 },
        { "1, 40 ,3", 160, 40 },
        { "\t-5,2", 120, -5 },
        { "+8,2", 120, 8 },
        { "- 5,2", 120, std::nullopt },
        { "px12,2", 120, std::nullopt },
        { "", 120, std::nullopt },
        { "99999999999,1", 120, std::numeric_limits<int>::max() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DensityList::entryFor(c.list, c.densityClass), c.entry)
            << c.list.toStdString() << " at " << c.densityClass;
}

TEST(DensityClass, ClassifiesTheScreenDensity)
{
    // The limits lie half way between neighbours and belong to the lower class: (120 + 160) / 2 =
    // 140 is still 120, while 141 is 160.
    const std::pair<double, int> cases[] = {
        { 72, 120 },
        { 96, 120 },
        { 140, 120 },
        { 141, 160 },
        { 200, 160 },
        { 240, 240 },
        { 280, 240 },
        { 320, 320 },
        { 400, 320 },
        { 480, 480 },
        { 560, 480 },
        { 561, 640 },
        { 900, 640 },
    };
    for (const auto& [dpi, densityClass] : cases)
        EXPECT_EQ(DensityClass::classify(dpi), densityClass) << dpi;
}

TEST_F(DensityTest, SizesFollowTheDensityClassAndBadListsChangeNothing)
{
    MultiDPIGroup group;
    DensityClass::setOverride(320);
    // Class 320 takes the fourth entry, 40, as both minimum and maximum, which fixes the width.
    group.setMutilwidth("10,20,30,40,50,60");
    EXPECT_EQ(group.minimumWidth(), 40);
    EXPECT_EQ(group.maximumWidth(), 40);
    DensityClass::setOverride(120);
    group.setMutilwidth("10,20,30,40,50,60");
    EXPECT_EQ(group.maximumWidth(), 10);
    DensityClass::setOverride(640);
    group.setMutilwidth("10,20,30,40,50,60");
    EXPECT_EQ(group.maximumWidth(), 60);

    DensityClass::setOverride(480);
    group.setMutilheight("10,20,30");
    // Class 480 needs a fifth entry and the list has three, so the height keeps Qt's default
    // limit.
    EXPECT_EQ(group.maximumHeight(), QWIDGETSIZE_MAX);
    DensityClass::setOverride(160);
    group.setMutilheight("10,20,30");
    EXPECT_EQ(group.maximumHeight(), 20);
    group.setMutilheight("10,x,30");
    EXPECT_EQ(group.maximumHeight(), 20);
}

TEST_F(DensityTest, GapAndPaddingsOfTheRow)
{
    MultiDPIHGroup group;
    DensityClass::setOverride(240);
    group.setMutilgap("1,2,9px,4,5,6");
    EXPECT_EQ(group.row()->spacing(), 9);
    group.setMutilgap("1,2,,4,5,6");
    EXPECT_EQ(group.row()->spacing(), 9);

    DensityClass::setOverride(320);
    group.setMutilpadding("2,3,4,6,8,10");
    EXPECT_EQ(group.row()->contentsMargins(), QMargins(6, 6, 6, 6));
    group.setMutilpaddingleft("1,1,1,1,1,1");
    EXPECT_EQ(group.row()->contentsMargins(), QMargins(1, 6, 6, 6));
    group.setMutilpaddingtop("0,0,0,-5,0,0");
    group.setMutilpaddingright("0,0,0,7,0,0");
    group.setMutilpaddingbottom("0,0,0,8,0,0");
    // Negative values are kept as given and laid out as none.
    EXPECT_EQ(group.row()->contentsMargins(), QMargins(1, 0, 7, 8));
    EXPECT_EQ(group.padding(), QMargins(1, -5, 7, 8));
    group.setMutilgap("0,0,0,-5,0,0");
    EXPECT_EQ(group.row()->spacing(), 0);
    EXPECT_EQ(group.gap(), -5);
    EXPECT_EQ(group.explicitWidth(), std::nullopt);
    // The widget cannot be narrower than 0, but explicitWidth keeps the -5 that was asked for.
    group.setMutilwidth("0,0,0,-5,0,0");
    EXPECT_EQ(group.maximumWidth(), 0);
    EXPECT_EQ(group.explicitWidth(), -5);
    group.setMutilheight("0,0,0,-7,0,0");
    EXPECT_EQ(group.maximumHeight(), 0);
    EXPECT_EQ(group.explicitHeight(), -7);
    group.setMutilpaddingleft("0,0,0,-2,0,0");
    EXPECT_EQ(group.padding(), QMargins(-2, -5, 7, 8));
    EXPECT_EQ(group.row()->contentsMargins(), QMargins(0, 0, 7, 8));

    // Children stand in a row, the gap between them.
    auto* a = new QWidget;
    auto* b = new QWidget;
    a->setFixedSize(30, 10);
    b->setFixedSize(30, 10);
    group.row()->addWidget(a);
    group.row()->addWidget(b);
    group.setMutilpadding("0,0,0,0,0,0");
    group.setMutilgap("0,0,0,12,0,0");
    // 30 + 12 + 30 = 72 leaves no spare width to spread, so b starts 30 + 12 = 42 after a.
    group.setMutilwidth("0,0,0,72,0,0");
    group.setMutilheight("0,0,0,10,0,0");
    group.show();
    // Lays the row out now, without waiting for the event loop.
    group.row()->activate();
    EXPECT_EQ(b->x() - a->x(), 42);
    EXPECT_EQ(a->y(), b->y());
}

} // namespace
