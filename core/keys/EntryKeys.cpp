// The digit keys, "．" and "+/-": they build the number in the display as
// text and never read it as a number.
#include "core/keys/Calculator.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void Calculator::DigitKey(char digit) {
  auto& s = state_;
  if (s.NewEntry == 1) s.Edit1.clear();
  // A number never starts with a superfluous zero.
  if (s.Edit1 == "0") {
    s.Edit1.clear();
  } else if (s.Edit1 == "-0") {
    s.Edit1.assign("-");
  }
  s.Edit1.push_back(digit);
  s.RepeatOperand = +0.0;
  s.NewEntry = 0;
}

void Calculator::DotKey() {
  auto& s = state_;
  if (s.NewEntry == 1) {
    s.Edit1.assign("0");
  } else if (s.Edit1.containsMark()) {
    return;  // a number holds at most one mark; nothing changes at all
  }
  // The mark that the number texts are read with, so that a typed fraction
  // can be used under any regional separator.
  s.Edit1.push_back(texts_.Mark());
  s.RepeatOperand = +0.0;
  s.NewEntry = 0;
}

void Calculator::MinPlusKey() {
  auto& s = state_;
  if (s.NewEntry == 1) s.Edit1.clear();
  if (!s.Edit1.empty() && s.Edit1.front() == '-') {
    s.Edit1.pop_front();
  } else {
    s.Edit1.push_front('-');
  }
  s.RepeatOperand = +0.0;
  s.NewEntry = 0;
  // An empty display or a lone "-" is no number: the overlay says so.
  if (s.Edit1.empty()) s.Button12Visible = true;
  if (s.Edit1 == "-") s.Button12Visible = true;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
