#pragma once

#include "skins/SkinTable.h"

// The check box and radio button skins: CheckBoxSkin, RadioButtonSkin and
// LoginRadioButtonSkin.
namespace ToggleSkins {

// The side of the box in application pixels.
inline constexpr qreal boxSize = 13;

QList<SkinTable> tables();

} // namespace ToggleSkins
