#include "components/HSlider/HSlider.h"

#include "components/HSlider/HSliderThumb.h"
#include "components/HSlider/HSliderTrackHighLight.h"
#include "skins/SkinStyle.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The slider is laid out by the style it wears, the client's own.
class SkinnedApplication : public ::testing::Environment {
public:
    void SetUp() override { QApplication::setStyle(new SkinStyle); }
};
[[maybe_unused]] const auto* const skinned
    = ::testing::AddGlobalTestEnvironment(new SkinnedApplication);

} // namespace

TEST(HSlider, HighlightEndsAtTheThumbsCentre)
{
    const struct {
        const char* name;
        double trackLeft, trackWidth, thumbWidth, value, minimum, maximum;
        int width;
    } cases[] = {
        { "minimum equal to maximum", 0, 200, 12, 5, 5, 5, 6 },
        { "minimum above maximum", 0, 200, 12, 5, 10, 0, 6 },
        { "at minimum", 0, 200, 12, 0, 0, 100, 6 },
        { "at maximum, half a thumb short of the end", 0, 200, 12, 100, 0, 100, 194 },
        { "half way", 0, 212, 12, 50, 0, 100, 106 },
        { "12.5 rounds up", 0, 25, 12, 0.5, 0, 1, 13 },
        { "12.49 rounds down", 0, 25, 12, 6.49 / 13, 0, 1, 12 },
        { "track starting further right", 10, 200, 12, 0, 0, 100, 16 },
        { "value not a number", 0, 200, 12, qQNaN(), 0, 100, 6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HSlider::highlightWidth(
                      c.trackLeft, c.trackWidth, c.thumbWidth, c.value, c.minimum, c.maximum),
            c.width);
    }
}

TEST(HSlider, SizesItsHighlightFromTheValueItShows)
{
    HSlider slider;
    slider.resize(212, 20);
    slider.setRange(0, 100);
    slider.setValue(50);
    EXPECT_EQ(slider.trackHighLight()->width(), 106);
    EXPECT_EQ(slider.thumb()->geometry().center().x() + 1, 106);
    slider.setRange(0, 0);
    EXPECT_EQ(slider.trackHighLight()->width(), 6);
    slider.setShowTrackHighlight(false);
    slider.setRange(0, 100);
    slider.setValue(100);
    EXPECT_FALSE(slider.trackHighLight()->isVisibleTo(&slider));
    EXPECT_EQ(slider.trackHighLight()->width(), 206); // hidden, still sized
}

TEST(HSlider, AccentColourStartsBlackAndFollowsTheProperty)
{
    HSlider slider;
    EXPECT_EQ(slider.accentColor(), 0u);
    EXPECT_EQ(slider.trackHighLight()->highlightColor(), QColor(0, 0, 0));
    slider.setAccentColor(0x2F6DB5);
    EXPECT_EQ(slider.accentColor(), 0x2F6DB5u);
    EXPECT_EQ(slider.trackHighLight()->highlightColor(), QColor(0x2F, 0x6D, 0xB5));
}

TEST(HSlider, ReportsOnlyTheMovesAUserMakes)
{
    HSlider slider;
    slider.resize(212, 20);
    slider.setRange(0, 100);
    slider.show();
    QSignalSpy user(&slider, &HSlider::userChanged);

    slider.setValue(30); // the program follows playback: no seek
    slider.setSliderPosition(40);
    EXPECT_EQ(user.count(), 0);

    // A press on the track, also where the highlight lies over it, moves the value there.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(106, 10));
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user.takeFirst().at(0).toInt(), 50);
    EXPECT_TRUE(slider.isTipShown());
    QTest::mouseMove(&slider, QPoint(26, 10));
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user.takeFirst().at(0).toInt(), 10);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(26, 10));
    EXPECT_FALSE(slider.isTipShown());

    QTest::keyClick(&slider, Qt::Key_Right);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user.takeFirst().at(0).toInt(), 11);
    // A press where the value already is changes nothing and says nothing.
    slider.setValue(50);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(106, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(106, 10));
    EXPECT_EQ(user.count(), 0);
}

TEST(HSlider, AnEmptyRangeTakesNoPresses)
{
    HSlider slider;
    slider.resize(212, 20);
    slider.setRange(0, 0);
    slider.show();
    QSignalSpy user(&slider, &HSlider::userChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(user.count(), 0);
    EXPECT_EQ(slider.value(), 0);
}

TEST(HSlider, StyleValuesApplyTheStoredPropertiesAgain)
{
    SkinStyle other;
    HSlider slider;
    slider.setAccentColor(0x2F6DB5);
    // A style value of the property's name is not read: the stored colour stays.
    slider.setProperty("accentColor", 0xFF0000u);
    EXPECT_EQ(slider.accentColor(), 0x2F6DB5u);
    EXPECT_EQ(slider.trackHighLight()->highlightColor(), QColor(0x2F, 0x6D, 0xB5));

    // What others did to the bar is undone by the next style value of that name, or by
    // a change of the whole style.
    slider.trackHighLight()->hide();
    slider.setProperty("showTrackHighlight", false);
    EXPECT_TRUE(slider.trackHighLight()->isVisibleTo(&slider));
    slider.trackHighLight()->setHighlightColor(0x00FF00);
    slider.trackHighLight()->hide();
    slider.setStyle(&other);
    EXPECT_TRUE(slider.trackHighLight()->isVisibleTo(&slider));
    EXPECT_EQ(slider.trackHighLight()->highlightColor(), QColor(0x2F, 0x6D, 0xB5));
    slider.setStyle(nullptr);

    // Being added to a parent applies both again, as it applies every style.
    QWidget parent;
    slider.trackHighLight()->hide();
    slider.setParent(&parent);
    EXPECT_TRUE(slider.trackHighLight()->isVisibleTo(&slider));
    slider.setParent(nullptr);
}

TEST(HSlider, HighlightKeepsTheWidthTheValueGivesIt)
{
    HSlider slider;
    slider.resize(212, 20);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    slider.trackHighLight()->resize(40, slider.trackHighLight()->height());
    EXPECT_EQ(slider.trackHighLight()->width(), 106);
}
