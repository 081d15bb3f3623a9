/*
 * Checks how an extended value becomes decimal digits, an exponent and a sign, before any text is
 * laid out. A table of finite values runs through one parameterised test that compares the whole
 * record. The rounding to a 64-bit integer, and the infinities and NaN, have tests of their own.
 */
#include "core/numbertext/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace dentaku {
namespace {

// The length comes from digitCount, so the digits need no terminator, and a value that rounds to
// zero gives an empty string.
std::string Digits(const DecimalRecord& r) {
  return std::string(r.digits, static_cast<std::size_t>(r.digitCount));
}

struct RecordCase {
  const char* name;
  Extended x;
  int maxDigits;
  // Digits kept after the mark. Whichever of the two limits cuts first decides the rounding: 6e-13
  // at 12 decimals is 0.6 of the last place and rounds up to 1e-12, although 18 digits are
  // allowed.
  int maxDecimals;
  const char* digits;
  // The value is 0.digits times ten to this power: "125" with 2 is 12.5, and 1e-12 is "1" with
  // -11. A carry out of the top digit raises it, so 9.5 cut to one digit gives "1" with 2.
  int exponent;
  // False whenever no digit is left, so -4e-13 at 12 decimals and -0.0 both lose their sign.
  bool negative;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class DecimalDigitsCases : public ::testing::TestWithParam<RecordCase> {};

TEST_P(DecimalDigitsCases, GivesTheRecord) {
  const RecordCase& c = GetParam();
  const DecimalRecord r = DecimalDigits(c.x, c.maxDigits, c.maxDecimals);
  EXPECT_EQ(r.special, DecimalRecord::Special::None);
  EXPECT_EQ(Digits(r), c.digits);
  EXPECT_EQ(r.exponent, c.exponent);
  EXPECT_EQ(r.negative, c.negative);
}

constexpr int kAll = kUnlimitedDecimals;

INSTANTIATE_TEST_SUITE_P(
    Records, DecimalDigitsCases,
    ::testing::Values(
        // 18 digits through the scaling, trailing zeros dropped.
        RecordCase{"Stored18Digits", 100.7446357069025, 18, kAll, "1007446357069025", 3, false},
        // The scaling's 18th digit, one above the correctly rounded "3".
        RecordCase{"ScalingsEighteenthDigit", 50490046.11243239, 18, kAll, "504900461124323904", 8,
                   false},
        RecordCase{"HalfUpOn18Digits", 100.7446357069025, 15, kAll, "100744635706903", 3, false},
        RecordCase{"NegativeKeepsDigits", -12.5, 15, kAll, "125", 2, true},
        RecordCase{"CarryThroughAllNines", 9.5, 1, kAll, "1", 2, false},
        RecordCase{"DecimalsLimitDigits", 6e-13, 18, 12, "1", -11, false},
        RecordCase{"RoundsUpToOne", 0.9999999999996, 18, 12, "1", 1, false},
        RecordCase{"NoDigitLeftRoundsUp", 0.5, 18, 0, "1", 1, false},
        RecordCase{"NoDigitLeftRoundsToZero", 0.4, 18, 0, "", 0, false},
        RecordCase{"TooSmallForDecimals", -4e-13, 18, 12, "", 0, false},
        RecordCase{"FarTooSmallForDecimals", 1e-20, 18, 12, "", 0, false},
        RecordCase{"NegativeZero", -0.0, 15, kAll, "", 0, false}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// The rounding of the scaled value to its 18 digits, which each format does
// its own way: on the x87 by its signed conversion up to INT64_MAX, beyond by
// the significand.
TEST(RoundToUint64, RoundsToNearestEvenUpTo2To64) {
  // The significand's explicit leading bit, so kTop with exponent kExtendedBias is 1. Adding kTop
  // >> 2 makes 1.25, and one exponent higher that is 2.5, a tie that goes to the even 2.
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  struct Case {
    const char* name;
    std::uint16_t signExponent;
    std::uint64_t significand;
    std::uint64_t rounded;
  };
  const Case cases[] = {
      {"Zero", 0, 0, 0},
      {"SmallestDenormal", 0, 1, 0},
      {"Half", kExtendedBias - 1, kTop, 0},
      {"OneAndAHalf", kExtendedBias, kTop | kTop >> 1, 2},
      {"TwoAndAHalf", kExtendedBias + 1, kTop | kTop >> 2, 2},
      {"JustAboveTwoAndAHalf", kExtendedBias + 1, kTop | kTop >> 2 | 1, 3},
      {"TenTo18", kExtendedBias + 59, 0xDE0B6B3A76400000ULL, 1'000'000'000'000'000'000ULL},
      // 2^63 - 1.5 and 2^63 - 1: the signed range's end.
      {"BelowInt64MaxTie", kExtendedBias + 62, ~std::uint64_t{0} - 2, kTop - 2},
      {"Int64Max", kExtendedBias + 62, ~std::uint64_t{0} - 1, kTop - 1},
      // 2^63 - 0.5 rounds up out of the signed range.
      {"TieUpTo2To63", kExtendedBias + 62, ~std::uint64_t{0}, kTop},
      {"TwoTo63", kExtendedBias + 63, kTop, kTop},
      {"Largest", kExtendedBias + 63, ~std::uint64_t{0}, ~std::uint64_t{0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToUint64(ExtendedFromBits(c.signExponent, c.significand)), c.rounded) << c.name;
  }
}

TEST(DecimalDigits, SpecialValues) {
  const Extended inf = kExtendedInfinity;
  const DecimalRecord minusInf = DecimalDigits(-inf, 15, kAll);
  EXPECT_EQ(minusInf.special, DecimalRecord::Special::Infinity);
  EXPECT_TRUE(minusInf.negative);
  EXPECT_FALSE(DecimalDigits(inf, 15, kAll).negative);
  // A NaN is reported without a sign even when it is negated, unlike minus infinity above.
  const DecimalRecord nan = DecimalDigits(-kExtendedQuietNaN, 15, kAll);
  EXPECT_EQ(nan.special, DecimalRecord::Special::NaN);
  EXPECT_FALSE(nan.negative);
}

}  // namespace
}  // namespace dentaku
