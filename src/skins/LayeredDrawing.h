#pragma once

#include "skins/SkinLayer.h"

#include <QList>

// The eight-layer drawing that segments and push buttons share, stops numbered in drawing
// order: shadow 1-2 (or one plain bottom colour), fill 3-4, lowlight 5-7, highlight 8-10,
// highlightStroke 11-12, hldownstroke1 13-16, hldownstroke2 17-19, border 20-21. The
// three stroke layers between highlight and border are state layers.
namespace LayeredDrawing {

QList<SkinLayer> layers(bool plainBottom);
SkinLayer rect(
    const char* name, qreal inset, SkinPaint fill, SkinPaint stroke = {}, bool stateOnly = false);

} // namespace LayeredDrawing
