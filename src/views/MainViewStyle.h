#pragma once

#include <QRgb>

// The colours of the classroom shell's own frame: the groups behind the skinned
// controls. They fill through the palette, never a style sheet, which would reach every
// control inside and take it away from the skins.
namespace MainViewStyle {

inline constexpr QRgb background = qRgb(0xE9, 0xED, 0xF2);
inline constexpr QRgb rightColumn = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr QRgb toolbar = qRgba(30, 40, 55, 200);
inline constexpr QRgb toolbarText = qRgb(0xFF, 0xFF, 0xFF);

} // namespace MainViewStyle
