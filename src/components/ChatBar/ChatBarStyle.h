#pragma once

#include <QRgb>

// The look of the chat bar around its skinned input and buttons. The bar fills through
// the palette: a style sheet on it would reach the controls inside and take them away
// from the skins.
namespace ChatBarStyle {

inline constexpr QRgb bar = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr const char* backdrop = "background: rgba(0, 0, 0, 40); border: none;";
inline constexpr int marginX = 8;
inline constexpr int marginY = 6;
inline constexpr int height = 48;
inline constexpr int closeWidth = 30;

} // namespace ChatBarStyle
