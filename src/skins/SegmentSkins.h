#pragma once

#include "skins/SkinTable.h"

// The segment skins of the button bars: three themes (whiteboard, navigation, top), each
// with a first, a middle and a last segment.
namespace SegmentSkins {

QList<SkinTable> tables();

} // namespace SegmentSkins
