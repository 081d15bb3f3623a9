#pragma once
// Exact reference values on the 80-bit extended format, computed by MPFR with
// the format's precision, exponent range and denormals. They stand in for the
// x87's own conversions (strtold, printf's %Le) as an independent oracle on
// every CPU and for both ways of computing the format.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended/Extended.h"

namespace dentaku::testing {

// The decimal text (as strtod reads it: "1e4000", "-0.1") rounded correctly
// to the extended format, to nearest-even, into its denormals, to infinity
// beyond its range.
Extended DecimalToExtended(std::string_view text);

// The finite nonzero x rounded correctly to `digits` significant decimal
// digits (to nearest-even), as the integer of those digits and the exponent E
// with |x| about 0.d1d2... x 10^E.
struct DecimalDigitsOf {
  std::int64_t digits;
  int exponent;
};
DecimalDigitsOf CorrectDecimalDigits(Extended x, int digits);

}  // namespace dentaku::testing
