/*
 * Builds the tables of the panel skins: each function lists a skin's layers from back to front and
 * then its states, and SkinCatalog indexes the result by name. The layers carry starting values;
 * PanelLayout finds them by name at layout and replaces insets, paints and corners, so a layer
 * renamed here must be renamed there too. A new SkinInstance starts in the first state of its
 * table.
 */
#include "skins/PanelSkins.h"

#include "skins/LayeredDrawing.h"
#include "skins/SkinOverrides.h"

using namespace SkinOverrides;
using LayeredDrawing::rect;

namespace {

constexpr qreal titleHeight = PanelSkins::titleBarHeight;

// The sides keep an inset of 1, while the top and the height place the strip. The titled window
// passes a top of 1 to stay inside its frame; the alert has no frame and starts at 0.
SkinLayer titleBar(const char* name, qreal top, SkinPaint fill, qreal height)
{
    SkinLayer layer = rect(name, 1, std::move(fill));
    layer.insets.setTop(top);
    layer.height = height;
    return layer;
}

// The title bar's two stops; the picture "titlebar" lies over them.
SkinPaint titleGradient()
{
    return SkinPaint::gradient({ { 0xE2E2E2, 1, 0 }, { 0xD9D9D9, 1, 1 } });
}

// The two text inputs differ in their name and shade alone.
SkinTable textInput(const char* name, QRgb shade)
{
    SkinTable table;
    table.name = name;
    // The shade is an inner shadow under the frame's top edge.
    SkinLayer inner = rect("shadow", 1, SkinPaint::colour(shade, 0.5));
    inner.height = 2;
    table.layers = {
        rect("background", 1, SkinPaint::colour(0xFFFFFF)),
        inner,
        rect("border", 0, {}, SkinPaint::colour(0x696969)),
    };
    // A row holds the state's name, its groups, the state layers it shows, its overrides, its
    // opacity and its label colour.
    table.states = {
        { "normal", {}, {}, {}, 1, std::nullopt },
        { "disabled", { "disabledStates" }, {}, {}, 0.5, std::nullopt },
        { "normalWithPrompt", {}, {}, {}, 1, std::nullopt },
        { "disabledWithPrompt", { "disabledStates" }, {}, {}, 0.5, std::nullopt },
    };
    table.tintExclusions = { "background", "textDisplay", "promptDisplay", "border" };
    table.focusExclusions = { "textDisplay" };
    return table;
}

// The title bar's two-stop gradient is stop 1 and 2 of the drawing (the shadow and the
// background are plain); the texture "titlebarbg" lies over the whole bar.
SkinTable titleWindow()
{
    SkinTable table;
    table.name = "TitleWindowSkin";
    // The bar runs from 1 to 31, the highlight covers its upper 15, and the divider is the single
    // row at 31, right below the bar.
    table.layers = {
        rect("dropShadow", 0, SkinPaint::colour(0x000000, 0.32)),
        rect("background", 1, SkinPaint::colour(0xFFFFFF)),
        rect("border", 0, {}, SkinPaint::colour(0x696969)),
        titleBar("tbFill", 1, titleGradient().withPicture("titlebar"), titleHeight),
        titleBar("tbFillbg", 1, SkinPaint::image("titlebarbg"), titleHeight),
        titleBar("tbHilite", 1, SkinPaint::colour(0xFFFFFF, 0.4), titleHeight / 2),
        titleBar("tbDiv", 1 + titleHeight, SkinPaint::colour(0x000000, 0.75), 1),
    };
    // The numbers count paints in drawing order: stops 1 and 2 are the gradient of tbFill, and
    // solid 1 is the drop shadow, which fades from 0.32 to 0.22. PanelLayout also moves the shadow
    // out to 7 in these states.
    const QList<SkinOverride> inactive { colour(1, 0xEAEAEA), colour(2, 0xCECECE),
        solidAlpha(1, 0.22) };
    const QStringList withControls { "withControls" };
    // PanelLayout tests these names for the prefix "inactive" and the suffix "WithControlBar", so
    // a new or renamed state has to keep to that pattern.
    table.states = {
        { "normal", {}, {}, {}, 1, std::nullopt },
        { "inactive", { "inactiveGroup" }, {}, inactive, 1, std::nullopt },
        { "disabled", {}, {}, {}, 0.5, std::nullopt },
        { "normalWithControlBar", withControls, {}, {}, 1, std::nullopt },
        { "inactiveWithControlBar", { "inactiveGroup", "withControls" }, {}, inactive, 1,
            std::nullopt },
        { "disabledWithControlBar", withControls, {}, {}, 0.5, std::nullopt },
    };
    table.minimumSize = QSize(76, 76);
    table.tintExclusions = { "background", "titleDisplay", "contentGroup", "border" };
    return table;
}

SkinTable alert()
{
    SkinTable table;
    table.name = "AlertSkin";
    table.layers = {
        rect("dropShadow", 0, SkinPaint::colour(0x000000, 0.32)),
        rect("background", 0, SkinPaint::colour(0xFFFFFF)),
        titleBar("tbFill", 0, titleGradient().withPicture("titlebar"), titleHeight),
        titleBar("tbHilite", 0, SkinPaint::colour(0xFFFFFF, 0.4), titleHeight / 2),
        titleBar("tbDiv", titleHeight, SkinPaint::colour(0x000000, 0.75), 1),
    };
    for (SkinLayer& layer : table.layers)
        layer.corners.fill(QSizeF(4, 4));
    // Index 2 is tbFill, whose bottom corners are square where it meets the divider. A layer
    // inserted before it would move the index.
    table.layers[2].corners = { QSizeF(4, 4), QSizeF(4, 4), QSizeF(0, 0), QSizeF(0, 0) };
    table.states = {
        { "normal", {}, {}, {}, 1, std::nullopt },
        { "disabled", {}, {}, {}, 0.5, std::nullopt },
        { "normalWithControlBar", { "withControls" }, {}, {}, 1, std::nullopt },
        { "disabledWithControlBar", { "withControls" }, {}, {}, 0.5, std::nullopt },
    };
    table.minimumSize = QSize(200, 80);
    table.tintExclusions = { "background", "titleDisplay", "contentGroup", "controlBarGroup" };
    return table;
}

SkinTable application()
{
    SkinTable table;
    table.name = "WindowedApplicationSkin";
    // White is a starting value; PanelLayout sets this fill from the host's background styles at
    // each pass.
    table.layers = { rect("backgroundRect", 0, SkinPaint::colour(0xFFFFFF)) };
    table.states = {
        { "normal", {}, {}, {}, 1, std::nullopt },
        { "normalAndInactive", { "inactiveGroup" }, {}, {}, 1, std::nullopt },
        { "disabled", { "disabledGroup" }, {}, {}, 0.5, std::nullopt },
        { "disabledAndInactive", { "inactiveGroup", "disabledGroup" }, {}, {}, 0.5, std::nullopt },
    };
    table.tintExclusions = { "backgroundRect", "contentGroup", "statusText" };
    return table;
}

} // namespace

QList<SkinTable> PanelSkins::tables()
{
    // The callout's table isn't in this list; SkinCatalog takes it from CalloutSkin::tables().
    return { textInput("TextInputSkin", 0xBBBBBB), textInput("UsernameTextInputSkin", 0x808080),
        titleWindow(), alert(), application() };
}
