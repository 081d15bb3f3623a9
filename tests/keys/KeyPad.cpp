/*
 * Turns a key sequence into clicks on the calculator; one token may take several clicks, but the
 * display is recorded once, after the last.
 */
#include "tests/keys/KeyPad.h"

#include "tests/common/KeyTokens.h"

namespace dentaku::testing {

std::vector<std::string> KeyPad::Press(std::string_view sequence) {
  std::vector<std::string> displays;
  for (const KeyToken& token : KeyTokens(sequence)) {
    for (Control control : token.controls) calc_.Click(control);
    displays.push_back(Display());
  }
  return displays;
}

std::string KeyPad::PressAll(std::string_view sequence) {
  Press(sequence);
  return Display();
}

}  // namespace dentaku::testing
