#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/numbertext/NumberTextTables.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

const NumberTexts kDot('.');
const NumberTexts kComma(',');

using testing::ErrorDialogText;
using testing::ErrorOf;
using testing::NoNumberError;
using testing::OverflowError;
using testing::RefusalCase;
using testing::ValueCase;

class TextValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextValueCases, ReadsTheValue) {
  const ValueCase& c = GetParam();
  const double value = kDot.TextValue(c.text);
  EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Table, TextValueCases, ::testing::ValuesIn(testing::kTextValueRows));

class TextValueRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TextValueRefusals, RaisesTheError) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(ErrorOf([&] { kDot.TextValue(c.text); }), c.error.Reported()) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Table, TextValueRefusals,
                         ::testing::ValuesIn(testing::kTextValueRefusalRows));

TEST(TextValue, RefusalDialogQuotesTheTextExactly) {
  try {
    kDot.TextValue("-");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(DialogText(e.Message()), ErrorDialogText(NoNumberError("-").message));
  }
}

TEST(TextValue, ExponentIsReadUntilItReaches500) {
  EXPECT_EQ(kDot.TextValue("1E0049"), 1e49);
  EXPECT_EQ(kDot.TextValue("1E-0499"), 0.0);
  EXPECT_EQ(ErrorOf([] { kDot.TextValue(".001E0500"); }), OverflowError().Reported());
  EXPECT_EQ(ErrorOf([] { kDot.TextValue(".001E05000"); }), NoNumberError(".001E05000").Reported());
  EXPECT_EQ(ErrorOf([] { kDot.TextValue("1E-50000"); }), NoNumberError("1E-50000").Reported());
}

TEST(TextValue, ReadsTheDecimalMark) {
  EXPECT_EQ(kComma.TextValue("2,5"), 2.5);
  EXPECT_EQ(kComma.TextValue("-,5E1"), -5.0);
  EXPECT_EQ(ErrorOf([] { kComma.TextValue("2.5"); }), NoNumberError("2.5").Reported());
}

}  // namespace
}  // namespace dentaku
