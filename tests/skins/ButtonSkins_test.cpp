/*
 * Checks button skins at two levels: the stops and corners a SkinInstance holds, and the pixels
 * and size hints SkinStyle gives a QPushButton. The first gets its skin by name from SkinCatalog,
 * the second through the widget's "skin" property. State is set before stops are read, and layout
 * is run before corners are read. The density override outlives a widget, so the test that sets it
 * puts it back to 0.
 */
#include "platform/DensityClass.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinHost.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"

#include <QPushButton>
#include <gtest/gtest.h>

using SkinRender::near;
using SkinRender::pixel;

namespace {

constexpr QStyle::State kUp = QStyle::State_Enabled;
constexpr QStyle::State kOver = QStyle::State_Enabled | QStyle::State_MouseOver;
constexpr QStyle::State kDown = QStyle::State_Enabled | QStyle::State_Sunken;
const QSize kBox(40, 40);

// One expected gradient stop of a skin in a given state. The colour is plain 0xRRGGBB, with its
// opacity kept apart in alpha.
struct StopRow {
    const char* skin;
    const char* state;
    int stop;
    QRgb colour;
    qreal alpha;
};

} // namespace

TEST(ButtonSkins, FamilyStatesSetTheirStops)
{
    const StopRow rows[] = {
        { "WindowButton", "over", 3, 0xFFFFFF, 0.3 },
        { "WindowButton", "over", 4, 0xFFFFFF, 0.3 },
        { "WindowButton", "down", 4, 0xFFFFFF, 0.5 },
        { "WindowButton", "over", 8, 0xFFFFFF, 0.22 },
        { "WindowButton", "over", 12, 0xD8D8D8, 0.22 },
        { "ChatControlBarButton", "over", 3, 0xD6EDFC, 0.8 },
        { "ChatControlBarButton", "down", 4, 0xD6EDFC, 1 },
        { "ChatControlBarButton", "up", 3, 0xFFFFFF, 1 },
        { "controlBarButton", "over", 4, 0x009BDB, 0.8 },
        { "controlBarButton", "down", 1, 0xFFFFFF, 0 },
        { "controlBarButton", "down", 2, 0xFFFFFF, 0.5 },
        { "controlBarButton", "down", 9, 0xFFFFFF, 0.12 },
        { "controlBarButton", "down", 20, 0x000000, 0.6375 },
        { "controlBarButton", "down", 21, 0x000000, 0.85 },
        { "skinForCloseButton", "over", 2, 0xFFFFFF, 0.3 },
        { "skinForMinTWButton", "down", 1, 0xFFFFFF, 0.5 },
    };
    for (const StopRow& row : rows) {
        // A new instance for each row, so that no row depends on the state set by the one before.
        SkinInstance skin(*SkinCatalog::find(row.skin));
        skin.setState(row.state);
        // Checked before the pointer is used. A failed ASSERT leaves the whole test, so the rows
        // after it are not tried.
        ASSERT_TRUE(skin.stop(row.stop)) << row.skin;
        EXPECT_EQ(skin.stop(row.stop)->colour, row.colour)
            << row.skin << " " << row.state << " " << row.stop;
        EXPECT_DOUBLE_EQ(skin.stop(row.stop)->alpha, row.alpha)
            << row.skin << " " << row.state << " " << row.stop;
    }
}

TEST(ButtonSkins, ProbesAndSizes)
{
    SkinStyle style;
    QPushButton chat;
    chat.setProperty("skin", "ChatControlBarButton");
    // Over: the fill at alpha 0.8 over the shadow's dark middle.
    const QRgb over = pixel(SkinRender::render(style, chat, kOver, kBox), 20, 20);
    // 0.8 of 255 is 204; the shadow beneath shows through the remaining fifth and lifts the alpha
    // to about 206.
    EXPECT_TRUE(near(over, qRgba(0xD6, 0xED, 0xFC, 206), 3)) << std::hex << over;
    EXPECT_TRUE(
        near(pixel(SkinRender::render(style, chat, kDown, kBox), 20, 20), qRgb(0xD6, 0xED, 0xFC)));
    EXPECT_TRUE(
        near(pixel(SkinRender::render(style, chat, kUp, kBox), 20, 20), qRgb(0xEB, 0xEB, 0xEB)));

    // Without State_Enabled the button is drawn as disabled, at half of 255. The colour is left
    // unchecked.
    const QRgb disabled = pixel(SkinRender::render(style, chat, QStyle::State_None, kBox), 20, 20);
    EXPECT_NEAR(qAlpha(disabled), 128, 2);

    struct Minimum {
        const char* skin;
        QSize size;
    };
    for (const Minimum& minimum :
        { Minimum { "WindowButton", { 21, 21 } }, Minimum { "ChatControlBarButton", { 26, 26 } },
            Minimum { "controlBarButton", { 21, 30 } },
            Minimum { "skinForRisizeButton", { 18, 18 } } }) {
        QPushButton button;
        button.setProperty("skin", minimum.skin);
        // setStyle does not take ownership. The style is declared outside the loop and so outlives
        // each button.
        button.setStyle(&style);
        // The listed sizes are lower bounds, as the hint may be larger than the skin's minimum.
        const QSize hint = button.sizeHint();
        EXPECT_GE(hint.width(), minimum.size.width()) << minimum.skin;
        EXPECT_GE(hint.height(), minimum.size.height()) << minimum.skin;
    }
}

TEST(ButtonSkins, CornerRuleOnAllFourCorners)
{
    SkinInstance skin(*SkinCatalog::find("WindowButton"));
    // Sets the corner size that the listed layers must share on all four corners, 6 by 6.
    skin.layout(6);
    for (const char* layer :
        { "shadow", "fill", "lowlight", "highlight", "border", "highlightStroke" }) {
        for (SkinLayer::Corner corner : { SkinLayer::TopLeft, SkinLayer::TopRight,
                 SkinLayer::BottomRight, SkinLayer::BottomLeft })
            EXPECT_EQ(skin.layer(layer)->corners[corner], QSizeF(6, 6)) << layer;
    }
    EXPECT_EQ(skin.layer("hldownstroke1"), nullptr);
    skin.setState("down");
    // Laid out again after the state change, so that the corners read next belong to the down
    // state.
    skin.layout(6);
    EXPECT_EQ(skin.layer("hldownstroke2")->corners[SkinLayer::BottomRight], QSizeF(6, 6));

    // At a style of 0 the base layers keep the drawn corners, the state layers take 0.
    SkinInstance flat(*SkinCatalog::find("ChatControlBarButton"));
    flat.layout(0);
    EXPECT_EQ(flat.layer("fill")->corners[SkinLayer::TopLeft], QSizeF(2, 2));
    EXPECT_EQ(flat.layer("highlightStroke")->corners[SkinLayer::TopLeft], QSizeF(0, 0));
}

TEST(ButtonSkins, LoginButtonSizesByDensityAndPaintsItsChromeColour)
{
    struct Row {
        int density;
        QSize size;
    };
    const Row rows[] = { { 640, { 70, 30 } }, { 480, { 70, 30 } }, { 320, { 70, 26 } },
        { 240, { 70, 26 } }, { 160, { 70, 32 } }, { 120, { 70, 32 } } };
    SkinStyle style;
    for (const Row& row : rows) {
        DensityClass::setOverride(row.density);
        QPushButton button("登录");
        button.setProperty("skin", "LoginButtonSkin");
        button.setStyle(&style);
        // The button is never shown, so the style has to be made to dress it here, while the row's
        // density still holds.
        button.ensurePolished();
        // Moves to another class before the hint is read. For the 640 row the hint must stay 70 x
        // 30; read afresh at 160 it would be 70 x 32.
        DensityClass::setOverride(row.density == 160 ? 640 : 160);
        // The class is read once, when the button is dressed.
        EXPECT_EQ(button.sizeHint(), row.size) << row.density;
        // Ends the override, so that later tests do not inherit this row's density.
        DensityClass::setOverride(0);
    }
    QPushButton plain;
    plain.setProperty("skin", "LoginButtonSkin");
    plain.setStyle(&style);
    EXPECT_TRUE(
        near(pixel(SkinRender::render(style, plain, kUp, QSize(70, 32)), 35, 16), qRgb(0, 0, 0)));
    // Set on a button that has already been drawn once in black, so the colour has to be picked up
    // at the next painting. The pressed face shows it unchanged.
    plain.setProperty("chromeColor", 0x2F6DB5);
    const QImage face = SkinRender::render(style, plain, kDown, QSize(70, 32));
    EXPECT_TRUE(near(pixel(face, 35, 16), qRgb(0x2F, 0x6D, 0xB5)));
    // Corners rounded by a 3 x 3 ellipse: the corner pixel is only partly covered.
    EXPECT_LT(qAlpha(pixel(face, 0, 0)), 255);
    EXPECT_GT(qAlpha(pixel(face, 0, 0)), 0);
}
