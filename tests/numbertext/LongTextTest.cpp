// Texts far longer than the display shows by default: the display can hold
// thousands of digits, and every one of them is read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Errors.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

const NumberTexts kDot('.');

using testing::ErrorOf;
using testing::NoNumberError;

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// The C library reads long texts correctly rounded; the accumulation in
// extended stays within a few parts in 10^16 of that.
void ExpectCloseToCorrect(const std::string& text) {
  const double correct = std::strtod(text.c_str(), nullptr);
  ASSERT_NE(correct, 0.0);
  EXPECT_NEAR(kDot.TextValue(text) / correct, 1.0, 1e-14) << text.size() << " characters";
}

TEST(LongText, ScalesBeyondTheFactorTable) {
  // 4,900 digits after the mark and "E-300": k = -5,200.
  ExpectCloseToCorrect("." + Repeat('1', 4900) + "E-300");
  // 4,800 digits with k = -5,120 land among the denormals.
  ExpectCloseToCorrect(Repeat('9', 4679) + "." + Repeat('9', 121) + "E-4999");
  // The same digits with k = -5,121 are 10^-321 and still a denormal.
  ExpectCloseToCorrect(Repeat('9', 4678) + "." + Repeat('9', 122) + "E-4999");
  // Far beyond the table the value becomes zero.
  EXPECT_EQ(kDot.TextValue("0." + Repeat('0', 99998) + "1"), 0.0);
}

TEST(LongText, ZeroMantissaIsZeroWhateverTheExponent) {
  EXPECT_EQ(kDot.TextValue(Repeat('0', 100000) + "E4999"), 0.0);
  const double negativeZero = kDot.TextValue("-0." + Repeat('0', 100000) + "E-4999");
  EXPECT_EQ(negativeZero, 0.0);
  EXPECT_TRUE(std::signbit(negativeZero));
}

TEST(LongText, MantissaBeyondTheExtendedRangeIsNoNumber) {
  // 10^4932 still fits the accumulator (the extended range ends near
  // 1.19 x 10^4932); 2 x 10^4932 does not, whatever the exponent.
  const std::string fits = "1" + Repeat('0', 4932) + "E-4999";
  EXPECT_NEAR(kDot.TextValue(fits) / 1e-67, 1.0, 1e-14);
  const std::string tooLong = "2" + Repeat('0', 4932) + "E-4999";
  EXPECT_EQ(ErrorOf([&] { kDot.TextValue(tooLong); }), NoNumberError(tooLong).Reported());
  const std::string fraction = "." + Repeat('9', 4933);
  EXPECT_EQ(ErrorOf([&] { kDot.TextValue(fraction); }), NoNumberError(fraction).Reported());
}

TEST(LongText, HundredThousandCharacters) {
  EXPECT_EQ(kDot.TextValue(Repeat('0', 99999) + "7"), 7.0);
  EXPECT_EQ(kDot.TextValue(Repeat(' ', 50000) + "-1.5" + Repeat(' ', 49996)), -1.5);
  const std::string huge = "1" + Repeat('0', 99999);
  EXPECT_EQ(ErrorOf([&] { kDot.TextValue(huge); }), NoNumberError(huge).Reported());
  const std::string strayAtTheEnd = Repeat('0', 99999) + "x";
  EXPECT_EQ(ErrorOf([&] { kDot.TextValue(strayAtTheEnd); }),
            NoNumberError(strayAtTheEnd).Reported());
}

}  // namespace
}  // namespace dentaku
