#pragma once
// The clickable controls of the calculator window, by identity. Dispatch goes
// by control, never by caption.
#include <optional>
#include <string_view>

#include "core/extended/Variant.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

enum class Control {
  Button0, Button1, Button2, Button3, Button4,
  Button5, Button6, Button7, Button8, Button9,
  ButtonDot, ButtonMinPlus,
  ButtonPlus, ButtonMinus, ButtonKakeru, ButtonWaru,
  ButtonEq,
  ButtonSqrt, ButtonShisu, ButtonPI,
  ButtonClear, ButtonAllClear,
  ButtonM_A, ButtonM_B, ButtonM_C, ButtonM_D, ButtonM_E, ButtonM_F,
  ButtonMemAR, ButtonMemBR, ButtonMemCR, ButtonMemDR, ButtonMemER, Button11,
  ButtonM_AClr, ButtonM_BClr, ButtonM_CClr, ButtonM_DClr, ButtonM_EClr, ButtonM_FClr,
  ButtonErrorClr, Button12,
};

inline constexpr int kControlCount = static_cast<int>(Control::Button12) + 1;

// The control's name in the window ("ButtonKakeru").
std::string_view ControlName(Control control);
std::optional<Control> ControlFromName(std::string_view name);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
