#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/NumberText.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

using testing::ExtendedFromBits;

struct PatternCase {
  const char* name;
  Extended x;
  const char* text;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class PatternTextCases : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTextCases, WritesTheText) { EXPECT_EQ(PatternText(GetParam().x), GetParam().text); }

// Differences of doubles formed in extended, as the "-" key passes them.
const Extended kTenBillionMinusPointOne = ExtendedFromBits(0x4020, 0x9502F8FFF999999AULL);
const Extended kPointThreeMinusPointOne = ExtendedFromBits(0x3FFC, 0xCCCCCCCCCCCCC800ULL);
const Extended kTwoTimesTenTo308 = ExtendedFromBits(0x43FF, 0x8E679C2F5E450000ULL);

TEST(PatternText, ExtendedDifferencesHaveTheirBitPatterns) {
  volatile double tenBillion = 10000000000.0, pointOne = 0.1, pointThree = 0.3, big = 1e308;
  EXPECT_EQ(Extended{tenBillion} - Extended{pointOne}, kTenBillionMinusPointOne);
  EXPECT_EQ(Extended{pointThree} - Extended{pointOne}, kPointThreeMinusPointOne);
  EXPECT_EQ(Extended{big} - Extended{-big}, kTwoTimesTenTo308);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternTextCases,
    ::testing::Values(
        PatternCase{"Zero", 0, "0"},
        PatternCase{"Half", 0.5, "0.5"},
        PatternCase{"NegativeTwoAndAHalf", -2.5, "-2.5"},
        PatternCase{"OneThird", 1.0 / 3, "0.333333333333"},
        PatternCase{"TwoThirds", 2.0 / 3, "0.666666666667"},
        PatternCase{"ShortDecimal", 123.456, "123.456"},
        PatternCase{"FiveDigitInteger", 12345.1, "12345.1"},
        PatternCase{"EighteenDigitsShowTheDouble", 123456.1, "123456.100000000006"},
        PatternCase{"SevenDigitInteger", 1234567.1, "1234567.10000000009"},
        PatternCase{"ScalingsEighteenthDigit", 50490046.11243239, "50490046.1124323904"},
        PatternCase{"TenBillionPointOneDouble", 10000000000.1, "10000000000.1000004"},
        PatternCase{"ExtendedDifference", kTenBillionMinusPointOne, "9999999999.9"},
        PatternCase{"NarrowedDifference", static_cast<double>(kTenBillionMinusPointOne),
                    "9999999999.89999962"},
        PatternCase{"ExtendedSmallDifference", kPointThreeMinusPointOne, "0.2"},
        PatternCase{"TenToMinus12", 1e-12, "0.000000000001"},
        PatternCase{"TwelveDecimals", 1.23456789e-7, "0.000000123457"},
        PatternCase{"RoundsUpToLastDecimal", 6e-13, "0.000000000001"},
        PatternCase{"RoundsToZero", 4e-13, "0"},
        PatternCase{"NegativeRoundsToZero", -4e-13, "0"},
        PatternCase{"FarTooSmall", 1e-20, "0"},
        PatternCase{"NegativeZero", -0.0L, "0"},
        PatternCase{"TwelveNines", 0.99999999999949, "0.999999999999"},
        PatternCase{"RoundsUpToOne", 0.9999999999996, "1"},
        PatternCase{"TenTo17", 1e17, "100000000000000000"},
        PatternCase{"EighteenDigitInteger", 123456789012345678.0, "123456789012345680"},
        PatternCase{"TenTo18", 1e18, "1E18"},
        PatternCase{"NegativeLarge", -1.5e20, "-1.5E20"},
        PatternCase{"LargeGetsGeneralDigits", 1234567890123456789012.0, "1.23456789012346E21"},
        PatternCase{"BeyondTheDoubleRange", kTwoTimesTenTo308, "2E308"},
        PatternCase{"FarBeyondTheDoubleRange", -1e4000L, "-1E4000"},
        PatternCase{"Infinity", std::numeric_limits<Extended>::infinity(), "INF"},
        PatternCase{"MinusInfinity", -std::numeric_limits<Extended>::infinity(), "-INF"},
        PatternCase{"NaN", std::numeric_limits<Extended>::quiet_NaN(), "NAN"}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST(PatternText, UsesTheDecimalMark) {
  testing::ScopedDecimalMark comma(",");
  EXPECT_EQ(PatternText(2.5), "2,5");
  EXPECT_EQ(PatternText(1e-12), "0,000000000001");
  EXPECT_EQ(PatternText(-1.5e20), "-1,5E20");
}

}  // namespace
}  // namespace dentaku
