/*
 * Compares PatternText with a table of values and texts, and again with a comma as decimal mark. A
 * separate test recomputes three extended differences and compares them with shared constants.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/numbertext/NumberTexts.h"
#include "tests/numbertext/NumberTextTables.h"
#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

const NumberTexts kDot('.');
const NumberTexts kComma(',');

using testing::kPointThreeMinusPointOne;
using testing::kTenBillionMinusPointOne;
using testing::kTwoTimesTenTo308;
using testing::PatternCase;

class PatternTextCases : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTextCases, WritesTheText) {
  EXPECT_EQ(kDot.PatternText(GetParam().x), GetParam().text);
}

TEST(PatternText, ExtendedDifferencesHaveTheirBitPatterns) {
  // Volatile forces run-time loads, so the compiler cannot fold the subtractions below into
  // constants.
  volatile double tenBillion = 10000000000.0, pointOne = 0.1, pointThree = 0.3, big = 1e308;
  EXPECT_EQ(Extended{tenBillion} - Extended{pointOne}, kTenBillionMinusPointOne);
  EXPECT_EQ(Extended{pointThree} - Extended{pointOne}, kPointThreeMinusPointOne);
  // 2e308 lies above the largest double, about 1.8e308, so the difference must stay extended.
  EXPECT_EQ(Extended{big} - Extended{-big}, kTwoTimesTenTo308);
}

INSTANTIATE_TEST_SUITE_P(Table, PatternTextCases, ::testing::ValuesIn(testing::kPatternTextRows),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                           // GoogleTest needs unique names of letters, digits and underscores,
                           // which binds each row's name.
                           return std::string(info.param.name);
                         });

TEST(PatternText, UsesTheDecimalMark) {
  EXPECT_EQ(kComma.PatternText(2.5), "2,5");
  EXPECT_EQ(kComma.PatternText(1e-12), "0,000000000001");
  EXPECT_EQ(kComma.PatternText(-1.5e20), "-1,5E20");
}

}  // namespace
}  // namespace dentaku
