#pragma once
// The main window's fixed measures, in logical pixels. Plain numbers without
// Qt, so that the bare-window benchmark program can build the same frame.
namespace dentaku::ui {

// The client area below the menu bar; the window cannot be resized.
inline constexpr int kClientWidth = 675;
inline constexpr int kClientHeight = 188;

// Where the window opens on the screen.
inline constexpr int kWindowLeft = 234;
inline constexpr int kWindowTop = 228;

// Font heights: every control, and the captions of the two error overlays.
inline constexpr int kCalculatorFontPixels = 16;
inline constexpr int kOverlayErrorClrFontPixels = 75;
inline constexpr int kOverlay12FontPixels = 107;

}  // namespace dentaku::ui
