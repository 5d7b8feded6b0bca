#pragma once

// The look of the classroom shell's own frame, in one place for the skins to replace.
namespace MainViewStyle {

inline constexpr const char* sheet
    = "#MainView { background: #e9edf2; }"
      "#rightgroup { background: #ffffff; border-left: 1px solid #cfd6df; }"
      "#toolbar { background: rgba(30, 40, 55, 200); border-radius: 6px; }"
      "#toolbar QToolButton { color: white; border: none; padding: 6px 8px; }";

} // namespace MainViewStyle
