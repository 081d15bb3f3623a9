#pragma once
// The decimal digit record from which GeneralText and PatternText lay out
// their texts.
#include "core/extended/Extended.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

inline constexpr int kMaxSignificantDigits = 18;
// A decimal limit so large that it never cuts a digit.
inline constexpr int kUnlimitedDecimals = 1 << 20;

struct DecimalRecord {
  enum class Special { None, Infinity, NaN };

  bool negative = false;                    // for infinity its sign; false for zero and NaN
  int exponent = 0;                         // the value is 0.d1d2d3... x 10^exponent; 0 for zero
  int digitCount = 0;                       // 0 for zero
  char digits[kMaxSignificantDigits] = {};  // ASCII, digits[0] never '0', no trailing zeros
  Special special = Special::None;
};

// x rounded to 18 significant digits through ScaleByPowerOfTen (to nearest),
// then half up on that 18-digit string to at most `maxDigits` significant
// digits (at most 18) and `maxDecimals` decimals.
DecimalRecord DecimalDigits(Extended x, int maxDigits, int maxDecimals);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
