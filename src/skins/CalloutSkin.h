#pragma once

#include "skins/SkinTable.h"

// CustomCalloutSkin: a flat callout (no shadow, no gradient) whose frame of the
// background colour rings a content area, with an arrow of the frame's colour pointing
// at the control that opened it and the gloss "Button_fill" over the content background.
namespace CalloutSkin {

inline constexpr char name[] = "CustomCalloutSkin";
inline constexpr QRgb frameColour = 0x3F4A59;
inline constexpr QRgb contentColour = 0xF3F5F8;

inline constexpr SkinLayer::Edge arrowEdges[] { SkinLayer::Edge::Top, SkinLayer::Edge::Bottom,
    SkinLayer::Edge::Left, SkinLayer::Edge::Right };
// The arrow layer whose tip touches that edge: "arrowUp", "arrowDown", "arrowLeft" or
// "arrowRight"; the layout step shows at most one.
const char* arrowLayer(SkinLayer::Edge edge);

QList<SkinTable> tables();

} // namespace CalloutSkin
