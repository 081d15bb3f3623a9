#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/numbertext/NumberTexts.h"
#include "core/numbertext/PowerOfTen.h"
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
  // 0.0 == -0.0 holds, so only the sign bit shows a lost minus on zero.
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

// Leading zeros do not count, only the value read so far. In .001E05000 it goes 0, 5, 50, 500 and
// stops, leaving a 0 that makes the text no number, whereas .001E0500 ends right at 500 and
// overflows. 1E-0499 stays below the limit and underflows to 0.
TEST(TextValue, ExponentIsReadUntilItReaches500) {
  EXPECT_EQ(kDot.TextValue("1E0049"), 1e49);
  EXPECT_EQ(kDot.TextValue("1E-0499"), 0.0);
  EXPECT_EQ(ErrorOf([] { kDot.TextValue(".001E0500"); }), OverflowError().Reported());
  EXPECT_EQ(ErrorOf([] { kDot.TextValue(".001E05000"); }), NoNumberError(".001E05000").Reported());
  EXPECT_EQ(ErrorOf([] { kDot.TextValue("1E-50000"); }), NoNumberError("1E-50000").Reported());
}

// The value of a mantissa by the rule itself: digit by digit, each step in
// extended, then scaled by 10^-decimals and narrowed.
double ReadDigitByDigit(std::string_view digits, int decimals) {
  Extended v{};
  for (const char c : digits) {
    v = v * ExtendedFromUint64(10) + ExtendedFromUint64(static_cast<std::uint64_t>(c - '0'));
  }
  return Narrow(ScaleByPowerOfTen(v, -decimals));
}

// The digits are read in runs of up to eight, and near the end of the text
// the last eight characters are read: every length of mantissa, every place
// of the mark and of the runs in the text, beyond 19 digits too, where the
// integer is no longer exact.
TEST(TextValue, ReadsDigitRunsOfEveryLengthAndPlace) {
  std::mt19937_64 random(33);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int length = 1; length <= 40; ++length) {
    std::string digits;
    for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + digit(random));
    for (int blanks = 0; blanks < 8; ++blanks) {
      for (int before = 0; before <= length; ++before) {
        for (const char* after : {"", " ", "E-3"}) {
          std::string text(static_cast<std::size_t>(blanks), ' ');
          text += digits.substr(0, static_cast<std::size_t>(before));
          if (before < length) text += "." + digits.substr(static_cast<std::size_t>(before));
          text += after;
          const int decimals = length - before + (after[0] == 'E' ? 3 : 0);
          ASSERT_EQ(kDot.TextValue(text), ReadDigitByDigit(digits, decimals)) << "'" << text << "'";
        }
      }
    }
  }
}

TEST(TextValue, ReadsTheDecimalMark) {
  EXPECT_EQ(kComma.TextValue("2,5"), 2.5);
  EXPECT_EQ(kComma.TextValue("-,5E1"), -5.0);
  EXPECT_EQ(ErrorOf([] { kComma.TextValue("2.5"); }), NoNumberError("2.5").Reported());
}

}  // namespace
}  // namespace dentaku
