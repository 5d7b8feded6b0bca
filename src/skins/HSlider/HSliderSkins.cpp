/*
 * Describes the slider and its parts as five skin tables. The slider's own table has no layers: it
 * lists parts, each with the name of the table that draws it, so those names must equal the ones
 * the other functions set. The track, highlight and thumb take their states from buttonStates(),
 * and only the thumb changes its look between them.
 */
#include "skins/HSlider/HSliderSkins.h"

#include "skins/LayeredDrawing.h"
#include "skins/SkinOverrides.h"
#include "skins/SkinStyle.h"

using namespace SkinOverrides;
using LayeredDrawing::rect;

namespace {

constexpr qreal kTrackHeight = 4;
constexpr int kThumbSide = 12;

// Works on a copy and returns it, so it can wrap a layer while the list is being written.
SkinLayer rounded(SkinLayer layer, qreal radius)
{
    layer.corners.fill(QSizeF(radius, radius));
    return layer;
}

// Without arguments the four states look alike. Disabled stays at 1 here because the slider's own
// disabled state carries the 0.5.
QList<SkinState> buttonStates(
    const QList<SkinOverride>& over = {}, const QList<SkinOverride>& down = {})
{
    return {
        { "up", {}, {}, {}, 1, std::nullopt },
        { "over", {}, {}, over, 1, std::nullopt },
        { "down", {}, {}, down, 1, std::nullopt },
        { "disabled", {}, {}, {}, 1, std::nullopt },
    };
}

SkinTable slider()
{
    SkinTable table;
    table.name = "HSliderSkin";
    table.states = {
        { "normal", {}, {}, {}, 1, std::nullopt },
        { "disabled", { "disabledStates" }, {}, {}, 0.5, std::nullopt },
    };
    // Track and highlight share the groove, as Qt has one sub-control for it; the tip uses one
    // that SkinStyle adds.
    table.parts = {
        { "track", "HSliderTrackSkin", QStyle::SC_SliderGroove },
        { "trackHighLight", "HSliderTrackHighLightSkin", QStyle::SC_SliderGroove },
        { "thumb", "HSliderThumbSkin", QStyle::SC_SliderHandle },
        { "dataTip", "HSliderSkinInnerClass0", SkinStyle::SC_SliderDataTip },
    };
    table.minimumSize = QSize(0, 12);
    // Each button is tinted by its own skin alone.
    table.tintExclusions = { "track", "thumb", "trackHighLight" };
    return table;
}

SkinTable valueTip()
{
    SkinTable table;
    table.name = "HSliderSkinInnerClass0";
    table.layers
        = { rect("background", 0, SkinPaint::colour(0xFFFFFF), SkinPaint::colour(0x696969)) };
    table.minimumSize = QSize(40, 24);
    // With a height of 24, the tip ends 10 above the slider's top.
    table.top = -34;
    return table;
}

SkinTable track()
{
    SkinTable table;
    table.name = "HSliderTrackSkin";
    SkinLayer highlight = rect("highlight", 1, SkinPaint::colour(0xFFFFFF, 0.5));
    // A single light line along the fill's top, not a full layer.
    highlight.height = 1;
    // Layers inset by 1 have radius 1 inside outer ones of radius 2, so their curves run parallel.
    // The border has no fill and leaves the layers under it visible.
    table.layers = {
        rounded(rect("shadow", 0, SkinPaint::colour(0x000000, 0.06)), 2),
        rounded(rect("fill", 1, SkinPaint::colour(0xE0E0E0)), 1),
        rounded(highlight, 1),
        rounded(rect("border", 0, {}, SkinPaint::colour(0x939393)), 2),
    };
    table.states = buttonStates();
    table.minimumSize = QSize(0, int(kTrackHeight));
    return table;
}

// The fill is the host's "themeColor", as the slider sets it from its accent colour.
SkinTable trackHighLight()
{
    SkinTable table;
    table.name = "HSliderTrackHighLightSkin";
    table.layers = {
        rounded(rect("border", 0, SkinPaint::colour(0x000000, 0.25)), 2),
        rounded(rect("fill", 1, SkinPaint::colour(0x000000)), 1),
    };
    table.states = buttonStates();
    // Replaces the fill's black with the host's colour; with tinting off, that colour is shown
    // unchanged.
    table.styledFills = { { "fill", "themeColor" } };
    table.tinted = false;
    return table;
}

// Stops: shadow 1-2, fill 3-4, highlight 5-6, border 7-8; plain fills: the overlay (1),
// the inner stroke (2).
SkinTable thumb()
{
    SkinTable table;
    table.name = "HSliderThumbSkin";
    SkinLayer gloss
        = rect("highlight", 1, SkinPaint::gradient({ { 0xFFFFFF, 0.33, 0 }, { 0xFFFFFF, 0, 1 } }));
    // 12 / 2 - 1 is 5; with the inset of 1 the gloss ends at half the thumb's height.
    gloss.height = kThumbSide / 2 - 1;
    table.layers = {
        rounded(rect("shadow", 0,
                    SkinPaint::gradient({ { 0x000000, 0.01, 0 }, { 0x000000, 0.07, 1 } })),
            2),
        rounded(
            rect("fill", 1, SkinPaint::gradient({ { 0xFFFFFF, 1, 0 }, { 0xD8D8D8, 1, 1 } })), 1),
        rounded(gloss, 1),
        rounded(rect("overlay", 1, SkinPaint::colour(0x000000, 0.05)), 1),
        rounded(rect("highlightStroke", 1, {}, SkinPaint::colour(0xFFFFFF, 0.5)), 1),
        rounded(rect("border", 0, {},
                    SkinPaint::gradient({ { 0x000000, 0.6, 0 }, { 0x000000, 0.75, 1 } })),
            2),
    };
    // Numbers follow the order of the layers above, so a gradient added before them shifts them.
    // Stop 6 is already clear, so clearing stop 5 removes the gloss. Over strengthens the overlay
    // from 0.05 to 0.22, while down changes its colour.
    table.states = buttonStates(
        { colour(3, 0xE5E5E5), colour(4, 0x7D7D7D), alpha(5, 0), solidAlpha(1, 0.22) },
        { colour(3, 0x999999), colour(4, 0x555555), alpha(5, 0), solidColour(1, 0x939393) });
    table.minimumSize = QSize(kThumbSide, kThumbSide);
    return table;
}

} // namespace

QList<SkinTable> HSliderSkins::tables()
{
    return { slider(), valueTip(), track(), trackHighLight(), thumb() };
}
