#pragma once
// The tables of number texts that the conversions must reproduce exactly.
// Shared by the unit tests and by the test that sends every row through the
// replay tool, so that both check the same rows. The rows are computed at
// static initialisation, before main sets the floating-point environment; the
// process starts with the same rounding and precision, so they come out alike.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "core/extended/Extended.h"
#include "tests/common/ErrorTexts.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku::testing {

// GeneralText: a double and its text.
struct GeneralCase {
  const char* name;
  double x;
  const char* text;
};

inline void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }

inline const GeneralCase kGeneralTextRows[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Seven", 7, "7"},
    {"NegativeHalf", -12.5, "-12.5"},
    {"PointOnePlusPointTwo", 0.1 + 0.2, "0.3"},
    {"OneThird", 1.0 / 3, "0.333333333333333"},
    {"TwoThirds", 2.0 / 3, "0.666666666666667"},
    {"Pi", 3.141592653589793, "3.14159265358979"},
    {"SquareRootOfTwo", std::sqrt(2.0), "1.4142135623731"},
    {"ShortDecimal", 123456.789, "123456.789"},
    {"TenBillionPointOne", 10000000000.1, "10000000000.1"},
    {"LargestFixed", 999999999999999, "999999999999999"},
    {"RoundsTo15Digits", 123456789012345.6, "123456789012346"},
    {"RoundsUpIntoExponentForm", 999999999999999.5, "1E15"},
    {"TenTo15", 1e15, "1E15"},
    {"ExponentFormWithDecimals", 1234567890123456, "1.23456789012346E15"},
    {"TenTo20", 1e20, "1E20"},
    {"SmallestFixed", 0.0001, "0.0001"},
    {"SmallFixedDigits", 0.00012345, "0.00012345"},
    {"NegativeSmallFixed", -0.000123, "-0.000123"},
    {"TenToMinus5", 0.00001, "1E-5"},
    {"NegativeExponent", 1.5e-7, "1.5E-7"},
    {"HalfUpOn18Digits", 100.7446357069025, "100.744635706903"},
    {"LargestDouble", DBL_MAX, "1.79769313486232E308"},
    {"SmallestDenormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {"Infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), "-INF"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {"NegativeNaN", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
    // Layout edges around the fixed form.
    {"IntegerPaddedWithZeros", 120000, "120000"},
    {"NegativeExponentForm", -2.5e-10, "-2.5E-10"},
    {"RoundsUpIntoFixedForm", std::nextafter(0.0001, 0.0), "0.0001"},
    {"SquareRootOfMinusOne", std::sqrt(-1.0), "NAN"},
};

// PatternText: an extended value and its text.
struct PatternCase {
  const char* name;
  Extended x;
  const char* text;
};

inline void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

// Differences of doubles formed in extended, as the "-" key passes them.
inline const Extended kTenBillionMinusPointOne = ExtendedFromBits(0x4020, 0x9502F8FFF999999AULL);
inline const Extended kPointThreeMinusPointOne = ExtendedFromBits(0x3FFC, 0xCCCCCCCCCCCCC800ULL);
inline const Extended kTwoTimesTenTo308 = ExtendedFromBits(0x43FF, 0x8E679C2F5E450000ULL);
// -10^4000 rounded to 64 bits.
inline const Extended kMinusTenTo4000 = ExtendedFromBits(0xF3E6, 0xD1BA8323FE558C61ULL);

inline const PatternCase kPatternTextRows[] = {
    {"Zero", 0, "0"},
    {"Half", 0.5, "0.5"},
    {"NegativeTwoAndAHalf", -2.5, "-2.5"},
    {"OneThird", 1.0 / 3, "0.333333333333"},
    {"TwoThirds", 2.0 / 3, "0.666666666667"},
    {"ShortDecimal", 123.456, "123.456"},
    {"FiveDigitInteger", 12345.1, "12345.1"},
    {"EighteenDigitsShowTheDouble", 123456.1, "123456.100000000006"},
    {"SevenDigitInteger", 1234567.1, "1234567.10000000009"},
    {"ScalingsEighteenthDigit", 50490046.11243239, "50490046.1124323904"},
    {"TenBillionPointOneDouble", 10000000000.1, "10000000000.1000004"},
    {"ExtendedDifference", kTenBillionMinusPointOne, "9999999999.9"},
    {"NarrowedDifference", static_cast<double>(kTenBillionMinusPointOne), "9999999999.89999962"},
    {"ExtendedSmallDifference", kPointThreeMinusPointOne, "0.2"},
    {"TenToMinus12", 1e-12, "0.000000000001"},
    {"TwelveDecimals", 1.23456789e-7, "0.000000123457"},
    {"RoundsUpToLastDecimal", 6e-13, "0.000000000001"},
    {"RoundsToZero", 4e-13, "0"},
    {"NegativeRoundsToZero", -4e-13, "0"},
    {"FarTooSmall", 1e-20, "0"},
    {"NegativeZero", -0.0, "0"},
    {"TwelveNines", 0.99999999999949, "0.999999999999"},
    {"RoundsUpToOne", 0.9999999999996, "1"},
    {"TenTo17", 1e17, "100000000000000000"},
    {"EighteenDigitInteger", 123456789012345678.0, "123456789012345680"},
    {"TenTo18", 1e18, "1E18"},
    {"NegativeLarge", -1.5e20, "-1.5E20"},
    {"LargeGetsGeneralDigits", 1234567890123456789012.0, "1.23456789012346E21"},
    {"BeyondTheDoubleRange", kTwoTimesTenTo308, "2E308"},
    {"FarBeyondTheDoubleRange", kMinusTenTo4000, "-1E4000"},
    {"Infinity", kExtendedInfinity, "INF"},
    {"MinusInfinity", -kExtendedInfinity, "-INF"},
    {"NaN", kExtendedQuietNaN, "NAN"},
};

// TextValue: a text and the double it reads as.
struct ValueCase {
  const char* text;
  double value;
};

inline void PrintTo(const ValueCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

inline const ValueCase kTextValueRows[] = {
    {"0", 0.0},
    {"-0", -0.0},
    {".", 0.0},
    {"-.", -0.0},
    {"12", 12},
    {" 12 ", 12},
    {"+12", 12},
    {"012", 12},
    {"1.", 1},
    {"1E", 1},
    {"1E+", 1},
    {"1e-", 1},
    {".5", 0.5},
    {"3.14159265358979", 3.14159265358979},
    {"1.5E20", 1.5e20},
    {"1.5e20", 1.5e20},
    {"1.5E+20", 1.5e20},
    {"1E-5", 1e-5},
    {"1.23456789012346E17", 1.23456789012346e17},
    {"12345678901234567890", 12345678901234567168.0},
    {"1.7976931348623157E308", DBL_MAX},
    {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
    {"1E-400", 0.0},
    {"-1E-400", -0.0},
    {"0E4999", 0.0},
    {"   -2.5e-3   ", -0.0025},
    // 2^64 + 2049 is rounded to 2^64 + 2048 in extended, and that tie
    // then to the even double 2^64 (read directly it would be 2^64 + 4096).
    {"18446744073709553665", 18446744073709551616.0},
    {"0.000000000000000000000000000001", 1e-30},
};

// TextValue: a text that it refuses, and the error it raises.
struct RefusalCase {
  const char* text;
  ExpectedError error;
};

inline void PrintTo(const RefusalCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

inline const RefusalCase kTextValueRefusalRows[] = {
    {"1.79769313486232E308", OverflowError()},
    {"-1.79769313486232E308", OverflowError()},
    {"2E308", OverflowError()},
    {"1E400", OverflowError()},
    {"1E499", OverflowError()},
    {"1E0500", OverflowError()},
    {".1E4932", OverflowError()},  // inside the extended range
    {"", NoNumberError("")},
    {"-", NoNumberError("-")},
    {"+", NoNumberError("+")},
    {" - ", NoNumberError(" - ")},
    {"E5", NoNumberError("E5")},
    {"1,000", NoNumberError("1,000")},
    {"1 2", NoNumberError("1 2")},
    {"--1", NoNumberError("--1")},
    {"1E+-2", NoNumberError("1E+-2")},
    {"1..2", NoNumberError("1..2")},
    {"0x10", NoNumberError("0x10")},
    {"NAN", NoNumberError("NAN")},
    {"INF", NoNumberError("INF")},
    {"-INF", NoNumberError("-INF")},
    {"1E5000", NoNumberError("1E5000")},  // a digit left over
    {"1E-5000", NoNumberError("1E-5000")},
    {"9E4999", NoNumberError("9E4999")},  // beyond the extended range
    {"\t1", NoNumberError("\t1")},
    {"1\t", NoNumberError("1\t")},
    {"\xef\xbc\x91", NoNumberError("\xef\xbc\x91")},  // a full-width digit
};

}  // namespace dentaku::testing
