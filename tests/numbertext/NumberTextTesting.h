#pragma once
// Helpers shared by the number text tests.
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "tests/common/ErrorTexts.h"

namespace dentaku::testing {

// The error that `call` raises, as ExpectedError::Reported writes it, or
// "no error".
template <typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const Exception& e) {
    return Reported(e);
  }
  return "no error";
}

}  // namespace dentaku::testing
