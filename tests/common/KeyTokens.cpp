/*
 * Splits a key sequence at spaces and turns each piece into controls: one per character for a
 * number, otherwise the one ControlFromToken finds. KeyControls joins these lists in order.
 */
#include "tests/common/KeyTokens.h"

#include <algorithm>
#include <stdexcept>

namespace dentaku::testing {

namespace {

bool IsNumberToken(std::string_view token) {
  return token.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

std::vector<KeyToken> KeyTokens(std::string_view sequence) {
  std::vector<KeyToken> tokens;
  std::size_t pos = 0;
  while (pos < sequence.size()) {
    // After the last space find gives npos, which min cuts to the size; pos then passes the end
    // and the loop stops.
    const std::size_t end = std::min(sequence.find(' ', pos), sequence.size());
    const std::string_view text = sequence.substr(pos, end - pos);
    pos = end + 1;
    if (text.empty()) continue;
    KeyToken token{std::string(text), {}};
    if (IsNumberToken(text)) {
      for (char c : text) {
        // "12.5" stays one token with four controls. The cast relies on the digit keys having the
        // Control values 0 to 9.
        token.controls.push_back(c == '.' ? Control::ButtonDot : static_cast<Control>(c - '0'));
      }
    } else if (const auto control = ControlFromToken(text)) {
      token.controls.push_back(*control);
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
