/*
 * Turns a blank-separated key sequence into the controls it presses. KeyTokens cuts the text at
 * blanks and resolves each piece either character by character, as a number, or through a caption
 * map built once on first use; KeyControls flattens that result. An unknown piece throws, so no
 * partial list is returned.
 */
#include "tests/common/KeyTokens.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace dentaku::testing {

namespace {

using CaptionMap = std::map<std::string, Control, std::less<>>;

CaptionMap MakeCaptions() {
  CaptionMap captions = {
      {"．", Control::ButtonDot},      {"+/-", Control::ButtonMinPlus},
      {"＋", Control::ButtonPlus},     {"－", Control::ButtonMinus},
      {"×", Control::ButtonKakeru},    {"÷", Control::ButtonWaru},
      {"=", Control::ButtonEq},        {"√", Control::ButtonSqrt},
      {"e^x", Control::ButtonShisu},   {"π", Control::ButtonPI},
      {"Clear", Control::ButtonClear}, {"AllClear", Control::ButtonAllClear},
      {"ErrorClr", Control::ButtonErrorClr}, {"Button12", Control::Button12},
  };
  // The register keys come in runs of six, A to F, in the order of Control.
  const std::string letters = "ABCDEF";
  for (int reg = 0; reg < static_cast<int>(letters.size()); ++reg) {
    // Needs each run to be consecutive in Control: with reg = 2, StoreC is ButtonM_A + 2.
    const auto nth = [reg](Control first) {
      return static_cast<Control>(static_cast<int>(first) + reg);
    };
    captions.emplace("Store" + letters.substr(reg, 1), nth(Control::ButtonM_A));
    captions.emplace("Recall" + letters.substr(reg, 1), nth(Control::ButtonMemAR));
    captions.emplace("Clear" + letters.substr(reg, 1), nth(Control::ButtonM_AClr));
  }
  return captions;
}

const CaptionMap& Captions() {
  static const CaptionMap captions = MakeCaptions();
  return captions;
}

// Also true for an empty token, so KeyTokens drops empty pieces first. Dots are not counted:
// "1..2" passes and presses the dot twice.
bool IsNumberToken(std::string_view token) {
  return token.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

std::vector<KeyToken> KeyTokens(std::string_view sequence) {
  std::vector<KeyToken> tokens;
  std::size_t pos = 0;
  while (pos < sequence.size()) {
    // With no blank left, find returns npos, which min cuts to the size.
    const std::size_t end = std::min(sequence.find(' ', pos), sequence.size());
    const std::string_view text = sequence.substr(pos, end - pos);
    // After the last token pos may be size + 1, which still ends the loop.
    pos = end + 1;
    if (text.empty()) continue;
    KeyToken token{std::string(text), {}};
    if (IsNumberToken(text)) {
      for (char c : text) {
        // Relies on the digit keys having the Control values 0 to 9.
        token.controls.push_back(c == '.' ? Control::ButtonDot : static_cast<Control>(c - '0'));
      }
    } else if (const auto it = Captions().find(text); it != Captions().end()) {
      token.controls.push_back(it->second);
    } else {
      throw std::invalid_argument("no key \"" + std::string(text) + "\" in \"" +
                                  std::string(sequence) + "\"");
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::vector<Control> KeyControls(std::string_view sequence) {
  std::vector<Control> controls;
  for (const KeyToken& token : KeyTokens(sequence)) {
    controls.insert(controls.end(), token.controls.begin(), token.controls.end());
  }
  return controls;
}

}  // namespace dentaku::testing
