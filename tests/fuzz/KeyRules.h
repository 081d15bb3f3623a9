#pragma once
// The rules of the keys, stated on their own as a shadow of the calculator:
// from the state before a click, the state after it and the boxes that the
// click showed, CheckKeyRule aborts on anything the key may not do. `mark` is
// the decimal mark the calculator had during the click.
#include <string_view>
#include <vector>

#include "core/keys/CalcState.h"
#include "core/keys/Controls.h"
#include "core/keys/WindowOps.h"

namespace dentaku::fuzz {

void CheckKeyRule(Control control, const CalcState& before, const CalcState& after,
                  const std::vector<MessageBox>& boxes, std::string_view programPath, char mark);

}  // namespace dentaku::fuzz
