#include "core/keys/Calculator.h"

#include <cassert>

#include "core/Errors.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

Calculator::Calculator(WindowOps& window, std::string_view programPath, NumberTexts texts)
    : texts_(texts),
      state_(texts_),
      window_(window),
      applicationTitle_(ApplicationTitle(programPath)),
      mathBoxes_(window, ProgramFileName(programPath)) {}

void Calculator::MathBoxes::Show(const std::string& text) {
  window_.ShowBox({BoxKind::Math, caption_, text});
}

void Calculator::SetDecimalMark(std::string_view separator) {
  texts_ = NumberTexts::ForSeparator(separator);
  state_.Edit1.markChanged();
}

void Calculator::Click(Control control) {
  try {
    Run(control);
  } catch (const Exception& error) {
    window_.ShowBox({BoxKind::Error, applicationTitle_, DialogText(error.Message())});
  }
}

// Run() finds digits, registers and their keys by their distance from the
// first of each group.
static_assert(static_cast<int>(Control::Button0) == 0 &&
              static_cast<int>(Control::Button9) == 9);
static_assert(static_cast<int>(Control::ButtonM_F) - static_cast<int>(Control::ButtonM_A) ==
              kRegisterCount - 1);
static_assert(static_cast<int>(Control::Button11) - static_cast<int>(Control::ButtonMemAR) ==
              kRegisterCount - 1);
static_assert(static_cast<int>(Control::ButtonM_FClr) -
                  static_cast<int>(Control::ButtonM_AClr) ==
              kRegisterCount - 1);

void Calculator::Run(Control control) {
  const int c = static_cast<int>(control);
  if (control <= Control::Button9) return DigitKey(static_cast<char>('0' + c));
  if (control >= Control::ButtonM_A && control <= Control::ButtonM_F) {
    return StoreKey(c - static_cast<int>(Control::ButtonM_A));
  }
  if (control >= Control::ButtonMemAR && control <= Control::Button11) {
    return RecallKey(c - static_cast<int>(Control::ButtonMemAR));
  }
  if (control >= Control::ButtonM_AClr && control <= Control::ButtonM_FClr) {
    return ClearRegisterKey(c - static_cast<int>(Control::ButtonM_AClr));
  }
  switch (control) {
    case Control::ButtonDot: return DotKey();
    case Control::ButtonMinPlus: return MinPlusKey();
    case Control::ButtonPlus: return OperatorKey(kOpAdd);
    case Control::ButtonMinus: return OperatorKey(kOpSubtract);
    case Control::ButtonKakeru: return OperatorKey(kOpMultiply);
    case Control::ButtonWaru: return OperatorKey(kOpDivide);
    case Control::ButtonEq: return EqualsKey();
    case Control::ButtonSqrt: return SqrtKey();
    case Control::ButtonShisu: return ShisuKey();
    case Control::ButtonPI: return PiKey();
    case Control::ButtonClear: return ClearKey();
    case Control::ButtonAllClear: return AllClearKey();
    case Control::ButtonErrorClr: return ErrorClrClick();
    case Control::Button12: return Button12Click();
    default: return;  // every other control is handled above
  }
}

void Calculator::Exit() { window_.CloseMainWindow(); }

double Calculator::DisplayValue() const { return texts_.TextValue(state_.Edit1.view()); }

std::string& Calculator::Register(int reg) {
  assert(reg >= 0 && reg < kRegisterCount);
  return state_.EditMem[static_cast<std::size_t>(reg)];
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
