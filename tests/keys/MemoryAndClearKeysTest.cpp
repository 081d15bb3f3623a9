/*
 * Presses the memory and clearing keys on a new pad in each key test and compares the display and
 * calculator state afterwards. The tests check what a key must leave alone as well as what it
 * changes: registers outlive the resets, and a reset key does not hide the overlays of others. The
 * last test builds the calculator directly on a window and exits it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

TEST(MemoryRegisters, CopyTextsExactlyBothWays) {
  // Texts such as "0.50" and "3." show that the characters are copied: a trip through a number
  // would give "0.5" and "3".
  for (const char* keys : {"0.50", "3.", "+/-", "9 +/- √"}) {
    SCOPED_TRACE(keys);
    KeyPad pad;
    pad.Press(keys);
    const std::string text = pad.Display();
    pad.Press("StoreC Clear RecallC");
    EXPECT_EQ(pad.State().EditMem[2], text);
    EXPECT_EQ(pad.Display(), text);
    EXPECT_EQ(pad.State().NewEntry, 0);
  }
}

TEST(MemoryRegisters, StoreKeepsNewEntryAndTouchesOnlyItsRegister) {
  KeyPad pad;
  pad.Press("5 ＋ 3 = StoreA");
  EXPECT_EQ(pad.State().EditMem[0], "8");
  EXPECT_EQ(pad.State().NewEntry, 1);
  pad.Press("StoreB StoreC ClearB");
  // ClearB puts "0" back after StoreB had written "8", while A and C keep theirs.
  EXPECT_EQ(pad.State().EditMem, (std::array<std::string, 6>{"8", "0", "8", "0", "0", "0"}));
}

TEST(MemoryRegisters, SurviveEveryClearingKey) {
  KeyPad pad;
  // 8 ÷ 0 = raises the overlay that ErrorClr hides, and 5 ＋ +/- the one that Button12 hides, so
  // both clicks run with their overlay up.
  pad.Press("7 StoreA Clear AllClear 8 ÷ 0 = ErrorClr 5 ＋ +/- Button12");
  EXPECT_FALSE(pad.State().ButtonErrorClrVisible);
  EXPECT_FALSE(pad.State().Button12Visible);
  EXPECT_EQ(pad.State().EditMem[0], "7");
  EXPECT_EQ(pad.PressAll("RecallA"), "7");
}

TEST(MemoryRegisters, RecallOfFIsButton11) {
  KeyPad pad;
  pad.Press("4 StoreF Clear");
  pad.Calc().Click(Control::Button11);
  EXPECT_EQ(pad.Display(), "4");
}

// "AllClear" and both overlay clicks perform the same full reset; Operand
// survives it.
class FullReset : public ::testing::TestWithParam<const char*> {};

TEST_P(FullReset, ForgetsTheCalculation) {
  KeyPad pad;
  pad.Press("5 ＋ 3 = 4 ×");
  pad.Press(GetParam());
  const CalcState& s = pad.State();
  EXPECT_EQ(pad.Display(), "0");
  EXPECT_EQ(s.Accum, 0);
  EXPECT_EQ(s.EqResult, 0);
  EXPECT_EQ(s.RepeatOperand, 0);
  EXPECT_EQ(s.PendingOp, kOpNone);
  EXPECT_EQ(s.NewEntry, 0);
  EXPECT_EQ(s.Operand, 4);
  EXPECT_EQ(pad.PressAll("2 ＋"), "2");  // nothing waits any more
}

// The keys pressed beforehand raise no overlay, so the two overlay clicks must reset even when
// theirs is hidden.
INSTANTIATE_TEST_SUITE_P(Keys, FullReset, ::testing::Values("AllClear", "ErrorClr", "Button12"));

TEST(Overlays, AllClearLeavesThemShown) {
  KeyPad pad;
  pad.Press("8 ÷ 0 = 5 ＋ +/- AllClear");
  EXPECT_TRUE(pad.State().ButtonErrorClrVisible);
  EXPECT_TRUE(pad.State().Button12Visible);
  pad.Press("Button12");
  EXPECT_TRUE(pad.State().ButtonErrorClrVisible);
  EXPECT_FALSE(pad.State().Button12Visible);
  pad.Press("ErrorClr");
  EXPECT_FALSE(pad.State().ButtonErrorClrVisible);
}

TEST(Exit, ClosesTheMainWindow) {
  FakeWindow window;
  // Built without a KeyPad so that the test holds the window and can read its count.
  Calculator calc(window, kProgramPath, NumberTexts('.'));
  calc.Exit();
  EXPECT_EQ(window.closeCount, 1);
}

}  // namespace
}  // namespace dentaku::testing
