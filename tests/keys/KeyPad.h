#pragma once
// Presses key sequences (tests/common/KeyTokens.h) on a calculator with a
// fake window.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/keys/Calculator.h"

namespace dentaku {

// Readable failures for comparisons of boxes.
inline void PrintTo(const MessageBox& box, std::ostream* os) {
  *os << "{kind " << static_cast<int>(box.kind) << ", \"" << box.caption << "\", \"" << box.text
      << "\"}";
}

}  // namespace dentaku

namespace dentaku::testing {

class FakeWindow : public WindowOps {
 public:
  void ShowBox(const MessageBox& box) override { boxes.push_back(box); }
  void CloseMainWindow() override { ++closeCount; }

  std::vector<MessageBox> boxes;
  int closeCount = 0;
};

// Its boxes have the caption kDentakuCaption (tests/common/ErrorTexts.h).
inline constexpr std::string_view kProgramPath = "/usr/bin/dentaku";

class KeyPad {
 public:
  KeyPad() : calc_(window_, kProgramPath, NumberTexts('.')) {}

  // Presses the keys and returns the display after each token.
  std::vector<std::string> Press(std::string_view sequence);
  // The display after the whole sequence.
  std::string PressAll(std::string_view sequence);

  const CalcState& State() const { return calc_.State(); }
  std::string Display() const { return calc_.State().Edit1.str(); }
  Calculator& Calc() { return calc_; }
  std::vector<MessageBox>& Boxes() { return window_.boxes; }

 private:
  FakeWindow window_;
  Calculator calc_;
};

}  // namespace dentaku::testing
