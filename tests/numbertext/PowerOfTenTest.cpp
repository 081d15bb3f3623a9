#include "core/numbertext/PowerOfTen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/ExtendedOracle.h"

namespace dentaku {
namespace {

// MPFR's reading of "1eN" into extended is correctly rounded, so it is an
// independent oracle for the factors.
Extended CorrectlyRounded(int n) { return testing::DecimalToExtended("1e" + std::to_string(n)); }

std::vector<int> TablePowers() {
  std::vector<int> powers;
  for (int a = 0; a < 32; ++a) powers.push_back(a);
  for (int b = 1; b < 16; ++b) powers.push_back(32 * b);
  for (int c = 1; c < 10; ++c) powers.push_back(512 * c);
  return powers;
}

TEST(PowerOfTen, EachFactorIsThePowerRoundedToA64BitSignificand) {
  for (const int n : TablePowers()) {
    EXPECT_EQ(ScaleByPowerOfTen(1, n), CorrectlyRounded(n)) << "10^" << n;
    EXPECT_EQ(ScaleByPowerOfTen(1, -n), 1 / CorrectlyRounded(n)) << "10^-" << n;
  }
}

TEST(PowerOfTen, PowersUpTo27AreExact) {
  Extended exact = 1;
  for (int n = 0; n <= 27; ++n, exact = exact * 10) EXPECT_EQ(ScaleByPowerOfTen(1, n), exact) << n;
}

// Each step is rounded on its own, so the order of the factors shows: for 5
// every other order of the factors gives another result.
TEST(PowerOfTen, StepsGoSmallThenMiddleThenLargeFactor) {
  const Extended v = 5;
  EXPECT_EQ(ScaleByPowerOfTen(v, 33), (v * CorrectlyRounded(1)) * CorrectlyRounded(32));
  // 4900 = 4 + 32 * 9 + 512 * 9.
  EXPECT_EQ(ScaleByPowerOfTen(v, 4900),
            ((v * CorrectlyRounded(4)) * CorrectlyRounded(288)) * CorrectlyRounded(4608));
  EXPECT_EQ(ScaleByPowerOfTen(v, -4900),
            ((v / CorrectlyRounded(4)) / CorrectlyRounded(288)) / CorrectlyRounded(4608));
  EXPECT_EQ(ScaleByPowerOfTen(v, 0), v);
}

TEST(PowerOfTen, BeyondTheTableTenTo4608RepeatsBeforeTheRest) {
  // 6000 = 16 + 32 * 11 + 512 * 11: 10^4608 once, then 10^1024.
  const Extended v = CorrectlyRounded(4900);
  const Extended expected =
      (((v / CorrectlyRounded(16)) / CorrectlyRounded(352)) / CorrectlyRounded(4608)) /
      CorrectlyRounded(1024);
  EXPECT_EQ(ScaleByPowerOfTen(v, -6000), expected);
  EXPECT_NEAR(static_cast<double>(expected * CorrectlyRounded(1100)), 1.0, 1e-15);
}

TEST(PowerOfTen, LeavesZeroInfinityAndNaNAlone) {
  const Extended inf = kExtendedInfinity;
  EXPECT_EQ(ScaleByPowerOfTen(0, 100000), 0);
  EXPECT_EQ(ScaleByPowerOfTen(0, -100000), 0);
  EXPECT_EQ(ScaleByPowerOfTen(inf, -100000), inf);
  EXPECT_TRUE(IsNaN(ScaleByPowerOfTen(kExtendedQuietNaN, -9000)));
  EXPECT_EQ(ScaleByPowerOfTen(CorrectlyRounded(4000), 1000), inf);  // leaves the extended range
  EXPECT_EQ(ScaleByPowerOfTen(CorrectlyRounded(-4000), -1000), 0);
}

}  // namespace
}  // namespace dentaku
