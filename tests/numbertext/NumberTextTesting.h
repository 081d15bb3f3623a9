#pragma once
// Helpers shared by the number text tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/numbertext/Extended.h"

namespace dentaku::testing {

// An extended value from its 80-bit pattern: sign and biased exponent, then
// the 64-bit significand with its explicit integer bit.
inline Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + sizeof significand, &signExponent, sizeof signExponent);
  Extended x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// The message of the error that `call` raises, with its class name in front,
// or "no error".
template <typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
  return "no error";
}

}  // namespace dentaku::testing
