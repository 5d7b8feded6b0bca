/*
 * Checks the horizontal slider's skins in drawn pixels, in gradient stops and in the geometry of a
 * live HSlider. For pixels, Skinned pairs a slider with its style, render() draws it into an image
 * with a state chosen by the test, and at() reads a probe. The expected colours are built by
 * over(), which blends layers in the order they are painted, and near() allows for rounding. The
 * value tip is tested on a shown window instead, as it appears on a mouse press.
 */
#include "components/HSlider/HSlider.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinInstance.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

using SkinRender::near;
using SkinRender::over;
using SkinRender::pixel;

namespace {

constexpr QStyle::State kUp = QStyle::State_Enabled;
constexpr QStyle::State kOver = QStyle::State_Enabled | QStyle::State_MouseOver;
constexpr QStyle::State kDown = QStyle::State_Enabled | QStyle::State_Sunken;

// Probes on a 212 x 12 slider at the middle of 0..100: the thumb stands at x 100..111
// over the whole height (its fill, inset by one, from y 1 to 11; its gloss from y 1 to 6),
// the track and the highlight over rows 4..7 (their fills on rows 5 and 6), the highlight
// from x 0 to 105.
const QPoint kThumbMiddle(106, 6);
// Row 2 has its centre at 2.5, so in a fill from 1 to 11 it lies (2.5 - 1) / 10 = 0.15 of the way
// down. The middle probe in row 6 lies at 0.55, below the gloss, which ends at 6.
const QPoint kThumbGloss(106, 2);
const QPoint kHighlight(50, 6);
// Right of both the highlight's end at 105 and the thumb's at 111, so the bare track shows here.
const QPoint kTrack(180, 6);

// The style comes before the slider because members are destroyed in reverse order and the slider
// does not own its style. At value 50 the thumb starts at (212 - 12) * 50 / 100 = 100.
struct Skinned {
    Skinned()
    {
        slider.setStyle(&style);
        slider.resize(212, 12);
        slider.setRange(0, 100);
        slider.setValue(50);
    }
    SkinStyle style;
    HSlider slider;
};

// Fills the style option by hand, so a test can draw a hovered or pressed slider without moving a
// mouse. The active part says which piece the pointer is on; left empty, it is on neither.
QImage render(Skinned& skinned, QStyle::State state, QStyle::SubControls active = {})
{
    QImage image(skinned.slider.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    // A new QImage holds undefined pixels. Clearing it also lets the tests tell bare places by an
    // alpha of 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionSlider option;
    // Has to come before the lines below, since it also sets the rectangle and the state from the
    // widget and would overwrite the ones chosen here.
    option.initFrom(&skinned.slider);
    option.rect = skinned.slider.rect();
    option.state = state;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = active;
    option.orientation = Qt::Horizontal;
    option.minimum = skinned.slider.minimum();
    option.maximum = skinned.slider.maximum();
    option.sliderPosition = skinned.slider.sliderPosition();
    option.sliderValue = skinned.slider.value();
    skinned.style.drawComplexControl(QStyle::CC_Slider, &option, &painter, &skinned.slider);
    return image;
}

QRgb at(const QImage& image, QPoint point)
{
    return pixel(image, point.x(), point.y());
}

} // namespace

TEST(HSliderSkins, ThumbStatesByProbe)
{
    // The fill's gradient at the probe rows, then the gloss, then the overlay.
    auto fill = [](QRgb top, QRgb bottom, qreal t) { return over(top, bottom, t); };
    // Blending the lower colour over the upper at alpha t equals a linear gradient at t. For the
    // plain thumb's middle, 255 - 39 * 0.55 is about 234, and black at 0.05 brings it to about
    // 222. The gloss fades from 0.33 to nothing between y 1 and 6; row 2 is 0.3 of the way, which
    // leaves 0.33 * 0.7. The over and down states have no gloss term, as their gloss stop has
    // alpha 0. With the pointer on the groove the thumb must keep its up colours.
    const struct {
        const char* name;
        QStyle::State state;
        QStyle::SubControls active;
        QRgb middle;
        QRgb gloss;
    } rows[] = {
        { "up", kUp, QStyle::SC_SliderHandle, over(fill(0xFFFFFF, 0xD8D8D8, 0.55), 0x000000, 0.05),
            over(over(fill(0xFFFFFF, 0xD8D8D8, 0.15), 0xFFFFFF, 0.33 * 0.7), 0x000000, 0.05) },
        { "over", kOver, QStyle::SC_SliderHandle,
            over(fill(0xE5E5E5, 0x7D7D7D, 0.55), 0x000000, 0.22),
            over(fill(0xE5E5E5, 0x7D7D7D, 0.15), 0x000000, 0.22) },
        { "down", kDown, QStyle::SC_SliderHandle,
            over(fill(0x999999, 0x555555, 0.55), 0x939393, 0.05),
            over(fill(0x999999, 0x555555, 0.15), 0x939393, 0.05) },
        { "pointer over the track, not the thumb", kOver, QStyle::SC_SliderGroove,
            over(fill(0xFFFFFF, 0xD8D8D8, 0.55), 0x000000, 0.05),
            over(over(fill(0xFFFFFF, 0xD8D8D8, 0.15), 0xFFFFFF, 0.33 * 0.7), 0x000000, 0.05) },
    };
    // One slider serves all rows, because the state travels in the option and not in the widget.
    Skinned skinned;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image = render(skinned, row.state, row.active);
        EXPECT_TRUE(near(at(image, kThumbMiddle), row.middle))
            << std::hex << at(image, kThumbMiddle) << " " << row.middle;
        EXPECT_TRUE(near(at(image, kThumbGloss), row.gloss))
            << std::hex << at(image, kThumbGloss) << " " << row.gloss;
    }
}

TEST(HSliderSkins, ThumbStopsAreNumberedOverTheWholeDrawing)
{
    // Numbers run on from one gradient to the next: 3 and 4 are the two ends of the fill, and 5 is
    // the bright end of the gloss.
    const struct {
        const char* state;
        int stop;
        QRgb colour;
        qreal alpha;
    } rows[] = {
        { "up", 1, 0x000000, 0.01 },
        { "up", 3, 0xFFFFFF, 1 },
        { "up", 5, 0xFFFFFF, 0.33 },
        { "up", 8, 0x000000, 0.75 },
        { "over", 3, 0xE5E5E5, 1 },
        { "over", 4, 0x7D7D7D, 1 },
        { "over", 5, 0xFFFFFF, 0 },
        { "down", 3, 0x999999, 1 },
        { "down", 4, 0x555555, 1 },
        { "down", 5, 0xFFFFFF, 0 },
        { "disabled", 4, 0xD8D8D8, 1 },
    };
    // Shared by all rows on purpose of order: each setState has to undo the stops of the state
    // before it. Stop 4 is 0x555555 in down and must be back at 0xD8D8D8 in disabled.
    SkinInstance skin(*SkinCatalog::find("HSliderThumbSkin"));
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.state) + " " + std::to_string(row.stop));
        skin.setState(row.state);
        ASSERT_TRUE(skin.stop(row.stop));
        EXPECT_EQ(skin.stop(row.stop)->colour, row.colour);
        EXPECT_DOUBLE_EQ(skin.stop(row.stop)->alpha, row.alpha);
    }
}

TEST(HSliderSkins, HighlightShowsTheAccentUntintedWhileTrackAndThumbAreTinted)
{
    // An empty accent or chrome means that the setter is not called at all. Under the chrome
    // colour the track's green goes from 0xE0 to 0xE0 - 0x33 = 0xAD, while the accent's green
    // stays 0x6D. With the highlight hidden, its probe must show the track's own colour.
    const struct {
        const char* name;
        std::optional<quint32> accent;
        std::optional<quint32> chrome;
        bool showHighlight;
        QRgb highlight;
        QRgb track;
        QRgb thumb;
    } rows[] = {
        { "accent never set", std::nullopt, std::nullopt, true, 0x000000, 0xE0E0E0,
            over(over(0xFFFFFF, 0xD8D8D8, 0.55), 0x000000, 0.05) },
        { "accent", 0x2F6DB5, std::nullopt, true, 0x2F6DB5, 0xE0E0E0,
            over(over(0xFFFFFF, 0xD8D8D8, 0.55), 0x000000, 0.05) },
        // Chrome 0xCC99CC takes 0x33 from every green channel of the tinted skins.
        { "accent under a chrome colour", 0x2F6DB5, 0xCC99CC, true, 0x2F6DB5, 0xE0ADE0,
            over(over(0xFFCCFF, 0xD8A5D8, 0.55), 0x000000, 0.05) },
        { "highlight hidden", 0x2F6DB5, std::nullopt, false, 0xE0E0E0, 0xE0E0E0,
            over(over(0xFFFFFF, 0xD8D8D8, 0.55), 0x000000, 0.05) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so that an accent or chrome colour does not carry over to a row
        // that sets none.
        Skinned skinned;
        if (row.accent)
            skinned.slider.setAccentColor(*row.accent);
        if (row.chrome)
            skinned.slider.setProperty("chromeColor", *row.chrome);
        skinned.slider.setShowTrackHighlight(row.showHighlight);
        const QImage image = render(skinned, kUp);
        // The table gives the highlight and track without alpha, so full opacity is added before
        // comparing.
        EXPECT_TRUE(near(at(image, kHighlight), 0xFF000000 | row.highlight))
            << std::hex << at(image, kHighlight);
        EXPECT_TRUE(near(at(image, kTrack), 0xFF000000 | row.track))
            << std::hex << at(image, kTrack);
        EXPECT_TRUE(near(at(image, kThumbMiddle), row.thumb))
            << std::hex << at(image, kThumbMiddle);
    }
}

TEST(HSliderSkins, TheDisabledSliderFadesToHalfAsOnePicture)
{
    Skinned skinned;
    skinned.slider.setAccentColor(0x2F6DB5);
    skinned.slider.setEnabled(false);
    // The state passed here is what makes the drawing disabled as far as the option goes, since
    // render() replaces the one taken from the widget.
    const QImage image = render(skinned, QStyle::State_None);
    // The thumb lies over the track and the highlight: faded part by part it would be
    // three quarters opaque there.
    const QRgb thumb = over(over(0xFFFFFF, 0xD8D8D8, 0.55), 0x000000, 0.05);
    // Keeps the colour of the enabled thumb and swaps its alpha for 0x80, which is 128 of 255. Two
    // halves laid over each other would give 0.5 + 0.5 * 0.5 = 0.75 instead.
    EXPECT_TRUE(near(at(image, kThumbMiddle), (thumb & 0xFFFFFF) | 0x80000000))
        << std::hex << at(image, kThumbMiddle);
    EXPECT_TRUE(near(at(image, kHighlight), 0x802F6DB5)) << std::hex << at(image, kHighlight);
    EXPECT_TRUE(near(at(image, kTrack), 0x80E0E0E0)) << std::hex << at(image, kTrack);
    EXPECT_EQ(qAlpha(pixel(image, 180, 0)), 0); // above the track
}

TEST(HSliderSkins, SizesOfTheSliderAndItsParts)
{
    Skinned skinned;
    // Taller than the skin's 12, so centring shows: the track starts at (30 - 4) / 2 = 13 and the
    // thumb at (30 - 12) / 2 = 9.
    skinned.slider.resize(212, 30);
    skinned.slider.ensurePolished(); // as showing it does
    EXPECT_EQ(skinned.slider.minimumHeight(), 12);
    EXPECT_EQ(skinned.slider.minimumSizeHint(), QSize(24, 12));
    EXPECT_EQ(skinned.slider.sizeHint().height(), 12);
    // Track and thumb centred on the middle line, the thumb placed by the value.
    EXPECT_EQ(skinned.slider.trackRect(), QRect(0, 13, 212, 4));
    EXPECT_EQ(skinned.slider.thumbRect(), QRect(100, 9, 12, 12));
    // At the maximum the thumb's left edge is at 212 - 12 = 200, so its right edge meets the
    // slider's.
    skinned.slider.setValue(100);
    EXPECT_EQ(skinned.slider.thumbRect(), QRect(200, 9, 12, 12));
}

TEST(HSliderSkins, ValueTipStandsAboveTheSliderCentredOverTheThumb)
{
    // Set for the whole application because the tip is drawn through the application's style too.
    // QApplication takes ownership, and the style stays in place after this test.
    QApplication::setStyle(new SkinStyle);
    HSlider slider;
    slider.resize(212, 12);
    slider.move(300, 400);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    auto* tip = slider.findChild<QLabel*>(QStringLiteral("dataTip"));
    ASSERT_NE(tip, nullptr);
    // Both values are half of their range, so the thumb stands in the same place and only the
    // length of the text differs.
    const struct {
        const char* name;
        int maximum;
        int value;
    } rows[]
        = { { "short value", 100, 50 }, { "value wider than the tip", 1000000000, 500000000 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        slider.setRange(0, row.maximum);
        slider.setValue(row.value);
        const QRect thumb = slider.thumbRect();
        // Pressing the middle of the thumb brings up the tip, which must be visible as soon as the
        // event has been handled.
        QTest::mousePress(&slider, Qt::LeftButton, {}, thumb.center());
        ASSERT_TRUE(tip->isVisible());
        // Positions are taken relative to the slider's place on the screen, as the window may not
        // stand exactly where it was moved.
        const QPoint origin = slider.mapToGlobal(QPoint(0, 0));
        // The tip is 24 high, so -34 leaves a gap of 10 between its lower edge and the slider.
        EXPECT_EQ(tip->y() - origin.y(), -34);
        EXPECT_GE(tip->width(), 40);
        EXPECT_EQ(tip->height(), 24);
        // Compares the two centres in halves of a pixel and allows 1 for rounding when the widened
        // tip cannot be centred exactly.
        EXPECT_NEAR(
            tip->x() + tip->width() / 2.0 - origin.x(), thumb.left() + thumb.width() / 2.0, 1);
        if (row.maximum == 100) {
            EXPECT_EQ(tip->width(), 40);
        }
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, thumb.center());
        EXPECT_FALSE(tip->isVisible());
    }
    // Its background rectangle: a grey frame round a white fill.
    const QImage image = SkinRender::render(*QApplication::style(), *tip, kUp, QSize(40, 24));
    // Three pixels in is past the frame and on the fill; the next probe is on the left edge at
    // half height, away from the corners.
    EXPECT_TRUE(near(pixel(image, 3, 3), qRgb(0xFF, 0xFF, 0xFF))) << std::hex << pixel(image, 3, 3);
    EXPECT_TRUE(near(pixel(image, 0, 12), qRgb(0x69, 0x69, 0x69)))
        << std::hex << pixel(image, 0, 12);
}
