#pragma once
// A positive normal extended value as the integers it is made of, for code
// that computes a significand exactly (e^x, the powers of ten).
#include <cstdint>

namespace dentaku {

// significand x 2^exponent, with the top bit of significand (the integer
// bit) set.
struct ExtendedParts {
  std::uint64_t significand;
  int exponent;
  friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

}  // namespace dentaku
