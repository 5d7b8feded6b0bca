#pragma once

#include <QRgb>

// The look of the hand-raise control's countdown beside its pictures.
namespace HandRaiseStyle {

inline constexpr int spacing = 2;
inline constexpr QRgb handtime = qRgb(0xFF, 0xD2, 0x66);
inline constexpr int handtimePadding = 4;

} // namespace HandRaiseStyle
