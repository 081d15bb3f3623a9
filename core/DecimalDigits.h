#pragma once
// The decimal digit record from which GeneralText and PatternText lay out
// their texts, and the scaling by powers of ten that it shares with TextValue.
#include <cstdint>

#include "core/Extended.h"

namespace dentaku {

struct DecimalRecord {
  enum class Special { None, Infinity, NaN };

  bool negative = false;
  int exponent = 0;     // the value is 0.d1d2d3... x 10^exponent; 0 for zero
  int digitCount = 0;   // 0 for zero; at most 18
  char digits[18] = {};  // ASCII digits, digits[0] never '0', no trailing zeros
  Special special = Special::None;
};

inline constexpr int kMaxSignificantDigits = 18;
inline constexpr int kUnlimitedDecimals = 1 << 20;

// x rounded to 18 significant digits through the scaling below, then to at
// most `maxDigits` significant digits and `maxDecimals` decimals, half up.
DecimalRecord DecimalDigits(Extended x, int maxDigits, int maxDecimals);

// v x 10^k with the factors 10^0..10^31, 10^(32b) and 10^(512c), each rounded
// to a 64-bit significand, and each step rounded likewise.
Extended ScaleByPowerOfTen(Extended v, int k);

}  // namespace dentaku
