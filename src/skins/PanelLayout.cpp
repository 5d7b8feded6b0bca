#include "skins/PanelLayout.h"

#include "skins/CalloutLayout.h"
#include "skins/CalloutSkin.h"
#include "skins/PanelSkins.h"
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

// The shadow lies behind the window, moved down and right by its distance, inside the
// room that the window keeps free at its right and bottom for its farthest shadow: the
// window's own layers stay where they are whatever the distance.
// Without a frame, the layers inside it move out by its width and reach the edges.
void placeShadow(
    SkinInstance& skin, const QStringList& body, qreal distance, qreal room, qreal unframed = 0)
{
    skin.setInsets("dropShadow", QMarginsF(distance, distance, room - distance, room - distance));
    for (const QString& name : body) {
        if (const SkinLayer* base = skin.table().layer(name)) {
            const QMarginsF& framed = base->insets;
            auto out = [&](qreal inset) { return qMax<qreal>(0, inset - unframed); };
            skin.setInsets(name,
                QMarginsF(out(framed.left()), out(framed.top()), out(framed.right()) + room,
                    out(framed.bottom()) + room));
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
    placeShadow(skin, { "background", "border", "tbFill", "tbFillbg", "tbHilite", "tbDiv" },
        distance, PanelLayout::shadowRoom(host), border ? 0 : 1);
    const qreal radius = SkinValues::number(host, "cornerRadius", 0);
    const bool withControls = skin.state().endsWith("WithControlBar");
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

int PanelLayout::shadowRoom(const QWidget& host)
{
    return SkinValues::flag(host, "dropShadowVisible", true) ? int(kInactiveShadowDistance) : 0;
}

QMargins PanelLayout::bodyMargins(const QWidget& host)
{
    const int frame = frameInset(host);
    const int room = shadowRoom(host);
    return { frame, frame, frame + room, frame + room };
}

void PanelLayout::apply(SkinInstance& skin, const QWidget& host)
{
    const QString& name = skin.table().name;
    if (name == "TextInputSkin" || name == "UsernameTextInputSkin")
        textInput(skin, host);
    else if (name == "TitleWindowSkin")
        titleWindow(skin, host);
    else if (name == "AlertSkin")
        placeShadow(skin, { "background", "tbFill", "tbHilite", "tbDiv" },
            PanelSkins::alertShadowDistance, PanelSkins::alertShadowDistance);
    else if (name == "WindowedApplicationSkin")
        application(skin, host);
    else if (name == CalloutSkin::name)
        CalloutLayout::apply(skin, host);
}
