#include "core/keys/Controls.h"

#include <array>

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

constexpr std::array<std::string_view, kControlCount> kNames = {
    "Button0", "Button1", "Button2", "Button3", "Button4",
    "Button5", "Button6", "Button7", "Button8", "Button9",
    "ButtonDot", "ButtonMinPlus",
    "ButtonPlus", "ButtonMinus", "ButtonKakeru", "ButtonWaru",
    "ButtonEq",
    "ButtonSqrt", "ButtonShisu", "ButtonPI",
    "ButtonClear", "ButtonAllClear",
    "ButtonM_A", "ButtonM_B", "ButtonM_C", "ButtonM_D", "ButtonM_E", "ButtonM_F",
    "ButtonMemAR", "ButtonMemBR", "ButtonMemCR", "ButtonMemDR", "ButtonMemER", "Button11",
    "ButtonM_AClr", "ButtonM_BClr", "ButtonM_CClr", "ButtonM_DClr", "ButtonM_EClr", "ButtonM_FClr",
    "ButtonErrorClr", "Button12",
};

}  // namespace

std::string_view ControlName(Control control) { return kNames[static_cast<int>(control)]; }

std::optional<Control> ControlFromName(std::string_view name) {
  for (int i = 0; i < kControlCount; ++i) {
    if (kNames[i] == name) return static_cast<Control>(i);
  }
  return std::nullopt;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
