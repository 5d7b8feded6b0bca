/*
 * Fits a panel skin's layers to the host's styles and the skin's current state. apply() picks a
 * step by the table's name, and the step writes insets, corners, paints and hidden flags into the
 * SkinInstance, which keeps them between passes. The insets are worked out afresh from the table
 * or from fixed values, so a repeated pass doesn't shift a layer twice. Layer names must match the
 * skin tables, since SkinInstance ignores insets, paints and corners for a name it doesn't find.
 */
#include "skins/PanelLayout.h"

#include "skins/CalloutLayout.h"
#include "skins/CalloutSkin.h"
#include "skins/SkinInstance.h"
#include "skins/SkinValues.h"

#include <QWidget>

namespace {

constexpr QRgb kBorderColour = 0x696969;
constexpr qreal kShadowDistance = 2;
// An inactive window's shadow lies farther off; its table also makes it fainter.
constexpr qreal kInactiveShadowDistance = 7;

SkinPaint styledColour(const QWidget& host, const char* colour, const char* alpha, QRgb fallback)
{
    return SkinPaint::colour(
        SkinValues::colour(host, colour, fallback), SkinValues::number(host, alpha, 1));
}

void textInput(SkinInstance& skin, const QWidget& host)
{
    const bool border = SkinValues::flag(host, "borderVisible", true);
    skin.setHidden("border", !border);
    skin.setHidden("shadow", !border);
    // The background keeps inside the one-unit frame, and fills the whole box once the frame is
    // hidden.
    const qreal inset = border ? 1 : 0;
    skin.setInsets("background", QMarginsF(inset, inset, inset, inset));
    skin.setStroke("border", styledColour(host, "borderColor", "borderAlpha", kBorderColour));
    skin.setFill("background",
        styledColour(host, "contentBackgroundColor", "contentBackgroundAlpha", 0xFFFFFF));
}

// The array holds the top pair of corners first, then the bottom pair.
std::array<QSizeF, 4> corners(qreal top, qreal bottom)
{
    return { QSizeF(top, top), QSizeF(top, top), QSizeF(bottom, bottom), QSizeF(bottom, bottom) };
}

// The shadow lies behind the window, moved down and right by its distance; the window's
// own layers keep that much room free at its right and bottom.
void placeShadow(SkinInstance& skin, const QStringList& body, qreal distance)
{
    skin.setInsets("dropShadow", QMarginsF(distance, distance, 0, 0));
    for (const QString& name : body) {
        // The insets come from the table, not from the instance, or the distance would be added
        // again at each pass. A base inset of 1 becomes 3 at the right and bottom for distance 2,
        // and 8 for distance 7.
        if (const SkinLayer* base = skin.table().layer(name)) {
            QMarginsF insets = base->insets;
            insets.setRight(insets.right() + distance);
            insets.setBottom(insets.bottom() + distance);
            skin.setInsets(name, insets);
        }
    }
}

void titleWindow(SkinInstance& skin, const QWidget& host)
{
    const bool border = SkinValues::flag(host, "borderVisible", true);
    skin.setHidden("border", !border);
    skin.setHidden("dropShadow", !SkinValues::flag(host, "dropShadowVisible", true));
    const bool inactive = skin.state().startsWith("inactive");
    const qreal distance = inactive ? kInactiveShadowDistance : kShadowDistance;
    placeShadow(
        skin, { "background", "border", "tbFill", "tbFillbg", "tbHilite", "tbDiv" }, distance);
    // This must follow placeShadow, which has just reset the insets. An active window's 1, 1, 3, 3
    // (left, top, right, bottom) becomes 0, 0, 2, 2: the background takes over the frame's row and
    // still leaves the shadow its room.
    if (!border) {
        const SkinLayer* background = skin.layer("background");
        QMarginsF flush = background->insets;
        flush.setLeft(0);
        flush.setTop(0);
        flush.setRight(flush.right() - 1);
        flush.setBottom(flush.bottom() - 1);
        skin.setInsets("background", flush);
    }
    const qreal radius = SkinValues::number(host, "cornerRadius", 0);
    const bool withControls = skin.state().endsWith("WithControlBar");
    // Both sides get 1 added because qFuzzyCompare doesn't work against 0. While no radius has
    // been applied the corners are set even for a radius of 0.
    if (!skin.appliedRadius() || !qFuzzyCompare(*skin.appliedRadius() + 1, radius + 1)) {
        // The bottom corners follow the state in force when a new radius comes; kept so.
        skin.setAppliedRadius(radius);
        const auto rounded = corners(radius, withControls ? radius : 0);
        for (const char* name : { "dropShadow", "border", "background" })
            skin.setCorners(name, rounded);
        // The title bar's layers keep inside the window's top corners.
        for (const char* name : { "tbFill", "tbFillbg", "tbHilite" })
            skin.setCorners(name, corners(radius, 0));
    }
    skin.setStroke("border", styledColour(host, "borderColor", "borderAlpha", kBorderColour));
    skin.setFill("background", styledColour(host, "backgroundColor", "backgroundAlpha", 0xFFFFFF));
}

void application(SkinInstance& skin, const QWidget& host)
{
    skin.setFill(
        "backgroundRect", styledColour(host, "backgroundColor", "backgroundAlpha", 0xFFFFFF));
}

} // namespace

int PanelLayout::frameInset(const QWidget& host)
{
    // Same style and same default as in textInput and titleWindow, so the content moves together
    // with the drawn frame.
    return SkinValues::flag(host, "borderVisible", true) ? 1 : 0;
}

void PanelLayout::apply(SkinInstance& skin, const QWidget& host)
{
    // A skin whose name isn't listed here is left as it is.
    const QString& name = skin.table().name;
    if (name == "TextInputSkin" || name == "UsernameTextInputSkin")
        textInput(skin, host);
    else if (name == "TitleWindowSkin")
        titleWindow(skin, host);
    else if (name == "AlertSkin")
        placeShadow(skin, { "background", "tbFill", "tbHilite", "tbDiv" }, kShadowDistance);
    else if (name == "WindowedApplicationSkin")
        application(skin, host);
    else if (name == CalloutSkin::name)
        CalloutLayout::apply(skin, host);
}
