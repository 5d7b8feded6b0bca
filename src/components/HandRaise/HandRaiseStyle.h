#pragma once

// The look of the hand-raise control, in one place for the skins to replace.
namespace HandRaiseStyle {

inline constexpr int spacing = 2;
inline constexpr const char* sheet = "QLabel#handtime { color: #ffd266; padding: 0 4px; }";

} // namespace HandRaiseStyle
