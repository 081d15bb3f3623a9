#include "core/DecimalMark.h"

#include <gtest/gtest.h>

#include "tests/numbertext/NumberTextTesting.h"

namespace dentaku {
namespace {

TEST(DecimalMark, IsAPointUnlessTheSettingsGiveAnother) {
  EXPECT_EQ(DecimalMark(), '.');
  testing::ScopedDecimalMark comma(",");
  EXPECT_EQ(DecimalMark(), ',');
}

TEST(DecimalMark, TakesTheFirstCharacterOfTheSeparator) {
  testing::ScopedDecimalMark twoCharacters(",.");
  EXPECT_EQ(DecimalMark(), ',');
}

TEST(DecimalMark, FallsBackToAPointForSeparatorsThatCannotStandBetweenDigits) {
  for (const char* separator : {"", "\xd9\xab" /* Arabic decimal separator */, "\xef\xbc\x8e", " ",
                                "\t", "5", "-", "+", "E", "e"}) {
    SetDecimalMark(",");
    SetDecimalMark(separator);
    EXPECT_EQ(DecimalMark(), '.') << "'" << separator << "'";
  }
}

}  // namespace
}  // namespace dentaku
