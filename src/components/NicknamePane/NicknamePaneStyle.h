#pragma once

#include <QRect>

// The look of the nickname pane, in one place for the skins to replace.
namespace NicknamePaneStyle {

inline constexpr QRect label { 20, 26, 60, 32 };
inline constexpr QRect input { 80, 26, 270, 32 };

} // namespace NicknamePaneStyle
