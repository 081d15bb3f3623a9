/*
 * Runs the shared table of doubles through GeneralText with a point as mark, then repeats a few
 * layouts with a comma.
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

using testing::GeneralCase;

class GeneralTextCases : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTextCases, WritesTheText) {
  EXPECT_EQ(kDot.GeneralText(GetParam().x), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, GeneralTextCases, ::testing::ValuesIn(testing::kGeneralTextRows),
                         [](const ::testing::TestParamInfo<GeneralCase>& info) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // or underscores, which binds every new row of the table.
                           return std::string(info.param.name);
                         });

// Covers fixed and exponent form; 1E20 has no decimals and so shows no mark.
TEST(GeneralText, UsesTheDecimalMark) {
  EXPECT_EQ(kComma.GeneralText(2.5), "2,5");
  EXPECT_EQ(kComma.GeneralText(-0.000123), "-0,000123");
  EXPECT_EQ(kComma.GeneralText(1.5e-7), "1,5E-7");
  EXPECT_EQ(kComma.GeneralText(1e20), "1E20");
}

}  // namespace
}  // namespace dentaku
