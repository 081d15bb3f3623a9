// "＋" "－" "×" "÷" and "=": they complete the waiting operation, chained
// strictly from left to right.
#include "core/keys/Calculator.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void Calculator::OperatorKey(PendingOpCode code) {
  auto& s = state_;
  if (s.NewEntry == 0) {
    s.Operand = DisplayValue();
    const Extended accum = s.Accum;
    const Extended operand = s.Operand;
    switch (s.PendingOp) {
      case kOpAdd: SetDisplay(texts_.GeneralText(Narrow(CheckedAdd(accum, operand)))); break;
      case kOpSubtract:
        // The difference is written unnarrowed, so it may lie beyond the
        // double range; reading it back below then overflows.
        SetDisplay(texts_.PatternText(CheckedSub(accum, operand)));
        break;
      case kOpMultiply: SetDisplay(texts_.GeneralText(Narrow(CheckedMul(accum, operand)))); break;
      case kOpDivide:
        if (s.Operand == 0) {
          s.ButtonErrorClrVisible = true;
        } else {
          SetDisplay(texts_.GeneralText(Narrow(CheckedDiv(accum, operand))));
        }
        break;
      default: break;  // nothing waits
    }
    // The running value is the value of the text shown, not the full result.
    s.Accum = DisplayValue();
  }
  s.PendingOp = code;
  s.NewEntry = 1;
}

void Calculator::EqualsKey() {
  auto& s = state_;
  if (s.NewEntry == 0) s.Operand = DisplayValue();
  s.EqResult = DisplayValue();
  const double x = s.RepeatOperand != 0 ? s.RepeatOperand : s.Operand;
  const Extended accum = s.Accum;
  switch (s.PendingOp) {
    case kOpAdd: s.EqResult = Narrow(CheckedAdd(accum, x)); break;
    case kOpSubtract: s.EqResult = Narrow(CheckedSub(accum, x)); break;
    case kOpMultiply: s.EqResult = Narrow(CheckedMul(accum, x)); break;
    case kOpDivide:
      if (x == 0) {
        s.ButtonErrorClrVisible = true;
      } else {
        s.EqResult = Narrow(CheckedDiv(accum, x));
      }
      break;
    default: break;  // nothing waits: the display's own value is the result
  }
  // The display still shows what it showed when "=" was pressed.
  if (s.RepeatOperand == 0) s.RepeatOperand = DisplayValue();
  s.Accum = s.EqResult;
  SetDisplay(texts_.PatternText(s.EqResult));
  s.NewEntry = 1;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
