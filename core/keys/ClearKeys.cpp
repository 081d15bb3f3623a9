// "Clear", "AllClear" and the clicks on the two error overlays.
#include "core/keys/Calculator.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void Calculator::ClearKey() {
  SetDisplay("0");
  state_.NewEntry = 0;
}

// Operand and the registers survive: Operand is read afresh before any use.
void Calculator::FullReset() {
  auto& s = state_;
  SetDisplay("0");
  s.EqResult = +0.0;
  s.Accum = +0.0;
  s.PendingOp = kOpNone;
  s.RepeatOperand = +0.0;
  s.NewEntry = 0;
}

// An overlay stays until it is clicked, "AllClear" included.
void Calculator::AllClearKey() { FullReset(); }

void Calculator::ErrorClrClick() {
  FullReset();
  state_.ButtonErrorClrVisible = false;
}

void Calculator::Button12Click() {
  FullReset();
  state_.Button12Visible = false;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
