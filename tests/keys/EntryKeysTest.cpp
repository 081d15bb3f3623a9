#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace dentaku::testing
