/*
 * Builds nine skin tables, one for each pairing of the three themes with the three positions.
 * drawing() takes the shared layers and rounds the outer corners, states() turns the theme's
 * values into overrides, and segment() joins both with the sizes and the corner rule. The
 * overrides name stops by their number in LayeredDrawing, so a change to that drawing must be
 * matched here. A theme's edge values go to the first and last segments, its middle values to the
 * middle one.
 */
#include "skins/SegmentSkins.h"

#include "skins/LayeredDrawing.h"
#include "skins/SkinOverrides.h"

#include <optional>

using namespace SkinOverrides;

namespace {

enum class Position { First, Middle, Last };

// What one theme sets apart from the others.
struct Theme {
    // The three names are the keys that SkinCatalog::find looks up, so they must stay letter for
    // letter.
    const char* first;
    const char* middle;
    const char* last;
    QSize edgeMinimum;
    QSize middleMinimum;
    // The radius a new SkinInstance takes as already in force; used for the edge segments alone.
    qreal startRadius;
    // Stops 3 and 4 in every state but up and disabled.
    QRgb edgeAccent;
    QRgb middleAccent;
    // Stop 4's opacity in over and the selected states (none: left as drawn).
    std::optional<qreal> edgeAccentAlpha;
    std::optional<qreal> middleAccentAlpha;
    // Stop 3's opacity in overAndSelected.
    qreal edgeOverSelectedAlpha;
    qreal middleOverSelectedAlpha;
    // Stops 20 and 21 in the pressed and selected states.
    qreal stroke20;
    qreal stroke21;
    // The label colour of the first and last segments when selected; the middle segment doesn't
    // use it.
    std::optional<QRgb> selectedLabel;
};

const Theme kWhiteboard { "WhitebaordButtonBarFirstButtonSkin",
    "WhiteboardButtonBarMiddleButtonSkin", "WhiteboardButtonBarLastButtonSkin", { 21, 21 },
    { 21, 21 }, 2, 0xD6EDFC, 0xD6EDFC, std::nullopt, std::nullopt, 1, 1, 1, 1, std::nullopt };
const Theme kNavigation { "NavButtonBarFirstButtonSkin", "NavButtonBarMiddleButtonSkin",
    "NavButtonBarLastButtonSkin", { 45, 35 }, { 45, 35 }, 0, 0xD6EDFC, 0xD6EDFC, std::nullopt,
    std::nullopt, 1, 1, 1, 1, std::nullopt };
// Here the middle segment's accent differs from the edges: black with stop 4 at 0.2, and stop 3 at
// 0 in overAndSelected, against opaque white at the edges.
const Theme kTop { "TopButtonBarFirstButtonSkin", "TopButtonBarMiddleButtonSkin",
    "TopButtonBarLastButtonSkin", { 21, 30 }, { 21, 20 }, 2, 0xFFFFFF, 0x000000, 1, 0.2, 1, 0,
    0.6375, 0.85, 0x247BC5 };

// The radius in the base drawing, the same for each theme. It is separate from startRadius, which
// is 0 in the navigation theme.
constexpr qreal kDrawnRadius = 2;

QList<SkinLayer> drawing(Position position)
{
    // A middle segment gets the plain bottom and keeps its corners as drawn.
    QList<SkinLayer> layers = LayeredDrawing::layers(position == Position::Middle);
    const QList<SkinLayer::Corner> rounded = position == Position::First
        ? QList<SkinLayer::Corner> { SkinLayer::TopLeft, SkinLayer::BottomLeft }
        : position == Position::Last
        ? QList<SkinLayer::Corner> { SkinLayer::TopRight, SkinLayer::BottomRight }
        : QList<SkinLayer::Corner> {};
    for (SkinLayer& layer : layers) {
        for (SkinLayer::Corner corner : rounded)
            layer.corners[corner] = QSizeF(kDrawnRadius, kDrawnRadius);
    }
    return layers;
}

QList<SkinState> states(const Theme& theme, Position position)
{
    const bool middle = position == Position::Middle;
    const QRgb accent = middle ? theme.middleAccent : theme.edgeAccent;
    const std::optional<qreal> accentAlpha
        = middle ? theme.middleAccentAlpha : theme.edgeAccentAlpha;
    const qreal overSelected3
        = middle ? theme.middleOverSelectedAlpha : theme.edgeOverSelectedAlpha;
    const std::optional<QRgb> label = middle ? std::nullopt : theme.selectedLabel;

    // A middle segment's shadow is one solid paint and an edge segment's is a gradient, so the
    // same press effect names solid 1 in one case and stops 1 and 2 in the other.
    const QList<SkinOverride> pressedBottom = middle
        ? QList<SkinOverride> { solid(1, 0xFFFFFF, 0.5) }
        : QList<SkinOverride> { paint(1, 0xFFFFFF, 0), paint(2, 0xFFFFFF, 0.5) };
    // Without an accent opacity, or when the caller passes false, just the colour changes and stop
    // 4 keeps its drawn opacity of 1. So the top theme's middle segment has stop 4 at 0.2 in over,
    // but fully opaque black in down.
    auto stop4 = [&](bool withAlpha) {
        return withAlpha && accentAlpha ? paint(4, accent, *accentAlpha) : colour(4, accent);
    };
    // The border is drawn at 0.5625 and 0.75; the top theme raises this to 0.6375 and 0.85, the
    // other two to 1 and 1.
    const QList<SkinOverride> strokes { alpha(20, theme.stroke20), alpha(21, theme.stroke21) };
    const QList<SkinOverride> over = joined(
        { { colour(3, accent), stop4(true) }, pair(alpha(8, 0.22)), pair(alpha(11, 0.22)) });
    // Pressing dims the highlight further than hovering does: stop 8 is drawn at 0.33 and goes to
    // 0.22 in over, but to 0.12 here.
    const QList<SkinOverride> down = joined(
        { pressedBottom, { colour(3, accent), stop4(false) }, pair(alpha(8, 0.12)), strokes });
    const QList<SkinOverride> selected = joined({ { colour(3, accent), stop4(true) },
        pair(alpha(8, 0.22)), pair(alpha(11, 0.33)), strokes });
    // The whiteboard theme makes both accent stops opaque here; the top theme sets stop 3
    // and keeps stop 4 at its selected opacity.
    const SkinOverride overSelected4
        = accentAlpha ? paint(4, accent, *accentAlpha) : paint(4, accent, 1);
    const QList<SkinOverride> overAndSelected
        = joined({ { paint(3, accent, overSelected3), overSelected4 }, pair(alpha(8, 0.22)),
            pair(alpha(11, 0.22)), strokes });
    const QList<SkinOverride> downAndSelected = joined(
        { pressedBottom, { colour(3, accent), stop4(true) }, pair(alpha(8, 0.12)), strokes });

    // These lists name the state layers a state shows. Pressing swaps highlightStroke for the two
    // down strokes, while the selected states other than downAndSelected show all three.
    const QStringList resting { "highlightStroke" };
    const QStringList pressed { "hldownstroke1", "hldownstroke2" };
    const QStringList all { "highlightStroke", "hldownstroke1", "hldownstroke2" };
    return {
        { "up", {}, resting, {}, 1, std::nullopt },
        { "over", { "overStates" }, resting, over, 1, std::nullopt },
        { "down", { "downStates" }, pressed, down, 1, std::nullopt },
        { "disabled", { "disabledStates" }, resting, {}, 0.5, std::nullopt },
        { "upAndSelected", { "selectedUpStates", "selectedStates" }, all, selected, 1, label },
        { "overAndSelected", { "overStates", "selectedStates" }, all, overAndSelected, 1, label },
        { "downAndSelected", { "downStates", "selectedStates" }, pressed, downAndSelected, 1,
            label },
        { "disabledAndSelected", { "disabledStates", "selectedUpStates", "selectedStates" }, all,
            selected, 1, label },
    };
}

SkinTable segment(const Theme& theme, Position position)
{
    SkinTable table;
    table.name = position == Position::First ? theme.first
        : position == Position::Last         ? theme.last
                                             : theme.middle;
    table.layers = drawing(position);
    table.states = states(theme, position);
    table.minimumSize = position == Position::Middle ? theme.middleMinimum : theme.edgeMinimum;
    // The middle segment's solid shadow uses up no stop numbers, so counting starts at 3 and the
    // fill's stops are 3 and 4 in each position.
    table.firstStop = position == Position::Middle ? 3 : 1;
    table.tintExclusions = { "labelDisplay", "iconDisplay" };
    if (position != Position::Middle) {
        const QList<SkinLayer::Corner> corners = position == Position::First
            ? QList<SkinLayer::Corner> { SkinLayer::TopLeft, SkinLayer::BottomLeft }
            : QList<SkinLayer::Corner> { SkinLayer::TopRight, SkinLayer::BottomRight };
        // SkinInstance::layout follows this rule: it rounds the layers of the first list when the
        // radius changes, and those of the second at each pass once a state has shown them. A
        // middle segment has no rule, so layout leaves it alone.
        table.cornerRule = SkinCornerRule { corners,
            { "shadow", "fill", "lowlight", "highlight", "highlightStroke", "border" },
            { "hldownstroke1", "hldownstroke2" }, theme.startRadius };
        table.defaultCornerRadius = theme.startRadius;
    }
    return table;
}

} // namespace

QList<SkinTable> SegmentSkins::tables()
{
    QList<SkinTable> all;
    for (const Theme* theme : { &kWhiteboard, &kNavigation, &kTop }) {
        for (Position position : { Position::First, Position::Middle, Position::Last })
            all.append(segment(*theme, position));
    }
    return all;
}
