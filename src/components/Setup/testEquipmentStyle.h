#pragma once

#include <QMargins>
#include <QSize>

// The look of the device test, in one place for the skins to replace.
namespace testEquipmentStyle {

inline constexpr QMargins pageMargins { 40, 20, 40, 20 };
inline constexpr QMargins footerMargins { 40, 8, 40, 16 };
inline constexpr QSize closeIcon { 24, 24 };
inline constexpr int levelBarHeight = 16;
inline constexpr QSize previewMinimum { 320, 240 };

} // namespace testEquipmentStyle
