#include "skins/CalloutMetrics.h"
#include "skins/PanelSkins.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinHost.h"
#include "skins/SkinPainter.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"

#include <QLineEdit>
#include <QPushButton>

#include <QStyleOption>
#include <functional>
#include <gtest/gtest.h>

using SkinRender::near;
using SkinRender::over;
using SkinRender::pixel;

namespace {

// Both flags are needed for the resting look: without State_Active a title window goes to
// "inactive", and without State_Enabled the skin fades to half opacity.
constexpr QStyle::State kActive = QStyle::State_Enabled | QStyle::State_Active;
const QSize kField(100, 24);

// The title bar's two-stop gradient at row y, for a bar whose top is at `top`.
QRgb barGradient(int top, int y)
{
    // The half samples the row at its centre. For a bar on rows 1 to 30, row 20 gives t = 19.5 /
    // 30 = 0.65, so the grey is 226 - 9 * 0.65 = 220.15, which the added 0.5 and the cast turn
    // into 220 (0xDC).
    const qreal t = (y + 0.5 - top) / PanelSkins::titleBarHeight;
    const int grey = int(0xE2 + (0xD9 - 0xE2) * t + 0.5);
    return qRgb(grey, grey, grey);
}

QRgb tinted(QRgb colour, QRgb chrome)
{
    // The tint moves a channel by the chrome's distance from 0xCC; the alpha byte is then filled
    // so the result stands for an opaque pixel.
    return SkinPainter::tint(colour, chrome) | 0xFF000000;
}

// Returns a copy of the radii the widget's skin holds at this moment, so the widget must have been
// rendered after its last property change. Its "skin" property must name a known skin and the
// layer must exist there, since both results are dereferenced.
std::array<QSizeF, 4> cornersOf(const QWidget& widget, const char* layer)
{
    return SkinHost::of(widget, *SkinStyle::skinOf(&widget)).layer(layer)->corners;
}

} // namespace

// The chrome colour tints the inner shade only; frame and background keep their colours.
TEST(PanelSkins, TextInputTintsOnlyItsShade)
{
    SkinStyle style;
    QLineEdit input;
    input.setProperty("skin", "UsernameTextInputSkin");
    const QImage plain = SkinRender::render(style, input, kActive, kField);
    input.setProperty("chromeColor", 0x3366CC);
    const QImage tinted = SkinRender::render(style, input, kActive, kField);
    EXPECT_TRUE(near(pixel(plain, 50, 1), over(0xFFFFFF, 0x808080, 0.5)));
    // Chrome 0x3366CC lies (-153, -102, 0) from 0xCCCCCC. The shade 0x808080 therefore becomes
    // (128 - 153, 128 - 102, 128), with red stopping at 0, which is (0x00, 0x1A, 0x80).
    EXPECT_TRUE(near(pixel(tinted, 50, 1), over(0xFFFFFF, qRgb(0x00, 0x1A, 0x80), 0.5)));
    // Compared exactly, without a tolerance: the frame row must not react to the chrome colour at
    // all.
    EXPECT_EQ(pixel(tinted, 50, 0), pixel(plain, 50, 0));
    EXPECT_TRUE(near(pixel(tinted, 50, 0), qRgb(0x69, 0x69, 0x69)));
    EXPECT_TRUE(near(pixel(tinted, 50, 12), qRgb(0xFF, 0xFF, 0xFF)));
}

TEST(PanelSkins, TextInputFrameFollowsItsStyles)
{
    SkinStyle style;
    QLineEdit input;
    input.setProperty("skin", "TextInputSkin");
    input.setProperty("borderColor", 0xFF0000);
    input.setProperty("borderAlpha", 0.5);
    // An alpha of 128 also proves that the background stops short of the frame; an opaque fill
    // underneath would bring the pixel to 255.
    EXPECT_TRUE(near(
        pixel(SkinRender::render(style, input, kActive, kField), 50, 0), qRgba(0xFF, 0, 0, 128)));

    input.setProperty("borderVisible", false);
    input.setProperty("contentBackgroundColor", 0x00FF00);
    const QImage bare = SkinRender::render(style, input, kActive, kField);
    // With the border hidden the background takes over the outermost row and column, so no
    // transparent rim is left.
    EXPECT_TRUE(near(pixel(bare, 50, 0), qRgb(0, 0xFF, 0)));
    EXPECT_TRUE(near(pixel(bare, 0, 12), qRgb(0, 0xFF, 0)));

    QStyleOptionFrame option;
    // initFrom fills in the widget's own rectangle, so the field's size has to be set after it.
    option.initFrom(&input);
    option.rect = QRect(QPoint(0, 0), kField);
    EXPECT_EQ(
        style.subElementRect(QStyle::SE_LineEditContents, &option, &input), QRect(0, 0, 100, 24));
    input.setProperty("borderVisible", true);
    input.setProperty("paddingLeft", 4);
    input.setProperty("paddingTop", 2);
    // The visible border takes 1 on each side and the padding adds to it: left 1 + 4 = 5, top 1 +
    // 2 = 3, width 100 - 5 - 1 = 94, height 24 - 3 - 1 = 20.
    EXPECT_EQ(
        style.subElementRect(QStyle::SE_LineEditContents, &option, &input), QRect(5, 3, 94, 20));
}

// An empty input with a placeholder gets the "WithPrompt" variant of its state. The state is read
// right after each render, before the next one replaces it.
TEST(PanelSkins, TextInputStatesDifferOnlyInOpacity)
{
    SkinStyle style;
    QLineEdit input;
    input.setProperty("skin", "TextInputSkin");
    input.setPlaceholderText("请输入");
    const QImage prompt = SkinRender::render(style, input, kActive, kField);
    EXPECT_EQ(SkinHost::of(input, *SkinStyle::skinOf(&input)).state(), "normalWithPrompt");
    const QImage disabledPrompt = SkinRender::render(style, input, QStyle::State_None, kField);
    EXPECT_EQ(SkinHost::of(input, *SkinStyle::skinOf(&input)).state(), "disabledWithPrompt");
    EXPECT_NEAR(qAlpha(pixel(disabledPrompt, 50, 12)), 128, 2);
    input.setText("typed");
    // The two images match although the state has changed from "normalWithPrompt" to "normal", as
    // the next check confirms; the typed text is not part of what is compared.
    EXPECT_EQ(SkinRender::render(style, input, kActive, kField), prompt);
    EXPECT_EQ(SkinHost::of(input, *SkinStyle::skinOf(&input)).state(), "normal");
}

TEST(PanelSkins, TitleWindowCornersFollowTheStateWhenTheRadiusComes)
{
    SkinStyle style;
    QWidget pane;
    pane.setProperty("skin", "TitleWindowSkin");
    pane.setProperty("cornerRadius", 6);
    SkinRender::render(style, pane, kActive, QSize(200, 150));
    EXPECT_EQ(cornersOf(pane, "background")[SkinLayer::TopLeft], QSizeF(6, 6));
    EXPECT_EQ(cornersOf(pane, "background")[SkinLayer::BottomRight], QSizeF(0, 0));
    // The shadow follows the same corner rule as the background, or it would show past the pane's
    // corners.
    EXPECT_EQ(cornersOf(pane, "dropShadow")[SkinLayer::BottomLeft], QSizeF(0, 0));
    // The bottom corners are set only when the radius changes, not when the state does.
    pane.setProperty("controlBar", true);
    SkinRender::render(style, pane, kActive, QSize(200, 150));
    EXPECT_EQ(cornersOf(pane, "background")[SkinLayer::BottomRight], QSizeF(0, 0));

    // This window has its control bar before its radius is first applied, so the radius arrives in
    // a state that rounds the bottom corners too. The first window got the same two properties
    // with a render between them and stays square.
    QWidget withBar;
    withBar.setProperty("skin", "TitleWindowSkin");
    withBar.setProperty("cornerRadius", 6);
    withBar.setProperty("controlBar", true);
    SkinRender::render(style, withBar, kActive, QSize(200, 150));
    EXPECT_EQ(SkinHost::of(withBar, *SkinStyle::skinOf(&withBar)).state(), "normalWithControlBar");
    EXPECT_EQ(cornersOf(withBar, "border")[SkinLayer::BottomRight], QSizeF(6, 6));
}

TEST(PanelSkins, TitleWindowProbes)
{
    SkinStyle style;
    QWidget pane;
    pane.setProperty("skin", "TitleWindowSkin");
    pane.setProperty("backgroundColor", 0x336699);
    const QSize size(200, 150);
    const QImage active = SkinRender::render(style, pane, kActive, size);
    EXPECT_TRUE(near(pixel(active, 100, 100), qRgb(0x33, 0x66, 0x99)));
    EXPECT_TRUE(near(pixel(active, 100, 0), qRgb(0x69, 0x69, 0x69)));
    // Inactive: the shadow lies 7 away at alpha 0.22; the title bar turns grey.
    const QImage inactive = SkinRender::render(style, pane, QStyle::State_Enabled, size);
    EXPECT_EQ(SkinHost::of(pane, *SkinStyle::skinOf(&pane)).state(), "inactive");
    EXPECT_TRUE(near(pixel(inactive, 199, 149), qRgba(0, 0, 0, 56)));
    EXPECT_EQ(qAlpha(pixel(inactive, 199, 6)), 0);
    const QRgb bar = pixel(inactive, 100, 20);
    EXPECT_TRUE(near(bar, qRgb(0xD8, 0xD8, 0xD8), 3)) << std::hex << bar;

    pane.setProperty("borderVisible", false);
    pane.setProperty("dropShadowVisible", false);
    // Without border and shadow the background reaches every edge.
    const QImage bare = SkinRender::render(style, pane, kActive, size);
    EXPECT_TRUE(near(pixel(bare, 0, 100), qRgb(0x33, 0x66, 0x99)));
    EXPECT_TRUE(near(pixel(bare, 199, 149), qRgb(0x33, 0x66, 0x99)));

    const QRgb disabled
        = pixel(SkinRender::render(style, pane, QStyle::State_Active, size), 100, 100);
    EXPECT_NEAR(qAlpha(disabled), 128, 2);
}

// The title bar's gradient wears the sheen "titlebar" (a light top row, a shaded bottom
// row) and, on a titled window only, the pinstripes "titlebarbg" on every other row;
// the chrome tint reaches the bar and its pictures, never the background or the border.
TEST(PanelSkins, TitleBarsShowTheirPicturesUnderTheTint)
{
    // The expected colour is a function of the chrome, so one table serves both chrome colours.
    struct Probe {
        int y;
        std::function<QRgb(QRgb chrome)> expected;
    };
    // The probe tables capture these helpers by reference, so the helpers must stay in scope as
    // long as the tables are used.
    auto bar = [](int top, int y, QRgb chrome) { return tinted(barGradient(top, y), chrome); };
    auto stripe
        = [](QRgb under, QRgb chrome) { return over(under, tinted(0xFFFFFF, chrome), 0.1); };
    auto shade
        = [](QRgb under, QRgb chrome) { return over(under, tinted(0x000000, chrome), 0.12); };
    // The window's bar runs from row 1 to 30 under its border, the alert's from 0 to 29.
    const QList<Probe> window {
        { 20, [&](QRgb c) { return bar(1, 20, c); } },
        { 21, [&](QRgb c) { return stripe(bar(1, 21, c), c); } },
        { 27, [&](QRgb c) { return stripe(bar(1, 27, c), c); } },
        { 30, [&](QRgb c) { return shade(bar(1, 30, c), c); } },
        { 31, [&](QRgb c) { return over(0xFFFFFF, tinted(0x000000, c), 0.75); } },
        { 100, [](QRgb) { return qRgb(0xFF, 0xFF, 0xFF); } },
        { 0, [](QRgb) { return qRgb(0x69, 0x69, 0x69); } },
    };
    // Row 21 is the contrast with the window's table: the alert shows the bare gradient where the
    // window has a stripe.
    const QList<Probe> alert {
        { 20, [&](QRgb c) { return bar(0, 20, c); } },
        { 21, [&](QRgb c) { return bar(0, 21, c); } },
        { 29, [&](QRgb c) { return shade(bar(0, 29, c), c); } },
        { 100, [](QRgb) { return qRgb(0xFF, 0xFF, 0xFF); } },
    };
    const QList<std::pair<const char*, QList<Probe>>> skins { { "TitleWindowSkin", window },
        { "AlertSkin", alert } };
    SkinStyle style;
    for (const auto& [skin, probes] : skins) {
        // 0xCCCCCC is the neutral chrome and shifts nothing. Under 0x3366CC the window's row 20
        // goes from 220 in each channel to (67, 118, 220).
        for (const QRgb chrome : { QRgb(0xCCCCCC), QRgb(0x3366CC) }) {
            QWidget pane;
            pane.setProperty("skin", skin);
            pane.setProperty("chromeColor", chrome);
            const QImage image = SkinRender::render(style, pane, kActive, QSize(200, 150));
            for (const Probe& probe : probes) {
                const QRgb seen = pixel(image, 100, probe.y);
                EXPECT_TRUE(near(seen, probe.expected(chrome) | 0xFF000000))
                    << skin << " chrome " << std::hex << chrome << " row " << std::dec << probe.y
                    << ": " << std::hex << seen;
            }
        }
    }
}

// The sheen's light top row lies under the highlight on the bar's first row.
TEST(PanelSkins, TitleBarTopRowShowsTheSheen)
{
    SkinStyle style;
    QWidget pane;
    pane.setProperty("skin", "TitleWindowSkin");
    const QImage image = SkinRender::render(style, pane, kActive, QSize(200, 150));
    QRgb expected = barGradient(1, 1);
    // Each white layer shrinks the remaining distance to white. The gradient gives 226 here, 29
    // short of 255; 29 * 0.5 * 0.9 * 0.6 is about 7.8, so the pixel ends near 247.
    for (const qreal light : { 0.5, 0.1, 0.4 })
        expected = over(expected, 0xFFFFFF, light);
    EXPECT_TRUE(near(pixel(image, 100, 1), expected | 0xFF000000))
        << std::hex << pixel(image, 100, 1);
    // The pictures keep inside rounded top corners.
    pane.setProperty("cornerRadius", 8);
    // The centre of pixel (1, 1) is about 9.2 from the arc's centre at (8, 8), more than the
    // radius of 8, so a picture left unclipped would show up here.
    EXPECT_EQ(qAlpha(pixel(SkinRender::render(style, pane, kActive, QSize(200, 150)), 1, 1)), 0);
}

TEST(PanelSkins, CalloutSizesByApplicationDensity)
{
    struct Row {
        int dpi;
        CalloutMetrics metrics;
    };
    // The sizes do not scale evenly with density. 213 shares its values with 160, not with the
    // nearer 240, and 120 differs from 160 in the first and last number alone.
    const Row rows[] = { { 640, { 32, 4, 156, 78, 20 } }, { 480, { 24, 4, 104, 52, 14 } },
        { 320, { 16, 3, 78, 39, 10 } }, { 240, { 12, 3, 39, 19, 7 } }, { 120, { 6, 2, 24, 10, 4 } },
        { 160, { 8, 2, 24, 10, 5 } }, { 213, { 8, 2, 24, 10, 5 } } };
    for (const Row& row : rows) {
        const CalloutMetrics metrics = CalloutMetrics::forDensity(row.dpi);
        EXPECT_EQ(metrics.backgroundCornerRadius, row.metrics.backgroundCornerRadius) << row.dpi;
        EXPECT_EQ(metrics.frameThickness, row.metrics.frameThickness) << row.dpi;
        EXPECT_EQ(metrics.arrowWidth, row.metrics.arrowWidth) << row.dpi;
        EXPECT_EQ(metrics.arrowHeight, row.metrics.arrowHeight) << row.dpi;
        EXPECT_EQ(metrics.contentCornerRadius, row.metrics.contentCornerRadius) << row.dpi;
    }
}

// Each of the titled pane's buttons shows its icon over its faint fill.
TEST(PanelSkins, TitledPaneButtonsShowTheirIcons)
{
    struct Row {
        const char* skin;
        QPoint glyph;
        QPoint beside;
    };
    // Both points lie inside the 18 by 18 button: the first on a stroke of the icon, the second
    // where the fill alone is drawn.
    const Row rows[] = {
        { "skinForMinTWButton", { 9, 13 }, { 2, 13 } },
        { "skinForMaxTWButton", { 5, 9 }, { 9, 9 } },
        { "skinForRisizeButton", { 5, 11 }, { 2, 11 } },
        { "skinForCloseButton", { 9, 9 }, { 2, 9 } },
    };
    SkinStyle style;
    for (const Row& row : rows) {
        QPushButton button;
        button.setProperty("skin", row.skin);
        const QImage image
            = SkinRender::render(style, button, QStyle::State_Enabled, QSize(18, 18));
        const QRgb glyph = pixel(image, row.glyph.x(), row.glyph.y());
        // Bounds are used instead of exact colours, so smoothed icon edges do not matter: the icon
        // must be bright and mostly opaque, the fill nearly transparent.
        EXPECT_GT(qAlpha(glyph), 150) << row.skin;
        EXPECT_GT(qRed(glyph), 200) << row.skin;
        EXPECT_LT(qAlpha(pixel(image, row.beside.x(), row.beside.y())), 60) << row.skin;
    }
}
