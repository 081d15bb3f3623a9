/*
 * Checks the exponential and the square root at the edges of their ranges, through the keys and
 * directly, including which failures are reported and which pass silently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MathLib.h"
#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

TEST(Exponential, TinyResultsAreSilent) {
  KeyPad pad;
  // Tests for a prefix only, leaving the last digits and the exponent open.
  EXPECT_EQ(pad.PressAll("708.39 +/- e^x").rfind("2.2394014988804", 0), 0u) << pad.Display();
  EXPECT_TRUE(pad.Boxes().empty());
  EXPECT_NE(pad.State().Accum, 0);
}

// Keeps the maths library's reports.
struct MathReports : MathErrorReport {
  void Show(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Both limits belong to the failing side: the lower one gives a silent 0, the upper one infinity
// and a report.
TEST(MathLibrary, RangeErrorsOfTheExponential) {
  MathReports reports;
  EXPECT_EQ(MathExp(kExpUnderflowLimit, reports), 0);
  EXPECT_EQ(MathExp(-708.4, reports), 0);
  EXPECT_GT(MathExp(std::nextafter(kExpUnderflowLimit, 0.0), reports), 0);
  EXPECT_TRUE(reports.texts.empty());
  EXPECT_TRUE(IsInf(MathExp(kExpOverflowLimit, reports)));
  EXPECT_EQ(reports.texts, std::vector<std::string>{"exp: OVERFLOW error"});
}

TEST(MathLibrary, SquareRootKeepsSignedZeros) {
  MathReports reports;
  // Comparing with 0 could not show the sign, as -0.0 equals 0.
  EXPECT_TRUE(std::signbit(static_cast<double>(MathSqrt(-0.0, reports))));
  EXPECT_EQ(MathSqrt(0.0, reports), 0);
  EXPECT_TRUE(IsNaN(MathSqrt(-1e-300, reports)));
  EXPECT_EQ(reports.texts, std::vector<std::string>{"sqrt: DOMAIN error"});
}

}  // namespace
}  // namespace dentaku::testing
