/*
 * Multiplies a number given as text by a double through TextProduct and checks the resulting text
 * or error. Texts that cannot be read as a double raise one error, while a readable text whose
 * product is too large raises another. The successful results are also fed back through TextValue,
 * with the same decimal mark.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/Errors.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

const NumberTexts kDot('.');
const NumberTexts kComma(',');

using testing::ErrorOf;
using testing::OverflowError;
using testing::VariantError;

constexpr double kPi = std::numbers::pi;

TEST(TextProduct, WritesTheProductInTheGeneralForm) {
  EXPECT_EQ(kDot.TextProduct("1", kPi), "3.14159265358979");
  EXPECT_EQ(kDot.TextProduct("2", kPi), "6.28318530717959");
  EXPECT_EQ(kDot.TextProduct("-1.5", kPi), "-4.71238898038469");
  EXPECT_EQ(kDot.TextProduct(" 1E20 ", kPi), "3.14159265358979E20");
  EXPECT_EQ(kDot.TextProduct("0", kPi), "0");
  EXPECT_EQ(kDot.TextProduct("-0", kPi), "0");
}

TEST(TextProduct, ItsTextIsReadBackByTextValue) {
  for (const char* text : {"3", "0.1", "123456.789", "-7.5E-200", "1E300", "5E-324"}) {
    // 5E-324 reads as the smallest denormal, and its product with pi rounds to three such units. A
    // neighbouring double would be a third off, so this row needs exactly the same double back.
    const double product = kDot.TextValue(text) * kPi;
    EXPECT_NEAR(kDot.TextValue(kDot.TextProduct(text, kPi)) / product, 1.0, 1e-14) << text;
  }
}

// Blanks around a number are accepted above, but a tab is not. 2E308 belongs here because the text
// itself already exceeds the double range.
TEST(TextProduct, RefusesTextsThatAreNoNumber) {
  for (const char* text :
       {"", "-", "+", "NAN", "INF", "1,5", "E5", "\t1", "2E308", "1E400", "1E5000"}) {
    EXPECT_EQ(ErrorOf([&] { kDot.TextProduct(text, kPi); }), VariantError().Reported())
        << "'" << text << "'";
  }
}

TEST(TextProduct, OverflowsBeyondTheDoubleRange) {
  // 1E308 is still a double; only the product, about 3.14E308, is out of range.
  EXPECT_EQ(ErrorOf([] { kDot.TextProduct("1E308", kPi); }), OverflowError().Reported());
  EXPECT_EQ(ErrorOf([] { kDot.TextProduct("-1.7976931348623157E308", 2); }),
            OverflowError().Reported());
}

TEST(TextProduct, UsesTheDecimalMark) {
  EXPECT_EQ(kComma.TextProduct("2,5", 2), "5");
  EXPECT_EQ(kComma.TextProduct("1", kPi), "3,14159265358979");
  EXPECT_EQ(ErrorOf([] { kComma.TextProduct("2.5", kPi); }), VariantError().Reported());
}

}  // namespace
}  // namespace dentaku
