#pragma once

// The look of the chat bar, in one place for the skins to replace.
namespace ChatBarStyle {

inline constexpr const char* bar
    = "#chatgroup { background: #ffffff; border: 1px solid #9fb0c6; border-radius: 6px; }";
inline constexpr const char* backdrop = "background: rgba(0, 0, 0, 40); border: none;";
inline constexpr const char* closeButton = "background: #7d8ea6; border-radius: 2px;";
inline constexpr int marginX = 8;
inline constexpr int marginY = 6;
inline constexpr int height = 48;

} // namespace ChatBarStyle
