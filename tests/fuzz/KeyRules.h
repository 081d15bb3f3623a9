#pragma once
// The rules of the keys, stated on their own as a shadow of the calculator:
// from the state before a click, the state after it and the boxes that the
// click showed, CheckKeyRule aborts on anything the key may not do.
#include <string_view>
#include <vector>

#include "core/CalcState.h"
#include "core/Controls.h"
#include "core/WindowOps.h"

namespace dentaku::fuzz {

void CheckKeyRule(Control control, const CalcState& before, const CalcState& after,
                  const std::vector<MessageBox>& boxes, std::string_view programPath);

}  // namespace dentaku::fuzz
