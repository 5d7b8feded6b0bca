#pragma once

#include <QColor>

// The look of the video tiles, their placeholders and copies, in one place for the skins
// to replace.
namespace VideoStyle {

inline const QColor placeholderLine { 0x73, 0xad, 0xcc };
inline const QColor placeholderIcon { 0x73, 0xad, 0xcc };
inline const QColor teacherBackground { 0x1f, 0x2a, 0x38 };
inline const QColor teacherMark { 0x3c, 0x4c, 0x60 };
inline const QColor copyBackground { 0xcc, 0xcc, 0xcc };
inline constexpr double fullScreenAlpha = 0.8;
inline constexpr int iconSide = 64;
inline constexpr int buttonSide = 28;
// The layout picker's rows; the callout skin draws around them.
inline constexpr int pickerWidth = 140;
inline constexpr int pickerRowHeight = 30;
inline constexpr int pickerFontPixels = 15;
inline constexpr const char* bar
    = "#videobar { background: rgba(30, 40, 55, 160); border-radius: 4px; }"
      "#videobar QComboBox { min-width: 96px; }";
inline constexpr const char* notice = "color: #5a6b85; font-size: 18px;";
inline constexpr const char* popupTitle = "font-size: 14px; padding-left: 8px;";

} // namespace VideoStyle
