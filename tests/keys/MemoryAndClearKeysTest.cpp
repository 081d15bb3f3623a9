#include <gtest/gtest.h>

#include <string>

#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

TEST(MemoryRegisters, CopyTextsExactlyBothWays) {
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

struct MemoryCase {
  const char* keys;
  const char* display;
};

class MemorySequences : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(MemorySequences, ShowThisDisplay) {
  KeyPad pad;
  pad.Press("12 StoreA Clear 3 StoreC Clear 2 StoreB Clear +/- StoreD AllClear");
  EXPECT_EQ(pad.PressAll(GetParam().keys), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Recalls, MemorySequences,
    ::testing::Values(MemoryCase{"RecallA 3", "123"},
                      MemoryCase{"ClearA RecallA 5", "5"},
                      MemoryCase{"RecallD 5", "-5"},
                      MemoryCase{"RecallA ．", "12."},
                      MemoryCase{"RecallA +/- +/- +/-", "-12"},
                      MemoryCase{"RecallD +/- ．", "0."},
                      MemoryCase{"5 ＋ RecallC =", "8"},
                      MemoryCase{"5 ＋ 3 = RecallB ＋", "10"},
                      MemoryCase{"5 ＋ 3 = RecallB =", "11"},
                      MemoryCase{"5 ＋ 3 = 2 =", "10"},
                      MemoryCase{"5 ＋ 3 = StoreE 4", "4"}));

TEST(MemoryRegisters, StoreKeepsNewEntryAndTouchesOnlyItsRegister) {
  KeyPad pad;
  pad.Press("5 ＋ 3 = StoreA");
  EXPECT_EQ(pad.State().EditMem[0], "8");
  EXPECT_EQ(pad.State().NewEntry, 1);
  pad.Press("StoreB StoreC ClearB");
  EXPECT_EQ(pad.State().EditMem, (std::array<std::string, 6>{"8", "0", "8", "0", "0", "0"}));
}

TEST(MemoryRegisters, SurviveEveryClearingKey) {
  KeyPad pad;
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

TEST(ClearKey, ResetsOnlyTheEntry) {
  KeyPad pad;
  pad.Press("5 ＋ 3 = Clear");
  EXPECT_EQ(pad.Display(), "0");
  EXPECT_EQ(pad.State().NewEntry, 0);
  EXPECT_EQ(pad.State().Accum, 8);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
  EXPECT_EQ(pad.State().RepeatOperand, 3);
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

TEST(Overlays, ClickOnTheDivisionOverlayStartsAfresh) {
  KeyPad pad;
  pad.Press("8 ÷ 0 = ErrorClr");
  EXPECT_EQ(pad.Display(), "0");
  EXPECT_EQ(pad.PressAll("2 ＋ 3 ="), "5");
}

TEST(Exit, ClosesTheMainWindow) {
  FakeWindow window;
  Calculator calc(window, kProgramPath);
  calc.Exit();
  EXPECT_EQ(window.closeCount, 1);
}

}  // namespace
}  // namespace dentaku::testing
