#pragma once

#include "skins/SkinTable.h"

// The slider with a track highlight: HSliderSkin, which holds the track, the highlight and
// the thumb as parts with skins of their own (HSliderTrackSkin, HSliderTrackHighLightSkin,
// HSliderThumbSkin), and its value tip HSliderSkinInnerClass0.
namespace HSliderSkins {

QList<SkinTable> tables();

} // namespace HSliderSkins
