#pragma once

// The drawing style every client uses, fixed and never changed at run time: the values
// travel in the messages, so every peer draws an object alike.
namespace WhiteboardStyle {

inline constexpr double lineSize = 3;
inline constexpr int lineColor = 0xFF0000;
inline constexpr int lineColorFill = 0xFFFF00;
inline constexpr double fillAlpha = 0.8;
inline constexpr int fontSize = 12;
inline constexpr int fontColor = 0xFF0000;

// What a tool shows while the pointer moves.
inline constexpr double previewThickness = 2;
inline constexpr int previewColor = 0xCCCCCC;
inline constexpr int previewFill = 0xFFFFFF;
inline constexpr double previewFillAlpha = 0.5;

// The arrow head: barbs this far back along the shaft and to either side.
inline constexpr double arrowLength = 15;
inline constexpr double arrowWidth = 10;

} // namespace WhiteboardStyle
