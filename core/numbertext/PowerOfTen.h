#pragma once
// Scaling of an extended value by a power of ten. The digits that the
// calculator shows and reads depend on every rounding step here, so the
// factors and their order are fixed.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/extended/Extended.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// 10^0 to 10^31, each rounded to a 64-bit significand (to 10^27 exact).
inline constexpr int kSmallPowerCount = 32;
extern const std::array<Extended, kSmallPowerCount> kSmallPowersOfTen;

// ScaleByPowerOfTen out of line, for any k; called for |k| of 32 and more.
Extended ScaleByLargePowerOfTen(Extended v, std::int64_t k);

// v x 10^k. With m = |k| = a + 32b + 512c (a < 32, b < 16), v is multiplied
// (k > 0) or divided (k < 0) by 10^a, then 10^(32b) if b > 0, then 10^(512c)
// if c > 0, each factor and each step rounded to a 64-bit significand.
// Beyond the table (c > 9) 10^4608 is applied as often as needed before the
// rest of 10^(512c). Infinities and NaNs pass through; zero stays zero.
//
// The one factor of a small k is applied inline: passed to a call, an x87
// value is stored and loaded in full.
inline Extended ScaleByPowerOfTen(Extended v, std::int64_t k) {
  if (k == 0) return v;
  if (k > 0 && k < kSmallPowerCount) return v * kSmallPowersOfTen[static_cast<std::size_t>(k)];
  if (k < 0 && k > -kSmallPowerCount) return v / kSmallPowersOfTen[static_cast<std::size_t>(-k)];
  return ScaleByLargePowerOfTen(v, k);
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
