#pragma once

#include "skins/SkinLayer.h"

#include <QMargins>

#include <optional>

class QWidget;
class SkinInstance;

// The layout step of CustomCalloutSkin and what it asks of its host. The host says where
// its arrow points by two properties: `arrowDirection` ("up", "down", "left" or "right";
// anything else is no arrow) and `arrowPosition`, the middle of the arrow along that
// edge in the host's pixels (the edge's middle when unset). The arrow is kept off the
// frame's rounded corners.
namespace CalloutLayout {

// The edge of the host the arrow stands on, if any.
std::optional<SkinLayer::Edge> arrowEdge(const QWidget& host);
// What the frame and the arrow take from each side of the host's content.
QMargins contentMargins(const QWidget& host);
// Gives a callout window a see-through background (the arrow and the rounded corners
// leave the rest of its box bare) and its content margins.
void polish(QWidget& host);
void apply(SkinInstance& skin, const QWidget& host);

} // namespace CalloutLayout
