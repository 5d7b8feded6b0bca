#include "skins/SkinCatalog.h"
#include "skins/SkinHost.h"
#include "skins/SkinStyle.h"
#include "skins/ToggleSkins.h"
#include "support/SkinRender.h"
#include "support/Wait.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <gtest/gtest.h>

using SkinRender::pixel;

namespace {

constexpr QStyle::State kUp = QStyle::State_Enabled;
constexpr QStyle::State kSelected = QStyle::State_Enabled | QStyle::State_On;

// Works on an instance of its own, so the result depends on the given state alone. The skin must
// be in the catalogue, as the lookup is dereferenced.
QStringList shown(const char* skinName, const char* state)
{
    SkinInstance skin(*SkinCatalog::find(skinName));
    skin.setState(state);
    QStringList names;
    for (const SkinLayer& layer : skin.drawing()) {
        // Layers drawn in every state are left out, which keeps the tables below to what the state
        // adds.
        if (layer.stateOnly)
            names << layer.name;
    }
    return names;
}

} // namespace

TEST(ToggleSkins, StatesShowTheirMarks)
{
    struct Row {
        const char* skin;
        const char* state;
        QStringList layers;
    };
    const QStringList resting { "restingStroke" };
    const QStringList pressed { "downFill", "downStroke1", "downStroke2", "downStroke3" };
    // The names are compared in drawing order, so the check mark has to come after the pressed
    // strokes. A disabled radio button shows its dot even when it is not selected; selection adds
    // one more mark.
    const Row rows[] = {
        { "CheckBoxSkin", "up", resting },
        { "CheckBoxSkin", "down", pressed },
        { "CheckBoxSkin", "disabledAndSelected", resting + QStringList { "check" } },
        { "CheckBoxSkin", "downAndSelected", pressed + QStringList { "check" } },
        { "RadioButtonSkin", "up", {} },
        { "RadioButtonSkin", "disabled", { "dot", "disabledPath" } },
        { "RadioButtonSkin", "disabledAndSelected", { "dot", "disabledPath", "selectionMark" } },
        { "RadioButtonSkin", "overAndSelected", { "selectionMark" } },
        { "LoginRadioButtonSkin", "down", { "unselected" } },
        { "LoginRadioButtonSkin", "overAndSelected", { "selected", "selectedDot" } },
    };
    for (const Row& row : rows)
        EXPECT_EQ(shown(row.skin, row.state), row.layers) << row.skin << " " << row.state;
    // The check mark and the dot exist from the start.
    EXPECT_TRUE(SkinInstance(*SkinCatalog::find("CheckBoxSkin")).isMade("check"));
    EXPECT_TRUE(SkinInstance(*SkinCatalog::find("RadioButtonSkin")).isMade("dot"));
}

TEST(ToggleSkins, OverridesReachTheirStopsAndFills)
{
    SkinInstance box(*SkinCatalog::find("CheckBoxSkin"));
    box.setState("over");
    EXPECT_EQ(box.stop(3)->colour, 0xBBBDBDu);
    EXPECT_EQ(box.stop(4)->colour, 0x9FA0A1u);
    EXPECT_DOUBLE_EQ(box.stop(3)->alpha, 1);
    EXPECT_DOUBLE_EQ(box.stop(5)->alpha, 0.33);
    EXPECT_DOUBLE_EQ(box.stop(6)->alpha, 0.0396);
    // Set straight from "over", with no return to "up" between them, as happens when a hovered box
    // is pressed.
    box.setState("down");
    EXPECT_DOUBLE_EQ(box.stop(2)->alpha, 0.57);
    EXPECT_DOUBLE_EQ(box.stop(8)->alpha, 1);
    // Solid fills have no stop number, so they are reached by position. The index counts the
    // layers shown in this state, and a new layer below this one would move it.
    EXPECT_DOUBLE_EQ(box.drawing()[3].fill.solid.alpha, 0); // solid fill 1, the lowlight

    SkinInstance radio(*SkinCatalog::find("RadioButtonSkin"));
    radio.setState("down");
    EXPECT_EQ(radio.stop(5)->colour, 0x939393u);
    EXPECT_EQ(radio.stop(6)->colour, 0xB1B1B1u);
    EXPECT_EQ(radio.drawing()[3].fill.solid.colour, 0x939393u); // solid fill 2
    radio.setState("over");
    EXPECT_DOUBLE_EQ(radio.drawing()[3].fill.solid.alpha, 0.22);
    EXPECT_DOUBLE_EQ(radio.stop(5)->alpha, 0.22);
}

TEST(ToggleSkins, CheckBoxPlacesItsLabelByStyle)
{
    struct Row {
        QVariant placement;
        QVariant gap;
        QRect box;
        QRect label;
    };
    const QRect area(0, 0, 100, 40);
    // The box is 13 wide and the default gap 5, so the label starts at 13 + 5 = 18. A gap of 7.9
    // is cut to 7, a negative one lets the label overlap the box (13 - 3 = 10), and text that is
    // no number counts as 0. Placement ignores case, and an unknown word means right. Centring
    // rounds down: (40 - 13) / 2 gives 13. Beside the box the label is moved down by 2, above or
    // below it not.
    const Row rows[] = {
        { {}, {}, { 0, 13, 13, 13 }, { 18, 2, 82, 40 } },
        { "LEFT", {}, { 87, 13, 13, 13 }, { 0, 2, 82, 40 } },
        { "sideways", 7.9, { 0, 13, 13, 13 }, { 20, 2, 80, 40 } },
        { "right", -3, { 0, 13, 13, 13 }, { 10, 2, 90, 40 } },
        { "right", "wide", { 0, 13, 13, 13 }, { 13, 2, 87, 40 } },
        { "bottom", {}, { 43, 0, 13, 13 }, { 0, 18, 100, 22 } },
        { "Top", 2, { 43, 27, 13, 13 }, { 0, 0, 100, 25 } },
    };
    SkinStyle style;
    for (const Row& row : rows) {
        QCheckBox check("label");
        check.setProperty("skin", "CheckBoxSkin");
        // Setting an empty QVariant leaves the property unset, which is how the {} rows test the
        // defaults.
        check.setProperty("labelPlacement", row.placement);
        check.setProperty("gap", row.gap);
        QStyleOptionButton option;
        option.initFrom(&check);
        option.rect = area;
        EXPECT_EQ(style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check), row.box)
            << row.placement.toString().toStdString();
        EXPECT_EQ(style.subElementRect(QStyle::SE_CheckBoxContents, &option, &check), row.label)
            << row.placement.toString().toStdString();
    }
}

// The size is asked for before and after each property change, so a hint kept from the earlier
// call would fail here. With the label below, width is no longer the sum of box and label, but
// height is.
TEST(ToggleSkins, ACheckBoxMeasuresItselfAgainWhenItsLabelMoves)
{
    SkinStyle style;
    QCheckBox check("label");
    check.setProperty("skin", "CheckBoxSkin");
    check.setStyle(&style);
    const QSize beside = check.sizeHint();
    check.setProperty("labelPlacement", "bottom");
    const QSize below = check.sizeHint();
    EXPECT_LT(below.width(), beside.width());
    EXPECT_GT(below.height(), beside.height());
    check.setProperty("gap", 20);
    // The new gap replaces the default of 5, so the height grows by 20 - 5 = 15.
    EXPECT_EQ(check.sizeHint().height(), below.height() + 20 - 5);
}

TEST(ToggleSkins, CheckMarkTakesTheSymbolColourAndTheWholeSkinFades)
{
    SkinStyle style;
    QCheckBox check;
    check.setProperty("skin", "CheckBoxSkin");
    check.setProperty("symbolColor", 0xFF0000);
    // Green chrome would lower the mark's red from 255 to 255 - 204 = 51, far below the 200
    // counted as red, so a tinted mark would not be found.
    check.setProperty("chromeColor", 0x00CC00);
    auto redPixels = [&](QStyle::State state) {
        const QImage image = SkinRender::render(style, check, state, QSize(20, 20));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = pixel(image, x, y);
                count += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            }
        }
        return count;
    };
    EXPECT_GT(redPixels(kSelected), 5);
    EXPECT_EQ(redPixels(kUp), 0);

    // The skin comes from the property and not from the widget's class, so a radio button can wear
    // the check box skin as well.
    for (const char* skin : { "CheckBoxSkin", "RadioButtonSkin", "LoginRadioButtonSkin" }) {
        QRadioButton radio;
        radio.setProperty("skin", skin);
        const QRgb up = pixel(SkinRender::render(style, radio, kSelected, QSize(20, 20)), 6, 10);
        const QRgb disabled
            = pixel(SkinRender::render(style, radio, QStyle::State_On, QSize(20, 20)), 6, 10);
        // Unlike the bar segments, these skins fade when disabled even if they are selected.
        EXPECT_NEAR(qAlpha(disabled), qAlpha(up) / 2.0, 2) << skin;
    }
}

// On the real controls: pressed, a selected check box keeps a light box with its dark tick;
// under the pointer, a radio button keeps its ring and shows nothing dark where the
// selection mark goes.
TEST(ToggleSkins, PressedAndHoveredControlsKeepTheirMarks)
{
    SkinStyle style;
    QWidget window;
    window.setStyle(&style);
    auto* check = new QCheckBox("记住密码", &window);
    check->setStyle(&style);
    check->setProperty("skin", "CheckBoxSkin");
    check->setChecked(true);
    auto* radio = new QRadioButton("摄像头", &window);
    radio->setStyle(&style);
    radio->setProperty("skin", "RadioButtonSkin");
    radio->move(0, 40);
    window.resize(200, 80);
    window.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.isVisible(); }));
    const int side = int(ToggleSkins::boxSize);

    // The box's inside, away from its frame: how many pixels are dark, and the lightest.
    struct Box {
        int dark = 0;
        int lightest = 0;
    };
    const auto inside = [side](const QImage& image) {
        Box box;
        const int top = (image.height() - side) / 2;
        for (int y = top + 3; y < top + side - 3; ++y) {
            for (int x = 3; x < side - 3; ++x) {
                const int grey = qGray(pixel(image, x, y));
                box.dark += grey < 80;
                box.lightest = qMax(box.lightest, grey);
            }
        }
        return box;
    };
    check->setDown(true);
    const Box pressed = inside(SkinRender::grab(*check));
    check->setDown(false);
    const Box resting = inside(SkinRender::grab(*check));
    EXPECT_GT(pressed.lightest, 120);
    EXPECT_GE(pressed.dark, 4);
    EXPECT_LT(pressed.dark, resting.dark + 6);

    // How dark the ring is at the top of the button (its colour against its coverage),
    // and the grey of the button's middle.
    const auto ringAndMiddle = [side](const QImage& image) {
        const int top = (image.height() - side) / 2;
        const QRgb ring = pixel(image, side / 2, top);
        return std::pair { (255 - qGray(ring)) * qAlpha(ring) / 255,
            qGray(pixel(image, side / 2, top + side / 2)) };
    };
    const auto [upRing, upMiddle] = ringAndMiddle(SkinRender::grab(*radio));
    QTest::mouseMove(radio, QPoint(side / 2, radio->height() / 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return radio->underMouse(); }));
    const QImage hovered = SkinRender::grab(*radio);
    EXPECT_EQ(SkinHost::of(*radio, *SkinStyle::skinOf(radio)).state(), "over");
    const auto [overRing, overMiddle] = ringAndMiddle(hovered);
    EXPECT_NEAR(overRing, upRing, 25);
    EXPECT_GT(overMiddle, 150);
    radio->setChecked(true);
    const auto [selectedRing, selectedMiddle] = ringAndMiddle(SkinRender::grab(*radio));
    EXPECT_LT(selectedMiddle, 80);
    EXPECT_GT(overMiddle - selectedMiddle, 80);
}
