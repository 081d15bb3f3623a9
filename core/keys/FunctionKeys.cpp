// "√", "e^x" and "π": they act on the display at once and leave the waiting
// operation alone.
#include "core/keys/Calculator.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void Calculator::SqrtKey() {
  auto& s = state_;
  if (s.NewEntry == 0) s.Operand = DisplayValue();
  const double root = Narrow(MathSqrt(DisplayValue(), mathBoxes_));
  SetDisplay(texts_.GeneralText(root));
  // Read back: Accum holds the value as shown, and "NAN" fails here.
  s.Accum = DisplayValue();
  s.NewEntry = 0;
}

void Calculator::ShisuKey() {
  auto& s = state_;
  if (s.NewEntry == 0) s.Operand = DisplayValue();
  const double x = DisplayValue();
  if (x > kExpLimit) {
    window_.ShowBox({BoxKind::Refusal, std::string(kRefusalCaption), std::string(kRefusalText)});
    return;
  }
  SetDisplay(texts_.GeneralText(Narrow(MathExp(x, mathBoxes_))));
  s.Accum = DisplayValue();
  s.NewEntry = 0;
}

void Calculator::PiKey() {
  auto& s = state_;
  if (s.NewEntry == 1) SetDisplay("0");
  if (s.Edit1 == "0") {
    SetDisplay(texts_.GeneralText(kPi));
  } else if (s.Edit1 == "-0") {
    SetDisplay(texts_.GeneralText(-kPi));
  } else {
    // The text itself goes into the product, not a value read from it.
    SetDisplay(texts_.TextProduct(s.Edit1.view(), kPi));
  }
  s.RepeatOperand = +0.0;
  s.NewEntry = 0;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
