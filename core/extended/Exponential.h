#pragma once
// e^x rounded correctly to the extended format's 64-bit significand, computed
// with integer arithmetic alone, so that the last bit is the same whatever the
// compiler, the C library or the processor.
#include "core/extended/ExtendedParts.h"

namespace dentaku {

// The open interval of arguments whose e^x is a normal extended number:
// -16382 ln 2 = -11355.1371... rounded up to a multiple of 2^-8, and
// 16384 ln 2 = 11356.5234... rounded down to one. Inside it no result falls
// below 2^-16382 or rounds up to 2^16384.
inline constexpr double kExpLowest = -11355.13671875;
inline constexpr double kExpHighest = 11356.51953125;

// e^x correctly rounded to a 64-bit significand, to nearest. Ties to even
// never arise: for x != 0, e^x is transcendental and so never halfway between
// two such numbers, and e^0 = e^-0 = 1 exactly.
// Precondition (asserted): kExpLowest < x < kExpHighest.
ExtendedParts ExpCorrectlyRounded(double x);

namespace detail {

// The two evaluations behind ExpCorrectlyRounded, open to the tests so that
// each can be checked on arguments the other would settle. Both need
// 2^-74 <= |x| as well as the bounds above (ExpCorrectlyRounded uses them from
// 2^-65 on). Each returns false when its error bound leaves the rounding
// undecided, and then leaves `result` alone.

// 128-bit fixed point with tables; decides all but about 2^-59 of arguments.
bool ExpFast(double x, ExtendedParts& result);

// Fixed point of `words` 64-bit words (at least 2) without tables; every
// doubling of `words` roughly doubles the bits it gets right.
bool ExpMultiword(double x, int words, ExtendedParts& result);

}  // namespace detail
}  // namespace dentaku
