#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/ErrorTexts.h"
#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

TEST(EntryKeys, HugeDisplayTakesEveryEntryKey) {
  KeyPad pad;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    const char digit = static_cast<char>('1' + i % 9);
    pad.Calc().DigitKey(digit);
    expected += digit;
  }
  pad.Calc().DotKey();
  pad.Calc().DigitKey('5');
  pad.Calc().DotKey();  // a second point changes nothing
  expected += ".5";
  ASSERT_EQ(pad.Display(), expected);
  for (int i = 0; i < 1001; ++i) pad.Calc().MinPlusKey();
  EXPECT_EQ(pad.Display(), "-" + expected);
  pad.Calc().MinPlusKey();
  pad.Calc().DigitKey('7');
  EXPECT_EQ(pad.Display(), expected + "7");
}

// Under a "," separator the point key writes ",", so that what it types is a
// number the other keys can read.
TEST(EntryKeys, PointKeyWritesTheDecimalMark) {
  KeyPad pad;
  pad.Calc().SetDecimalMark(",");
  EXPECT_EQ(pad.Press("1 ． 5 ． ＋ 1 ="),
            (std::vector<std::string>{"1", "1,", "1,5", "1,5", "1,5", "1", "2,5"}));
  EXPECT_TRUE(pad.Boxes().empty());
  // A "." typed under "." and then read under "," is no number, as any text
  // with another mark; the display keeps it and the point key adds a ",".
  KeyPad switched;
  switched.Press("1 ． 5");
  switched.Calc().SetDecimalMark(",");
  EXPECT_EQ(switched.Press("． ＋"), (std::vector<std::string>{"1.5,", "1.5,"}));
  EXPECT_EQ(switched.Boxes(), std::vector<MessageBox>{ErrorDialog(NoNumberError("1.5,"))});
}

}  // namespace
}  // namespace dentaku::testing
