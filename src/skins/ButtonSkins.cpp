/*
 * Builds the push buttons' skin tables as plain data. Each row of kFamily passes through
 * layered(), which starts from the shared layered drawing and adds the row's colours to its over
 * and down states; the icon buttons and the login button have builders of their own. A state's
 * overrides address paints by number and its layer lists go by name, so a change to the layers of
 * a drawing must be followed in the states and rules set here.
 */
#include "skins/ButtonSkins.h"

#include "skins/LayeredDrawing.h"
#include "skins/SkinOverrides.h"

using namespace SkinOverrides;

namespace {

// What tells the layered buttons apart: the least size, and the colour and alpha that paint 3
// takes in the over and down states. The rest of layered() is common to the rows.
struct Family {
    const char* name;
    QSize minimum;
    QRgb overColour;
    qreal overAlpha;
    QRgb downColour;
    qreal downAlpha;
};

const Family kFamily[] = {
    { "WindowButton", { 21, 21 }, 0xFFFFFF, 0.3, 0xFFFFFF, 0.5 },
    { "ChatControlBarButton", { 26, 26 }, 0xD6EDFC, 0.8, 0xD6EDFC, 1 },
    { "controlBarButton", { 21, 30 }, 0x009BDB, 0.8, 0x009BDB, 1 },
};

constexpr qreal kDrawnRadius = 2;

SkinTable layered(const Family& family)
{
    SkinTable table;
    table.name = family.name;
    table.layers = LayeredDrawing::layers(false);
    // Goes by reference, so the layers inside the table are the ones changed.
    for (SkinLayer& layer : table.layers)
        layer.corners.fill(QSizeF(kDrawnRadius, kDrawnRadius));
    const QList<SkinOverride> over = joined({ pair(paint(3, family.overColour, family.overAlpha)),
        pair(alpha(8, 0.22)), pair(alpha(11, 0.22)) });
    // Paint 3 grows stronger than in the over state: for WindowButton white goes from 0.3 to 0.5,
    // for the other two rows the colour goes from 0.8 to 1.
    const QList<SkinOverride> down = joined({ { paint(1, 0xFFFFFF, 0), paint(2, 0xFFFFFF, 0.5) },
        pair(paint(3, family.downColour, family.downAlpha)), pair(alpha(8, 0.12)),
        { alpha(20, 0.6375), alpha(21, 0.85) } });
    // Down names the two hldownstroke layers in place of highlightStroke. Disabled differs from up
    // only in its 0.5.
    table.states = {
        { "up", {}, { "highlightStroke" }, {}, 1, std::nullopt },
        { "over", {}, { "highlightStroke" }, over, 1, std::nullopt },
        { "down", {}, { "hldownstroke1", "hldownstroke2" }, down, 1, std::nullopt },
        { "disabled", {}, { "highlightStroke" }, {}, 0.5, std::nullopt },
    };
    table.minimumSize = family.minimum;
    table.tintExclusions = { "iconDisplay", "labelDisplay" };
    // These names must match the layers of the shared drawing; a layer renamed there has to be
    // renamed here as well.
    table.cornerRule = SkinCornerRule { { SkinLayer::TopLeft, SkinLayer::TopRight,
                                            SkinLayer::BottomRight, SkinLayer::BottomLeft },
        { "shadow", "fill", "lowlight", "highlight", "border" },
        { "highlightStroke", "hldownstroke1", "hldownstroke2" }, 0 };
    return table;
}

// The titled pane's buttons: a fill and the button's icon picture over it.
SkinTable titleWindowButton(const char* name, const char* icon)
{
    SkinTable table;
    table.name = name;
    // Faint white at one end and faint black at the other, so what lies behind the button shows
    // through.
    SkinLayer fill = LayeredDrawing::rect(
        "fill", 0, SkinPaint::gradient({ { 0xFFFFFF, 0.15, 0 }, { 0x000000, 0.12, 1 } }));
    fill.corners.fill(QSizeF(2, 2));
    table.layers = { fill, LayeredDrawing::rect("iconDisplay", 0, SkinPaint::image(icon)) };
    table.states = {
        { "up", {}, {}, {}, 1, std::nullopt },
        { "over", {}, {}, pair(paint(1, 0xFFFFFF, 0.3)), 1, std::nullopt },
        { "down", {}, {}, pair(paint(1, 0xFFFFFF, 0.5)), 1, std::nullopt },
        { "disabled", {}, {}, {}, 0.5, std::nullopt },
    };
    table.minimumSize = QSize(18, 18);
    table.tinted = false;
    return table;
}

// A face in the chrome colour: neutral grey tinted by the chrome colour is that colour.
SkinTable login()
{
    SkinTable table;
    table.name = "LoginButtonSkin";
    SkinLayer face = LayeredDrawing::rect("face", 0, SkinPaint::colour(0xCCCCCC));
    face.corners.fill(QSizeF(1.5, 1.5));
    table.layers = { face };
    // The four states are alike: this button is not dimmed when disabled, unlike the others here.
    table.states = { { "up", {}, {}, {}, 1, std::nullopt }, { "over", {}, {}, {}, 1, std::nullopt },
        { "down", {}, {}, {}, 1, std::nullopt }, { "disabled", {}, {}, {}, 1, std::nullopt } };
    table.defaultChromeColor = 0x000000;
    return table;
}

} // namespace

QList<SkinTable> ButtonSkins::tables()
{
    QList<SkinTable> all;
    for (const Family& family : kFamily)
        all.append(layered(family));
    // Skin name first, picture name second. Both are plain strings, so a swapped pair would still
    // compile.
    const std::pair<const char*, const char*> titleWindowButtons[] {
        { "skinForMinTWButton", "Buttonminimize" }, { "skinForMaxTWButton", "Buttonmaximize" },
        { "skinForRisizeButton", "Buttonrestore" }, { "skinForCloseButton", "Buttonclose" }
    };
    for (const auto& [name, icon] : titleWindowButtons)
        all.append(titleWindowButton(name, icon));
    all.append(login());
    return all;
}
