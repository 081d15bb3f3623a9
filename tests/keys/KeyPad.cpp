#include "tests/keys/KeyPad.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/Errors.h"

namespace dentaku::testing {

namespace {

const std::map<std::string, Control, std::less<>>& Captions() {
  static const std::map<std::string, Control, std::less<>> captions = {
      {"．", Control::ButtonDot},     {"+/-", Control::ButtonMinPlus},
      {"＋", Control::ButtonPlus},    {"－", Control::ButtonMinus},
      {"×", Control::ButtonKakeru},   {"÷", Control::ButtonWaru},
      {"=", Control::ButtonEq},       {"√", Control::ButtonSqrt},
      {"e^x", Control::ButtonShisu},  {"π", Control::ButtonPI},
      {"Clear", Control::ButtonClear}, {"AllClear", Control::ButtonAllClear},
      {"StoreA", Control::ButtonM_A}, {"StoreB", Control::ButtonM_B},
      {"StoreC", Control::ButtonM_C}, {"StoreD", Control::ButtonM_D},
      {"StoreE", Control::ButtonM_E}, {"StoreF", Control::ButtonM_F},
      {"RecallA", Control::ButtonMemAR}, {"RecallB", Control::ButtonMemBR},
      {"RecallC", Control::ButtonMemCR}, {"RecallD", Control::ButtonMemDR},
      {"RecallE", Control::ButtonMemER}, {"RecallF", Control::Button11},
      {"ClearA", Control::ButtonM_AClr}, {"ClearB", Control::ButtonM_BClr},
      {"ClearC", Control::ButtonM_CClr}, {"ClearD", Control::ButtonM_DClr},
      {"ClearE", Control::ButtonM_EClr}, {"ClearF", Control::ButtonM_FClr},
      {"ErrorClr", Control::ButtonErrorClr}, {"Button12", Control::Button12},
  };
  return captions;
}

bool IsNumberToken(std::string_view token) {
  return token.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> KeyPad::Press(std::string_view sequence) {
  std::vector<std::string> displays;
  std::size_t pos = 0;
  while (pos < sequence.size()) {
    const std::size_t end = std::min(sequence.find(' ', pos), sequence.size());
    const std::string_view token = sequence.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty()) continue;
    if (IsNumberToken(token)) {
      for (char c : token) {
        calc_.Click(c == '.' ? Control::ButtonDot : static_cast<Control>(c - '0'));
      }
    } else {
      const auto it = Captions().find(token);
      if (it == Captions().end()) throw std::invalid_argument("no key " + std::string(token));
      calc_.Click(it->second);
    }
    displays.push_back(Display());
  }
  return displays;
}

std::string KeyPad::PressAll(std::string_view sequence) {
  Press(sequence);
  return Display();
}

MessageBox ErrorBox(std::string_view dialogText) {
  return {BoxKind::Error, ApplicationTitle(kProgramPath), std::string(dialogText)};
}

}  // namespace dentaku::testing
