/*
 * Checks how the system's separator text becomes the single character used as decimal mark, both
 * directly and through NumberTexts.
 */
#include "core/numbertext/DecimalMark.h"
#include "core/numbertext/NumberTexts.h"

#include <gtest/gtest.h>

namespace dentaku {
namespace {

TEST(DecimalMark, IsThePointUnlessTheSettingsGiveAnother) {
  EXPECT_EQ(DecimalMarkFromSeparator("."), '.');
  EXPECT_EQ(DecimalMarkFromSeparator(","), ',');
  EXPECT_EQ(NumberTexts::ForSeparator(",").Mark(), ',');
  EXPECT_EQ(NumberTexts::ForSeparator("\xd9\xab").Mark(), '.');
}

TEST(DecimalMark, TakesTheFirstCharacterOfTheSeparator) {
  EXPECT_EQ(DecimalMarkFromSeparator(",."), ',');
}

TEST(DecimalMark, FallsBackToAPointForSeparatorsThatCannotStandBetweenDigits) {
  // The mark is one char, so multi-byte UTF-8 separators cannot serve; digits, signs, blanks and
  // the exponent letter already have a meaning in a number text.
  for (const char* separator : {"", "\xd9\xab" /* Arabic decimal separator */, "\xef\xbc\x8e", " ",
                                "\t", "5", "-", "+", "E", "e"}) {
    EXPECT_EQ(DecimalMarkFromSeparator(separator), '.') << "'" << separator << "'";
  }
}

}  // namespace
}  // namespace dentaku
