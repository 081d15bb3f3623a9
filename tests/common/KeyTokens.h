#pragma once
// Key sequences as the tests and the key benchmark write them: the controls'
// tokens from the core's table, separated by blanks ("5 ＋ 3 =", "StoreA",
// "ErrorClr"). A token of digits and "." presses one key per character
// ("10000000000", "0.1").
#include <string>
#include <string_view>
#include <vector>

#include "core/keys/Controls.h"

namespace dentaku::testing {

struct KeyToken {
  std::string text;  // as written
  std::vector<Control> controls;
};

// The tokens of `sequence` in order; throws std::invalid_argument for a token
// that names no key.
std::vector<KeyToken> KeyTokens(std::string_view sequence);

// Every control that `sequence` presses, in order.
std::vector<Control> KeyControls(std::string_view sequence);

}  // namespace dentaku::testing
