#pragma once
// Scaling of an extended value by a power of ten. The digits that the
// calculator shows and reads depend on every rounding step here, so the
// factors and their order are fixed.
#include <cstdint>

#include "core/extended/Extended.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// v x 10^k. With m = |k| = a + 32b + 512c (a < 32, b < 16), v is multiplied
// (k > 0) or divided (k < 0) by 10^a, then 10^(32b) if b > 0, then 10^(512c)
// if c > 0, each factor and each step rounded to a 64-bit significand.
// Beyond the table (c > 9) 10^4608 is applied as often as needed before the
// rest of 10^(512c). Infinities and NaNs pass through; zero stays zero.
Extended ScaleByPowerOfTen(Extended v, std::int64_t k);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
