#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "core/NumberText.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

struct GeneralCase {
  const char* name;
  double x;
  const char* text;
};

void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }

class GeneralTextCases : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTextCases, WritesTheText) { EXPECT_EQ(GeneralText(GetParam().x), GetParam().text); }

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralTextCases,
    ::testing::Values(
        GeneralCase{"Zero", 0.0, "0"},
        GeneralCase{"NegativeZero", -0.0, "0"},
        GeneralCase{"Seven", 7, "7"},
        GeneralCase{"NegativeHalf", -12.5, "-12.5"},
        GeneralCase{"PointOnePlusPointTwo", 0.1 + 0.2, "0.3"},
        GeneralCase{"OneThird", 1.0 / 3, "0.333333333333333"},
        GeneralCase{"TwoThirds", 2.0 / 3, "0.666666666666667"},
        GeneralCase{"Pi", 3.141592653589793, "3.14159265358979"},
        GeneralCase{"SquareRootOfTwo", std::sqrt(2.0), "1.4142135623731"},
        GeneralCase{"ShortDecimal", 123456.789, "123456.789"},
        GeneralCase{"TenBillionPointOne", 10000000000.1, "10000000000.1"},
        GeneralCase{"LargestFixed", 999999999999999, "999999999999999"},
        GeneralCase{"RoundsTo15Digits", 123456789012345.6, "123456789012346"},
        GeneralCase{"RoundsUpIntoExponentForm", 999999999999999.5, "1E15"},
        GeneralCase{"TenTo15", 1e15, "1E15"},
        GeneralCase{"ExponentFormWithDecimals", 1234567890123456, "1.23456789012346E15"},
        GeneralCase{"TenTo20", 1e20, "1E20"},
        GeneralCase{"SmallestFixed", 0.0001, "0.0001"},
        GeneralCase{"SmallFixedDigits", 0.00012345, "0.00012345"},
        GeneralCase{"NegativeSmallFixed", -0.000123, "-0.000123"},
        GeneralCase{"TenToMinus5", 0.00001, "1E-5"},
        GeneralCase{"NegativeExponent", 1.5e-7, "1.5E-7"},
        GeneralCase{"HalfUpOn18Digits", 100.7446357069025, "100.744635706903"},
        GeneralCase{"LargestDouble", DBL_MAX, "1.79769313486232E308"},
        GeneralCase{"SmallestDenormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        GeneralCase{"Infinity", kInf, "INF"},
        GeneralCase{"MinusInfinity", -kInf, "-INF"},
        GeneralCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        GeneralCase{"NegativeNaN", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
        // Layout edges around the fixed form.
        GeneralCase{"IntegerPaddedWithZeros", 120000, "120000"},
        GeneralCase{"NegativeExponentForm", -2.5e-10, "-2.5E-10"},
        GeneralCase{"RoundsUpIntoFixedForm", std::nextafter(0.0001, 0.0), "0.0001"},
        GeneralCase{"SquareRootOfMinusOne", std::sqrt(-1.0), "NAN"}),
    [](const ::testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

TEST(GeneralText, UsesTheDecimalMark) {
  testing::ScopedDecimalMark comma(",");
  EXPECT_EQ(GeneralText(2.5), "2,5");
  EXPECT_EQ(GeneralText(-0.000123), "-0,000123");
  EXPECT_EQ(GeneralText(1.5e-7), "1,5E-7");
  EXPECT_EQ(GeneralText(1e20), "1E20");
}

}  // namespace
}  // namespace dentaku
