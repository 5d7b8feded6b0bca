#include "skins/CalloutSkin.h"

#include "skins/CalloutMetrics.h"
#include "skins/LayeredDrawing.h"

using LayeredDrawing::rect;

namespace {

SkinLayer rounded(SkinLayer layer, qreal radius)
{
    layer.corners.fill(QSizeF(radius, radius));
    return layer;
}

SkinTable callout()
{
    const CalloutMetrics metrics = CalloutMetrics::forApplication();
    SkinTable table;
    table.name = CalloutSkin::name;
    // Which arrow shows, where it stands and what the frame and content leave to it is
    // the layout step's: it follows the host's `arrowDirection` and `arrowPosition`.
    table.layers = {
        rounded(rect("background", 0, SkinPaint::colour(CalloutSkin::frameColour)),
            metrics.backgroundCornerRadius),
    };
    for (const SkinLayer::Edge edge : CalloutSkin::arrowEdges) {
        SkinLayer arrow
            = rect(CalloutSkin::arrowLayer(edge), 0, SkinPaint::colour(CalloutSkin::frameColour));
        arrow.shape = SkinLayer::Shape::Arrow;
        arrow.pointsTo = edge;
        table.layers.append(arrow);
    }
    table.layers += {
        rounded(rect("contentBackground", metrics.frameThickness,
                    SkinPaint::colour(CalloutSkin::contentColour)),
            metrics.contentCornerRadius),
        rounded(
            rect("contentBackgroundInset", metrics.frameThickness, SkinPaint::image("Button_fill")),
            metrics.contentCornerRadius),
    };
    table.states = {
        { "normal", {}, {}, {}, 1, std::nullopt },
        { "disabled", {}, {}, {}, 0.5, std::nullopt },
    };
    table.tinted = false;
    return table;
}

} // namespace

// The right edge leaves the switch by its break, so every path returns a name, and the names are
// literals that need no owner.
const char* CalloutSkin::arrowLayer(SkinLayer::Edge edge)
{
    switch (edge) {
    case SkinLayer::Edge::Top:
        return "arrowUp";
    case SkinLayer::Edge::Bottom:
        return "arrowDown";
    case SkinLayer::Edge::Left:
        return "arrowLeft";
    case SkinLayer::Edge::Right:
        break;
    }
    return "arrowRight";
}

QList<SkinTable> CalloutSkin::tables()
{
    return { callout() };
}
