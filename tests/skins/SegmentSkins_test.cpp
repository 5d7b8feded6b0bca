#include "skins/ButtonBarSkin.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinHost.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"

#include <QHBoxLayout>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using SkinRender::near;
using SkinRender::pixel;

namespace {

constexpr QStyle::State kUp = QStyle::State_Enabled;
constexpr QStyle::State kOver = QStyle::State_Enabled | QStyle::State_MouseOver;
constexpr QStyle::State kDown = QStyle::State_Enabled | QStyle::State_Sunken;
constexpr QStyle::State kSelected = QStyle::State_Enabled | QStyle::State_On;
constexpr QStyle::State kOverSelected = kSelected | QStyle::State_MouseOver;
constexpr QStyle::State kDownSelected = kSelected | QStyle::State_Sunken;
// Disabled is the absence of State_Enabled, so the two disabled constants leave that flag out.
constexpr QStyle::State kDisabled = QStyle::State_None;
constexpr QStyle::State kDisabledSelected = QStyle::State_On;
const QSize kBox(40, 40);

// A bar of `count` segments wearing a bar skin.
struct Bar {
    // The skin is named and the segments are added before any style is set, so the style meets a
    // complete bar. The layout and the buttons belong to the bar widget and are deleted with it.
    explicit Bar(const char* skin, int count, int width = 300)
    {
        bar.setProperty("skin", skin);
        auto* row = new QHBoxLayout(&bar);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (int i = 0; i < count; ++i) {
            auto* segment = new QToolButton(&bar);
            segment->setText(QString("item %1").arg(i));
            segment->setCheckable(true);
            segments.append(segment);
            row->addWidget(segment);
        }
        // A style set on a widget is not passed on to its children, so each segment gets it as
        // well.
        bar.setStyle(&style);
        for (QToolButton* segment : segments)
            segment->setStyle(&style);
        bar.resize(width, 40);
    }
    // Declared before the bar so that it is destroyed after it: the widgets point to the style
    // until they are gone.
    SkinStyle style;
    QWidget bar;
    // Borrowed pointers in bar order; index 0 is the first segment and the last index the last
    // one.
    QList<QToolButton*> segments;
};

// The point lies within kBox, and the expected colour carries the alpha of the whole drawing, as
// the image starts out transparent.
struct Probe {
    const char* skin;
    QStyle::State state;
    QPoint at;
    QRgb expected;
};

} // namespace

// The middle row shows the fill alone, the top row the border over the shadow.
TEST(SegmentSkins, ProbesOfEachThemeInItsStates)
{
    // Disabling keeps 0xEB and halves the alpha, 255 to 128. The 163 of a pressed top segment
    // agrees with the 0.6375 that the stop table below gives stop 20: 0.6375 * 255 = 162.6.
    const Probe probes[] = {
        { "WhitebaordButtonBarFirstButtonSkin", kUp, { 20, 20 }, qRgb(0xEB, 0xEB, 0xEB) },
        { "WhitebaordButtonBarFirstButtonSkin", kOver, { 20, 20 }, qRgb(0xD6, 0xED, 0xFC) },
        { "WhitebaordButtonBarFirstButtonSkin", kDown, { 20, 20 }, qRgb(0xD6, 0xED, 0xFC) },
        { "WhitebaordButtonBarFirstButtonSkin", kUp, { 20, 0 }, qRgba(0, 0, 0, 145) },
        { "WhitebaordButtonBarFirstButtonSkin", kDown, { 20, 0 }, qRgba(0, 0, 0, 255) },
        { "WhitebaordButtonBarFirstButtonSkin", kSelected, { 20, 0 }, qRgba(0, 0, 0, 255) },
        { "WhitebaordButtonBarFirstButtonSkin", kDisabled, { 20, 20 },
            qRgba(0xEB, 0xEB, 0xEB, 128) },
        { "WhiteboardButtonBarMiddleButtonSkin", kOver, { 20, 20 }, qRgb(0xD6, 0xED, 0xFC) },
        { "NavButtonBarLastButtonSkin", kOverSelected, { 20, 20 }, qRgb(0xD6, 0xED, 0xFC) },
        { "TopButtonBarFirstButtonSkin", kOver, { 20, 20 }, qRgb(0xFF, 0xFF, 0xFF) },
        { "TopButtonBarFirstButtonSkin", kDown, { 20, 0 }, qRgba(0, 0, 0, 163) },
        { "TopButtonBarMiddleButtonSkin", kOver, { 20, 20 }, qRgba(0, 0, 0, 155) },
        { "TopButtonBarMiddleButtonSkin", kOverSelected, { 20, 20 }, qRgba(0, 0, 0, 38) },
    };
    for (const Probe& probe : probes) {
        // A new style and button for each row keep layers or overrides of an earlier state from
        // reaching the next probe.
        SkinStyle style;
        QToolButton button;
        button.setProperty("skin", probe.skin);
        const QRgb actual = pixel(
            SkinRender::render(style, button, probe.state, kBox), probe.at.x(), probe.at.y());
        EXPECT_TRUE(near(actual, probe.expected))
            << probe.skin << " state " << int(probe.state) << " got " << std::hex << actual
            << " want " << probe.expected;
    }
}

namespace {

// Colour and alpha are kept apart, as in the skin's stops: the colour has no alpha byte, and the
// alpha is a fraction from 0 to 1.
struct StopRow {
    const char* skin;
    const char* state;
    int stop;
    QRgb colour;
    qreal alpha;
};

} // namespace

// Stops are numbered over the whole drawing, state layers included, the middle skins'
// first gradient stop being stop 3; a state changes only what its row names.
TEST(SegmentSkins, StatesSetTheirNumberedStops)
{
    const StopRow rows[] = {
        { "WhitebaordButtonBarFirstButtonSkin", "up", 3, 0xFFFFFF, 1 },
        { "WhitebaordButtonBarFirstButtonSkin", "over", 3, 0xD6EDFC, 1 },
        { "WhitebaordButtonBarFirstButtonSkin", "over", 9, 0xFFFFFF, 0.22 },
        { "WhitebaordButtonBarFirstButtonSkin", "over", 12, 0xD8D8D8, 0.22 },
        { "WhitebaordButtonBarFirstButtonSkin", "down", 1, 0xFFFFFF, 0 },
        { "WhitebaordButtonBarFirstButtonSkin", "down", 2, 0xFFFFFF, 0.5 },
        { "WhitebaordButtonBarFirstButtonSkin", "down", 20, 0x000000, 1 },
        { "WhitebaordButtonBarFirstButtonSkin", "upAndSelected", 11, 0xFFFFFF, 0.33 },
        { "WhitebaordButtonBarFirstButtonSkin", "disabled", 20, 0x000000, 0.5625 },
        { "WhiteboardButtonBarMiddleButtonSkin", "over", 3, 0xD6EDFC, 1 },
        { "WhiteboardButtonBarMiddleButtonSkin", "down", 21, 0x000000, 1 },
        { "NavButtonBarMiddleButtonSkin", "upAndSelected", 12, 0xD8D8D8, 0.33 },
        { "TopButtonBarLastButtonSkin", "down", 4, 0xFFFFFF, 1 },
        { "TopButtonBarLastButtonSkin", "down", 20, 0x000000, 0.6375 },
        { "TopButtonBarLastButtonSkin", "down", 21, 0x000000, 0.85 },
        { "TopButtonBarMiddleButtonSkin", "over", 4, 0x000000, 0.2 },
        { "TopButtonBarMiddleButtonSkin", "down", 4, 0x000000, 1 },
        { "TopButtonBarMiddleButtonSkin", "downAndSelected", 4, 0x000000, 0.2 },
        { "TopButtonBarMiddleButtonSkin", "overAndSelected", 3, 0x000000, 0 },
    };
    for (const StopRow& row : rows) {
        // A fresh instance per row starts from the drawn values, so a row tests its own state and
        // not the path taken to it.
        SkinInstance skin(*SkinCatalog::find(row.skin));
        skin.setState(row.state);
        const auto stop = skin.stop(row.stop);
        // An assertion, not an expectation: the lines after it dereference the stop, so the test
        // has to end here if the number does not exist.
        ASSERT_TRUE(stop) << row.skin << " " << row.stop;
        EXPECT_EQ(stop->colour, row.colour) << row.skin << " " << row.state << " stop " << row.stop;
        EXPECT_DOUBLE_EQ(stop->alpha, row.alpha)
            << row.skin << " " << row.state << " stop " << row.stop;
    }
    // The bounds of the numbering: a first segment's stops end at 21, and a middle segment has
    // nothing at 2. Adding a gradient stop to a drawing would shift these numbers and the rows
    // above with them.
    EXPECT_TRUE(SkinInstance(*SkinCatalog::find("WhitebaordButtonBarFirstButtonSkin")).stop(21));
    EXPECT_FALSE(SkinInstance(*SkinCatalog::find("WhitebaordButtonBarFirstButtonSkin")).stop(22));
    EXPECT_FALSE(SkinInstance(*SkinCatalog::find("WhiteboardButtonBarMiddleButtonSkin")).stop(2));
}

// A disabled selected segment looks exactly like a selected one, so the fade of the plain disabled
// state does not apply to it. The inequality guards against a render that ignores its state and
// would make every comparison equal.
TEST(SegmentSkins, TwinStatesDrawAlike)
{
    SkinStyle style;
    for (const char* skin : { "WhitebaordButtonBarFirstButtonSkin", "NavButtonBarMiddleButtonSkin",
             "TopButtonBarLastButtonSkin" }) {
        QToolButton button;
        button.setProperty("skin", skin);
        EXPECT_EQ(SkinRender::render(style, button, kDisabledSelected, kBox),
            SkinRender::render(style, button, kSelected, kBox))
            << skin;
        EXPECT_NE(SkinRender::render(style, button, kOver, kBox),
            SkinRender::render(style, button, kOverSelected, kBox))
            << skin;
    }
    QToolButton whiteboard;
    whiteboard.setProperty("skin", "WhiteboardButtonBarLastButtonSkin");
    EXPECT_EQ(SkinRender::render(style, whiteboard, kDown, kBox),
        SkinRender::render(style, whiteboard, kDownSelected, kBox));
    // Pressed and pressed-selected top segments differ in the label's colour.
    QToolButton top;
    // The label is needed for this comparison: without text its colour would have nothing to show
    // itself on.
    top.setText("top");
    top.setProperty("skin", "TopButtonBarFirstButtonSkin");
    EXPECT_NE(SkinRender::render(style, top, kDown, kBox),
        SkinRender::render(style, top, kDownSelected, kBox));
}

TEST(SegmentSkins, StateLayersComeAndGoWithTheirStates)
{
    SkinInstance skin(*SkinCatalog::find("WhitebaordButtonBarFirstButtonSkin"));
    // Lists the layers in drawing order. It refers to the instance, so each call reports the state
    // set last.
    auto names = [&] {
        QStringList shown;
        for (const SkinLayer& layer : skin.drawing())
            shown << layer.name;
        return shown;
    };
    EXPECT_EQ(names(),
        QStringList({ "shadow", "fill", "lowlight", "highlight", "highlightStroke", "border" }));
    EXPECT_FALSE(skin.isMade("hldownstroke1"));
    // Pressing replaces the highlight's stroke with two strokes of its own, which are inserted
    // below the border and not appended after it.
    skin.setState("down");
    EXPECT_EQ(names(),
        QStringList({ "shadow", "fill", "lowlight", "highlight", "hldownstroke1", "hldownstroke2",
            "border" }));
    // The pressed strokes are shared with the selected states; here they join the highlight's
    // stroke instead of replacing it.
    skin.setState("overAndSelected");
    EXPECT_EQ(names(),
        QStringList({ "shadow", "fill", "lowlight", "highlight", "highlightStroke", "hldownstroke1",
            "hldownstroke2", "border" }));
    skin.setState("up");
    // Leaving the state hides its layers but keeps them made, so a later return finds them with
    // the corners they already have.
    EXPECT_EQ(names().size(), 6);
    EXPECT_TRUE(skin.isMade("hldownstroke1"));
    // Going back to "up" also undoes the overrides: stop 3 had been 0xD6EDFC and is white again.
    EXPECT_DOUBLE_EQ(skin.stop(3)->alpha, 1);
    EXPECT_EQ(skin.stop(3)->colour, 0xFFFFFFu);
}

TEST(SegmentSkins, CornerRuleFollowsTheStyleOnTheRoundedSide)
{
    auto corner = [](const SkinInstance& skin, const char* layer, SkinLayer::Corner which) {
        return skin.layer(layer)->corners[which];
    };
    // A whiteboard first segment at its starting radius keeps its drawn corners; the
    // pressed layers take the stored radius once made.
    SkinInstance first(*SkinCatalog::find("WhitebaordButtonBarFirstButtonSkin"));
    // The given radius equals the one the skin starts with, so nothing is written and the drawn
    // corners stay.
    first.layout(2);
    EXPECT_EQ(corner(first, "fill", SkinLayer::TopLeft), QSizeF(2, 2));
    first.setState("down");
    // The second call is needed although the radius is the same: the pressed strokes did not exist
    // during the first one.
    first.layout(2);
    EXPECT_EQ(corner(first, "hldownstroke1", SkinLayer::BottomLeft), QSizeF(2, 2));
    // A changed radius reaches the old layers and the newly made ones alike, on the left side
    // alone; the right side must stay square to meet the next segment.
    first.layout(6);
    for (const char* layer : { "shadow", "fill", "lowlight", "highlight", "highlightStroke",
             "border", "hldownstroke2" }) {
        EXPECT_EQ(corner(first, layer, SkinLayer::TopLeft), QSizeF(6, 6)) << layer;
        EXPECT_EQ(corner(first, layer, SkinLayer::BottomLeft), QSizeF(6, 6)) << layer;
        EXPECT_EQ(corner(first, layer, SkinLayer::TopRight), QSizeF(0, 0)) << layer;
    }
    // The rule works in both directions, so a smaller radius replaces the 6.
    first.layout(4);
    EXPECT_EQ(corner(first, "border", SkinLayer::TopLeft), QSizeF(4, 4));

    // A navigation first segment starts at 0: a style of 0 leaves the drawn corners,
    // while the pressed layers, once made, get 0.
    SkinInstance nav(*SkinCatalog::find("NavButtonBarFirstButtonSkin"));
    nav.layout(0);
    nav.setState("down");
    nav.layout(0);
    EXPECT_EQ(corner(nav, "fill", SkinLayer::TopLeft), QSizeF(2, 2));
    EXPECT_EQ(corner(nav, "hldownstroke1", SkinLayer::TopLeft), QSizeF(0, 0));

    // A last segment rounds its right side; a middle one never changes.
    SkinInstance last(*SkinCatalog::find("TopButtonBarLastButtonSkin"));
    last.layout(5);
    EXPECT_EQ(corner(last, "fill", SkinLayer::BottomRight), QSizeF(5, 5));
    EXPECT_EQ(corner(last, "fill", SkinLayer::BottomLeft), QSizeF(0, 0));
    last.setState("upAndSelected");
    // The radius has not changed since the call above, yet the stroke made in between still
    // receives it.
    last.layout(5);
    EXPECT_EQ(corner(last, "hldownstroke2", SkinLayer::TopRight), QSizeF(5, 5));
    SkinInstance middle(*SkinCatalog::find("TopButtonBarMiddleButtonSkin"));
    middle.layout(9);
    EXPECT_EQ(corner(middle, "fill", SkinLayer::TopLeft), QSizeF(0, 0));

    // Rendered: the rounded corner lets the transparent image through, the square one not.
    SkinStyle style;
    QToolButton button;
    button.setProperty("skin", "WhitebaordButtonBarFirstButtonSkin");
    button.setProperty("cornerRadius", 8);
    // At radius 8 the centre of pixel (0, 0) is about 10.6 from the arc's centre, well outside it,
    // while (39, 0) sits in the square right corner.
    const QImage image = SkinRender::render(style, button, kUp, kBox);
    EXPECT_EQ(qAlpha(pixel(image, 0, 0)), 0);
    EXPECT_GT(qAlpha(pixel(image, 39, 0)), 100);
}

TEST(SegmentSkins, ChromeTintsTheLayersAndNeverTheLabel)
{
    SkinStyle style;
    QToolButton tinted;
    tinted.setProperty("skin", "TopButtonBarFirstButtonSkin");
    tinted.setProperty("chromeColor", 0x3366CC);
    // 0xFFFFFF moved by (0x33 - 0xCC, 0x66 - 0xCC, 0).
    EXPECT_TRUE(near(
        pixel(SkinRender::render(style, tinted, kOver, kBox), 20, 20), qRgb(0x66, 0x99, 0xFF)));

    // A selected top segment writes its label in 0x247BC5 under any chrome colour.
    tinted.setText("WWWW");
    // Large bold letters have strokes several pixels thick, which leaves plenty of pixels in the
    // pure label colour; thin text would be mostly blended edges.
    QFont big = tinted.font();
    big.setPixelSize(30);
    big.setBold(true);
    tinted.setFont(big);
    auto labelPixels = [&](QStyle::State state) {
        const QImage image = SkinRender::render(style, tinted, state, QSize(120, 40));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The comparison yields true or false, which is added as 1 or 0.
            for (int x = 0; x < image.width(); ++x)
                count += near(pixel(image, x, y), qRgb(0x24, 0x7B, 0xC5), 6);
        }
        return count;
    };
    EXPECT_GT(labelPixels(kSelected), 20);
    // The zero shows that the selected colour does not come from elsewhere in the drawing, so the
    // count above is the label.
    EXPECT_EQ(labelPixels(kUp), 0);
}

// The bars follow different rules: a fixed square for the whiteboard, a fixed height with a
// minimum width for documents, minimums in both directions for navigation, and equal shares of the
// bar's width for the top bar.
TEST(SegmentSkins, BarsSizeTheirSegments)
{
    Bar whiteboard("WhiteboardButtonBarSkin", 3);
    for (QToolButton* segment : whiteboard.segments)
        EXPECT_EQ(segment->sizeHint(), QSize(35, 35));
    Bar document("DocButtonBarSkin", 3);
    for (QToolButton* segment : document.segments) {
        EXPECT_EQ(segment->sizeHint().height(), 30);
        EXPECT_GE(segment->sizeHint().width(), 21);
    }
    Bar navigation("NavButtonBarSkin", 3);
    // Without text the segment has nothing to fill its width, so this one tests the minimum of 45
    // itself.
    navigation.segments[1]->setText("");
    for (QToolButton* segment : navigation.segments) {
        EXPECT_GE(segment->sizeHint().width(), 45);
        EXPECT_GE(segment->sizeHint().height(), 35);
    }
    // Two segments share a width of 300, so each asks for 300 / 2 = 150.
    Bar top("TopButtonBarSkin", 2, 300);
    EXPECT_EQ(top.segments[0]->sizeHint().width(), 150);
    EXPECT_EQ(top.segments[1]->sizeHint().width(), 150);
    EXPECT_GE(top.segments[0]->sizeHint().height(), 30);

    // Positions pick the skins: first, middle, last.
    EXPECT_EQ(SkinStyle::skinOf(navigation.segments[0])->name, "NavButtonBarFirstButtonSkin");
    EXPECT_EQ(SkinStyle::skinOf(navigation.segments[1])->name, "NavButtonBarMiddleButtonSkin");
    EXPECT_EQ(SkinStyle::skinOf(navigation.segments[2])->name, "NavButtonBarLastButtonSkin");
}

TEST(SegmentSkins, FirstMiddleAndLastSegmentsOfABar)
{
    Bar bar("WhiteboardButtonBarSkin", 3);
    // The radius is set on the middle segment too, to show that it is ignored there.
    for (QToolButton* segment : bar.segments)
        segment->setProperty("cornerRadius", 8);
    // Gives the alpha of the top left and bottom right pixels, one corner from each side: 0 means
    // cut away by the rounding, more than 100 means square.
    auto corners = [&](int index) {
        const QImage image = SkinRender::render(bar.style, *bar.segments[index], kUp, kBox);
        return std::pair(qAlpha(pixel(image, 0, 0)), qAlpha(pixel(image, 39, 39)));
    };
    EXPECT_EQ(corners(0).first, 0);
    EXPECT_GT(corners(0).second, 100);
    EXPECT_GT(corners(1).first, 100);
    EXPECT_GT(corners(1).second, 100);
    EXPECT_GT(corners(2).first, 100);
    EXPECT_EQ(corners(2).second, 0);
}

// A disabled bar of each skin shows at half opacity as a whole, over each segment's own
// look: the selected segment at half its selected look, the others at half their disabled
// look, which is already half their idle one.
TEST(SegmentSkins, DisabledBarFadesAsAWhole)
{
    for (const char* skin :
        { "WhiteboardButtonBarSkin", "NavButtonBarSkin", "DocButtonBarSkin", "TopButtonBarSkin" }) {
        Bar bar(skin, 3, 150);
        bar.segments[1]->setChecked(true);
        bar.bar.show();
        const auto alphaAt = [&](int segment) {
            const QImage image = SkinRender::grab(*bar.segments[segment]);
            return qAlpha(pixel(image, image.width() / 2, image.height() / 2));
        };
        const int idle = alphaAt(0);
        const int selected = alphaAt(1);
        ASSERT_GT(idle, 200) << skin;
        // What the segment's own skin does when disabled, at the bar's opacity.
        const auto faded = [&](int segment, const char* state) {
            const SkinTable* table = SkinStyle::skinOf(bar.segments[segment]);
            return ButtonBarSkin::disabledOpacity * table->state(state)->opacity;
        };
        bar.bar.setEnabled(false);
        EXPECT_NEAR(alphaAt(1), selected * faded(1, "disabledAndSelected"), 3) << skin;
        EXPECT_NEAR(alphaAt(0), idle * faded(0, "disabled"), 3) << skin;
        EXPECT_NEAR(alphaAt(2), alphaAt(0), 3) << skin;
    }
}

TEST(SegmentSkins, ToolTipsStartAtTheSegmentAndOverlapIt)
{
    QWidget window;
    window.move(200, 100);
    QWidget segment(&window);
    segment.setGeometry(0, 0, 35, 35);
    window.show();
    // Taken after show(), since the window may end up somewhere other than the position asked for.
    const QPoint origin = segment.mapToGlobal(QPoint(0, 0));
    // The tip starts 16 below the segment's top, well inside its height of 35, hence the overlap.
    EXPECT_EQ(ButtonBarSkin::toolTipPosition(segment, QSize(60, 24)),
        QPointF(origin.x(), origin.y() + 16));
    segment.resize(1000, 35);
    EXPECT_EQ(ButtonBarSkin::toolTipPosition(segment, QSize(60, 24)).x(), origin.x() + 1);
    EXPECT_TRUE(ButtonBarSkin::find("NavButtonBarSkin")->placesToolTips);
    EXPECT_FALSE(ButtonBarSkin::find("TopButtonBarSkin")->placesToolTips);
}
