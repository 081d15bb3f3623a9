// The C library is the oracle here: the tool must write and read exactly what
// glibc's printf("%a") and strtod do, without using them.
#include "tools/replay/HexFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "tests/common/ExtendedOracle.h"

namespace dentaku::replay {
namespace {

using testing::DecimalToExtended;

std::string LibcHex(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", x);
  return buffer;
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Random doubles of every kind: any bit pattern, plus denormals, tiny
// exponents and values next to the range limits, which random patterns
// rarely reach.
std::vector<double> RandomDoubles() {
  std::mt19937_64 random(20240601);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    switch (i % 4) {
      case 1: bits &= 0x800fffffffffffff; break;                             // denormal
      case 2: bits = (bits & 0x800fffffffffffff) | (0x001ull << 52); break;  // smallest exponent
      case 3: bits = (bits & 0x800fffffffffffff) | (0x7feull << 52); break;  // largest exponent
      default: break;
    }
    values.push_back(std::bit_cast<double>(bits));
  }
  for (double x : std::initializer_list<double>{
           0.0, -0.0, 1.0, -1.0, 3.0, 8.0, 0.1, INFINITY, -INFINITY, NAN, -NAN, 4.9e-324,
           2.2250738585072014e-308, 2.2250738585072009e-308, 1.7976931348623157e308}) {
    values.push_back(x);
  }
  // NaNs with payloads and signalling NaNs are written like any NaN.
  values.push_back(std::bit_cast<double>(std::uint64_t{0x7ff0000000000001}));
  values.push_back(std::bit_cast<double>(std::uint64_t{0xfff4000000000000}));
  return values;
}

TEST(HexFloatText, MatchesPrintfOnRandomDoubles) {
  for (double x : RandomDoubles()) {
    ASSERT_EQ(HexFloatText(x), LibcHex(x)) << "bits " << std::hex << Bits(x);
  }
}

TEST(HexFloatText, WritesTheKnownForms) {
  EXPECT_EQ(HexFloatText(3.0), "0x1.8p+1");
  EXPECT_EQ(HexFloatText(-0.0), "-0x0p+0");
  EXPECT_EQ(HexFloatText(8.0), "0x1p+3");
  EXPECT_EQ(HexFloatText(4.9e-324), "0x0.0000000000001p-1022");
  EXPECT_EQ(HexFloatText(-NAN), "-nan");
}

TEST(ParseHexFloat, ReadsBackEveryPrintedDouble) {
  for (double x : RandomDoubles()) {
    const std::string text = LibcHex(x);
    const auto parsed = ParseHexFloat(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    if (std::isnan(x)) {
      ASSERT_TRUE(std::isnan(*parsed)) << text;
      ASSERT_EQ(std::signbit(*parsed), std::signbit(x)) << text;
    } else {
      ASSERT_EQ(Bits(*parsed), Bits(x)) << text;
    }
  }
}

// Random texts with up to 16 significant digits, points anywhere, leading
// and trailing zeros and exponents around both ends of the range. The oracle
// is strtold, exact for 64 bits, narrowed to a double; glibc's strtod itself
// misrounds a few denormal results (see the table below). Where the value
// overflows to infinity the text is refused.
TEST(ParseHexFloat, RoundsLikeTheExactValue) {
  std::mt19937_64 random(7);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static constexpr char kDigits[] = "0123456789abcdefABCDEF";
  int checked = 0, refused = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string digits(static_cast<std::size_t>(pick(4)), '0');
    digits += kDigits[1 + pick(21)];
    for (int d = pick(16); d > 0; --d) digits += kDigits[pick(22)];
    digits += std::string(static_cast<std::size_t>(pick(6)), '0');
    if (pick(5) != 0)
      digits.insert(static_cast<std::size_t>(pick(static_cast<int>(digits.size()) + 1)), ".");
    const int exponent = pick(2300) - 1150;
    const std::string text = (pick(2) ? "-0x" : "0x") + digits + (pick(2) ? "p" : "P") +
                             (exponent < 0 ? "-" : (pick(2) ? "+" : "")) +
                             std::to_string(std::abs(exponent));

    const auto expected = static_cast<double>(std::strtold(text.c_str(), nullptr));
    const auto parsed = ParseHexFloat(text);
    if (std::isinf(expected)) {
      ASSERT_FALSE(parsed.has_value()) << text;
      ++refused;
    } else {
      ASSERT_TRUE(parsed.has_value()) << text;
      ASSERT_EQ(Bits(*parsed), Bits(expected)) << text;
      ++checked;
    }
  }
  EXPECT_GT(refused, 1000);
  EXPECT_GT(checked, 200000);
}

// The compiler reads the same text as a literal, exactly.
#define HEX_CASE(literal) \
  { #literal, literal }

TEST(ParseHexFloat, EdgeCasesAgreeWithTheCompiler) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      HEX_CASE(0x1p-1074),                        // smallest denormal
      {"0x1p-1075", 0.0},                         // half of it: tie to even gives 0
      HEX_CASE(0x1.0000000000001p-1075),          // just above half
      HEX_CASE(0x1.8p-1074),                      // tie between denormals 1 and 2
      HEX_CASE(0x0.fffffffffffff8p-1022),         // rounds up to the smallest normal
      HEX_CASE(-0x33.F78240000001P-1057),         // glibc 2.36's strtod rounds this down
      HEX_CASE(0x1.fffffffffffff7ffp+1023),       // just below overflow
      HEX_CASE(0x1.00000000000008p+0),            // tie, even stays
      HEX_CASE(0x1.00000000000018p+0),            // tie, odd rounds up
      HEX_CASE(0x1.000000000000080000000001p+0),  // just above the tie, far down
      HEX_CASE(0x1.0000000000000800000000000000000000001p-1060),
      HEX_CASE(0x000000000000000000001p+0),
      HEX_CASE(0x.8p+0),
      HEX_CASE(0x8.p-3),
      HEX_CASE(0X1.8P+1),
      HEX_CASE(+0x1p+0),
      HEX_CASE(-0x0p+0),
      HEX_CASE(0x0p+99999999999999999999),
      {"0x1p-99999999999999999999", 0.0},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseHexFloat(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(Bits(*parsed), Bits(c.expected)) << c.text;
  }
}

TEST(ParseHexFloat, ReadsTheSpecialWords) {
  EXPECT_EQ(ParseHexFloat("inf"), INFINITY);
  EXPECT_EQ(ParseHexFloat("-inf"), -INFINITY);
  for (const char* text : {"nan", "-nan"}) {
    const auto parsed = ParseHexFloat(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    // The bits strtod gives: the default quiet NaN with the sign.
    EXPECT_EQ(Bits(*parsed), Bits(std::strtod(text, nullptr))) << text;
  }
}

TEST(ParseHexFloat, RefusesOtherTexts) {
  for (const char* text : {
           "",           "0x",      "0x.",     "0x.p+0",   "0x1",       "0x1p",
           "0x1p+",      "0x1p+-1", "1p+0",    "1.5",      "0x1.8p+1 ", " 0x1p+0",
           "0x1.8.1p+0", "0xgp+0",  "0x1p+1e", "--0x1p+0", "+-0x1p+0",  "infinity",
           "INF",        "NaN",     "nan(1)",  "-",        "0x1p+1024", "0x1.fffffffffffff8p+1023",
           "-0x2p+1023",
       }) {
    EXPECT_FALSE(ParseHexFloat(text).has_value()) << text;
  }
}

TEST(ParseExtendedPattern, ReadsTheBitPattern) {
  struct Case {
    const char* text;
    Extended expected;
  };
  const Case cases[] = {
      {"3fff8000000000000000", Extended{1.0}},
      {"BFFFC000000000000000", Extended{-1.5}},
      {"4000c90fdaa22168c235", DecimalToExtended("3.14159265358979323851")},    // pi to 64 bits
      {"00000000000000000001", DecimalToExtended("3.6451995318824746e-4951")},  // smallest denormal
      {"7ffeffffffffffffffff", DecimalToExtended("1.18973149535723176502e4932")},  // largest
      {"7fff8000000000000000", DecimalToExtended("1e5000")},
      {"ffff8000000000000000", DecimalToExtended("-1e5000")},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseExtendedPattern(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
  const auto negativeZero = ParseExtendedPattern("80000000000000000000");
  ASSERT_TRUE(negativeZero.has_value());
  EXPECT_EQ(*negativeZero, Extended{});
  EXPECT_TRUE(std::signbit(static_cast<double>(*negativeZero)));
  const auto nan = ParseExtendedPattern("7fffc000000000000000");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(IsNaN(*nan));
}

TEST(ParseExtendedPattern, RefusesOtherTexts) {
  for (const char* text :
       {"", "3fff800000000000000", "3fff80000000000000000", "3fff800000000000000g",
        " 3fff8000000000000000", "3fff 8000000000000000", "0x3fff80000000000000", "1.0"}) {
    EXPECT_FALSE(ParseExtendedPattern(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace dentaku::replay
