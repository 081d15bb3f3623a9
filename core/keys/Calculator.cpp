/*
 * Turns a click into one key operation. Click wraps Run, which picks the key's call from the
 * control list, and an Exception that gets out becomes an error box. The display's text becomes a
 * number through the converter in texts_.
 */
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
  // The converter is replaced in place, so the display's remembered answer about the mark is out
  // of date until this call, and DotKey decides by that answer.
  state_.Edit1.markChanged();
}

void Calculator::Click(Control control) {
  try {
    Run(control);
  } catch (const Exception& error) {
    window_.ShowBox({BoxKind::Error, applicationTitle_, DialogText(error.Message())});
  }
}

void Calculator::Run(Control control) {
  switch (control) {
#define DENTAKU_CONTROL_KEY(name, caption, token, key) \
  case Control::name: return key;
    DENTAKU_CONTROLS(DENTAKU_CONTROL_KEY)
#undef DENTAKU_CONTROL_KEY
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
