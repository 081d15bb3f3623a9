// Properties over many doubles, against the C library as an exact oracle.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/numbertext/DecimalDigits.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/common/ExtendedOracle.h"

namespace dentaku {
namespace {

const NumberTexts kDot('.');

// Doubles of every exponent (uniform bit patterns, denormals included) and
// the kinds of values a calculation produces.
std::vector<double> RandomDoubles() {
  std::mt19937_64 random(0x5eed);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
  }
  std::uniform_int_distribution<int> small(1, 999999);
  for (int i = 0; i < 50000; ++i) {
    values.push_back(small(random) / 1000.0);
    values.push_back(static_cast<double>(small(random)) / small(random));
  }
  return values;
}

// The scaling may give an 18th digit one off the correctly rounded one, and
// nothing worse.
void ExpectEighteenDigitsWithinOne(Extended x) {
  const DecimalRecord record = DecimalDigits(x, kMaxSignificantDigits, kUnlimitedDecimals);
  std::int64_t ours = 0;
  for (int i = 0; i < kMaxSignificantDigits; ++i) {
    ours = ours * 10 + (i < record.digitCount ? record.digits[i] - '0' : 0);
  }
  const auto [correct, exponent] = testing::CorrectDecimalDigits(x, kMaxSignificantDigits);
  // Compare at the lower exponent when a carry moved one of them up: below
  // 10^19, which 64 bits hold.
  auto a = static_cast<std::uint64_t>(ours);
  auto b = static_cast<std::uint64_t>(correct);
  if (record.exponent == exponent + 1) a *= 10;
  if (exponent == record.exponent + 1) b *= 10;
  const std::uint64_t difference = a > b ? a - b : b - a;
  EXPECT_TRUE(std::abs(record.exponent - exponent) <= 1 && difference <= 1)
      << std::hexfloat << static_cast<double>(x) << ": " << ours << "E" << record.exponent
      << " against " << correct << "E" << exponent;
}

TEST(RoundTrip, EighteenDigitsAreTheCorrectOnesWithinOneUnit) {
  for (const double x : RandomDoubles()) {
    if (x != 0) ExpectEighteenDigitsWithinOne(x);
  }
  const Extended largest = ExtendedFromBits(0x7FFE, ~0ULL);
  const Extended smallestNormal = ExtendedFromBits(0x0001, 1ULL << 63);
  const Extended smallestDenormal = ExtendedFromBits(0x0000, 1);
  for (const Extended x :
       {largest, smallestNormal, smallestDenormal, Extended{DBL_MAX}, Extended{DBL_MIN},
        Extended{DBL_TRUE_MIN}, testing::DecimalToExtended("1e4000"),
        testing::DecimalToExtended("1e-4000")}) {
    ExpectEighteenDigitsWithinOne(x);
  }
}

// The general text holds the double to 15 digits: reading it back gives a
// double within about half a unit of its 15th digit, and writing that double
// again gives the same text.
TEST(RoundTrip, GeneralTextIsReadBackWithin15Digits) {
  for (const double x : RandomDoubles()) {
    const std::string text = kDot.GeneralText(x).str();
    double y;
    try {
      y = kDot.TextValue(text);
    } catch (const EOverflow&) {
      // Only the largest doubles round up beyond the double range.
      EXPECT_GE(std::fabs(x), 1.797693134862315e308) << text;
      continue;
    }
    const int exponent = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    // y and x lie within a factor of two of each other, so y - x is exact.
    const double unit = std::pow(10.0, exponent - 15);
    ASSERT_LE(std::fabs(y - x), 0.65 * unit + DBL_TRUE_MIN) << std::hexfloat << x << " -> " << text;
    if (std::fabs(x) >= DBL_MIN) {
      ASSERT_EQ(kDot.GeneralText(y), text) << std::hexfloat << x;
    }
  }
}

TEST(RoundTrip, FailsOnlyWhereFifteenDigitsRoundBeyondTheDoubleRange) {
  EXPECT_THROW(kDot.TextValue(kDot.GeneralText(std::nextafter(DBL_MAX, 0.0))), EOverflow);
  EXPECT_THROW(kDot.TextValue(kDot.GeneralText(-std::nextafter(DBL_MAX, 0.0))), EOverflow);
  // 1.7976931348623149e308 is the largest double with 18 digits below the
  // half-up boundary ...2315.
  const double below = 1.7976931348623149e308;
  EXPECT_EQ(kDot.GeneralText(below), "1.79769313486231E308");
  EXPECT_EQ(kDot.GeneralText(std::nextafter(below, DBL_MAX)), "1.79769313486232E308");
  EXPECT_NEAR(kDot.TextValue(kDot.GeneralText(below)) / below, 1.0, 1e-14);
}

}  // namespace
}  // namespace dentaku
