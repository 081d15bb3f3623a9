#include <gtest/gtest.h>

#include <string>

#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

struct EntryCase {
  const char* keys;
  const char* display;
  bool brokenEntryOverlay;
};

class EntryKeys : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryKeys, BuildTheDisplayText) {
  KeyPad pad;
  EXPECT_EQ(pad.PressAll(GetParam().keys), GetParam().display);
  EXPECT_EQ(pad.State().Button12Visible, GetParam().brokenEntryOverlay);
  EXPECT_TRUE(pad.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EntryKeys,
    ::testing::Values(
        EntryCase{"5", "5", false},
        EntryCase{"．", "0.", false},
        EntryCase{"0", "0", false},
        EntryCase{"0 0 7", "7", false},
        EntryCase{"+/-", "-0", false},
        EntryCase{"+/- 5", "-5", false},
        EntryCase{"+/- 0", "-0", false},
        EntryCase{"+/- +/-", "0", false},
        EntryCase{"+/- ． 5", "-0.5", false},
        EntryCase{"0 ． 7", "0.7", false},
        EntryCase{"1 2 ．", "12.", false},
        EntryCase{"1 2 ． ．", "12.", false},
        EntryCase{"1 ． 5 ． 2", "1.52", false},
        EntryCase{"5 +/-", "-5", false},
        EntryCase{"5 +/- +/-", "5", false},
        EntryCase{"0 ． +/-", "-0.", false},
        EntryCase{"5 ＋ ． 3", "0.3", false},
        EntryCase{"1 ÷ 4 = ． 5", "0.5", false},
        EntryCase{"1 ． 5 ＋ ．", "0.", false},
        EntryCase{"9 √ 1", "31", false},
        EntryCase{"9 √ 5", "35", false},
        EntryCase{"5 ＋ 7", "7", false},
        // A sign change that leaves no number raises the broken-entry overlay.
        EntryCase{"5 ＋ +/-", "-", true},
        EntryCase{"5 = +/-", "-", true},
        EntryCase{"5 ＋ +/- +/-", "", true},
        EntryCase{"5 ＋ +/- 7", "-7", true}));

TEST(EntryKeys, SignChangeAfterOperatorLeavesTheCalculationAlone) {
  KeyPad pad;
  pad.Press("5 ＋ +/-");
  EXPECT_EQ(pad.State().Accum, 5);
  EXPECT_EQ(pad.State().Operand, 5);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
  EXPECT_EQ(pad.State().NewEntry, 0);
  EXPECT_FALSE(pad.State().ButtonErrorClrVisible);
}

TEST(EntryKeys, ThirtyDigitsAreKeptWhole) {
  KeyPad pad;
  const std::string digits = "123456789012345678901234567890";
  EXPECT_EQ(pad.PressAll(digits), digits);
}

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

// Every entry key that changes the display forgets the repeat operand; "．"
// that changes nothing keeps it.
struct RepeatCase {
  const char* keys;
  double repeatOperand;
};

class EntryKeysRepeatOperand : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(EntryKeysRepeatOperand, AfterEquals) {
  KeyPad pad;
  pad.Press("1.5 StoreA 5 ＋ 3 =");
  ASSERT_EQ(pad.State().RepeatOperand, 3);
  pad.Press(GetParam().keys);
  EXPECT_EQ(pad.State().RepeatOperand, GetParam().repeatOperand);
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryKeysRepeatOperand,
                         ::testing::Values(RepeatCase{"2", 0}, RepeatCase{"．", 0},
                                           RepeatCase{"+/-", 0}, RepeatCase{"π", 0},
                                           RepeatCase{"RecallA", 3},
                                           RepeatCase{"RecallA ．", 3},
                                           RepeatCase{"RecallA 1", 0}));

TEST(EntryKeys, PointThatChangesNothingKeepsNewEntryAndDisplay) {
  KeyPad pad;
  pad.Press("1.5");
  pad.Calc().DotKey();
  EXPECT_EQ(pad.Display(), "1.5");
  EXPECT_EQ(pad.State().NewEntry, 0);
}

}  // namespace
}  // namespace dentaku::testing
