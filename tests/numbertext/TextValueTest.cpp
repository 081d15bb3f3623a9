#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "core/Errors.h"
#include "core/NumberText.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

using testing::ErrorOf;

struct ValueCase {
  const char* text;
  double value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class TextValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextValueCases, ReadsTheValue) {
  const ValueCase& c = GetParam();
  const double value = TextValue(c.text);
  EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextValueCases,
    ::testing::Values(
        ValueCase{"0", 0.0}, ValueCase{"-0", -0.0}, ValueCase{".", 0.0}, ValueCase{"-.", -0.0},
        ValueCase{"12", 12}, ValueCase{" 12 ", 12}, ValueCase{"+12", 12}, ValueCase{"012", 12},
        ValueCase{"1.", 1}, ValueCase{"1E", 1}, ValueCase{"1E+", 1}, ValueCase{"1e-", 1},
        ValueCase{".5", 0.5},
        ValueCase{"3.14159265358979", 3.14159265358979},
        ValueCase{"1.5E20", 1.5e20}, ValueCase{"1.5e20", 1.5e20}, ValueCase{"1.5E+20", 1.5e20},
        ValueCase{"1E-5", 1e-5},
        ValueCase{"1.23456789012346E17", 1.23456789012346e17},
        ValueCase{"12345678901234567890", 12345678901234567168.0},
        ValueCase{"1.7976931348623157E308", DBL_MAX},
        ValueCase{"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
        ValueCase{"1E-400", 0.0},
        ValueCase{"-1E-400", -0.0},
        ValueCase{"0E4999", 0.0},
        ValueCase{"   -2.5e-3   ", -0.0025},
        // 2^64 + 2049 is rounded to 2^64 + 2048 in extended, and that tie
        // then to the even double 2^64 (read directly it would be 2^64 + 4096).
        ValueCase{"18446744073709553665", 18446744073709551616.0},
        ValueCase{"0.000000000000000000000000000001", 1e-30}));

struct RefusalCase {
  const char* text;
  const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class TextValueRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TextValueRefusals, RaisesTheError) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(ErrorOf([&] { TextValue(c.text); }), c.error) << "'" << c.text << "'";
}

#define OVERFLOW_ERROR "EOverflow: 浮動小数点数のオーバーフロー"
#define NO_NUMBER(text) "EConvertError: '" text "' は浮動小数点数ではありません"

INSTANTIATE_TEST_SUITE_P(
    Table, TextValueRefusals,
    ::testing::Values(
        RefusalCase{"1.79769313486232E308", OVERFLOW_ERROR},
        RefusalCase{"-1.79769313486232E308", OVERFLOW_ERROR},
        RefusalCase{"2E308", OVERFLOW_ERROR},
        RefusalCase{"1E400", OVERFLOW_ERROR},
        RefusalCase{"1E499", OVERFLOW_ERROR},
        RefusalCase{"1E0500", OVERFLOW_ERROR},
        RefusalCase{".1E4932", OVERFLOW_ERROR},  // inside the extended range
        RefusalCase{"", NO_NUMBER("")},
        RefusalCase{"-", NO_NUMBER("-")},
        RefusalCase{"+", NO_NUMBER("+")},
        RefusalCase{" - ", NO_NUMBER(" - ")},
        RefusalCase{"E5", NO_NUMBER("E5")},
        RefusalCase{"1,000", NO_NUMBER("1,000")},
        RefusalCase{"1 2", NO_NUMBER("1 2")},
        RefusalCase{"--1", NO_NUMBER("--1")},
        RefusalCase{"1E+-2", NO_NUMBER("1E+-2")},
        RefusalCase{"1..2", NO_NUMBER("1..2")},
        RefusalCase{"0x10", NO_NUMBER("0x10")},
        RefusalCase{"NAN", NO_NUMBER("NAN")},
        RefusalCase{"INF", NO_NUMBER("INF")},
        RefusalCase{"-INF", NO_NUMBER("-INF")},
        RefusalCase{"1E5000", NO_NUMBER("1E5000")},   // a digit left over
        RefusalCase{"1E-5000", NO_NUMBER("1E-5000")},
        RefusalCase{"9E4999", NO_NUMBER("9E4999")},   // beyond the extended range
        RefusalCase{"\t1", NO_NUMBER("\t1")},
        RefusalCase{"1\t", NO_NUMBER("1\t")},
        RefusalCase{"\xef\xbc\x91", NO_NUMBER("\xef\xbc\x91")}));  // a full-width digit

TEST(TextValue, RefusalDialogQuotesTheTextExactly) {
  try {
    TextValue("-");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(DialogText(e.Message()), "'-' は浮動小数点数ではありません.");
  }
}

TEST(TextValue, ExponentIsReadUntilItReaches500) {
  EXPECT_EQ(TextValue("1E0049"), 1e49);
  EXPECT_EQ(TextValue("1E-0499"), 0.0);
  EXPECT_EQ(ErrorOf([] { TextValue(".001E0500"); }), OVERFLOW_ERROR);
  EXPECT_EQ(ErrorOf([] { TextValue(".001E05000"); }), NO_NUMBER(".001E05000"));
  EXPECT_EQ(ErrorOf([] { TextValue("1E-50000"); }), NO_NUMBER("1E-50000"));
}

TEST(TextValue, ReadsTheDecimalMark) {
  testing::ScopedDecimalMark comma(",");
  EXPECT_EQ(TextValue("2,5"), 2.5);
  EXPECT_EQ(TextValue("-,5E1"), -5.0);
  EXPECT_EQ(ErrorOf([] { TextValue("2.5"); }), NO_NUMBER("2.5"));
}

}  // namespace
}  // namespace dentaku
