/*
 * Drives a calculator through typed key sequences and checks what it shows, what its state holds
 * and which message boxes it raises. The table holds chains that must raise no box; the tests
 * after it look at the state behind the display and at division by zero, overflow and displays
 * that are no number. State carries over between presses on one KeyPad, so later steps of a test
 * go on from what earlier ones left.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "core/numbertext/TextValue.h"
#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

// A whole number is one token, so "12 ＋ 3 = =" needs five displays. The vectors are compared in
// full, so a missing entry fails the case.
struct SequenceCase {
  const char* keys;
  std::vector<std::string> displays;  // after each token
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its keys.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.keys; }

class KeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, ShowTheseDisplays) {
  KeyPad pad;
  EXPECT_EQ(pad.Press(GetParam().keys), GetParam().displays);
  EXPECT_TRUE(pad.Boxes().empty());
}

// The "=" rows turn on the repeat operand. In "5 ＋ 3 = × =" the first "=" records 3 and the second
// applies the new operation with it, 8 × 3 = 24. In "5 ＋ 3 = 2 =" the typed 2 takes its place, 8 +
// 2 = 10. "Clear" keeps it, so "5 ＋ 3 = Clear =" gives 8 + 3 = 11. A square root becomes the
// running value, so "5 ＋ 9 √ =" gives 3 + 3 = 6.
INSTANTIATE_TEST_SUITE_P(
    Chains, KeySequences,
    ::testing::Values(
        SequenceCase{"12 ＋ 3 = =", {"12", "12", "3", "15", "18"}},
        SequenceCase{"2 ＋ 3 × 4 =", {"2", "2", "3", "5", "4", "20"}},
        SequenceCase{"5 ＋ 3 = = =", {"5", "5", "3", "8", "11", "14"}},
        SequenceCase{"5 － 3 = = =", {"5", "5", "3", "2", "-1", "-4"}},
        SequenceCase{"2 × 3 = =", {"2", "2", "3", "6", "18"}},
        SequenceCase{"8 ÷ 2 = =", {"8", "8", "2", "4", "2"}},
        SequenceCase{"5 － 3 = ＋ 1 =", {"5", "5", "3", "2", "2", "1", "3"}},
        SequenceCase{"5 ＋ － 3 =", {"5", "5", "5", "3", "2"}},
        SequenceCase{"5 ＋ 3 = × 2 =", {"5", "5", "3", "8", "8", "2", "16"}},
        SequenceCase{"5 ＋ 3 = × =", {"5", "5", "3", "8", "8", "24"}},
        SequenceCase{"5 ＋ 3 = 2 =", {"5", "5", "3", "8", "2", "10"}},
        SequenceCase{"5 = ＋ =", {"5", "5", "5", "10"}},
        SequenceCase{"0.50 =", {"0.50", "0.5"}},
        SequenceCase{"5 ＋ 3 Clear 4 =", {"5", "5", "3", "0", "4", "9"}},
        SequenceCase{"5 ＋ 3 = Clear =", {"5", "5", "3", "8", "0", "11"}},
        SequenceCase{"5 ＋ 3 AllClear 4 =", {"5", "5", "3", "0", "4", "4"}},
        SequenceCase{"0 ÷ 5 ＋", {"0", "0", "5", "0"}},
        // The difference goes to the pattern form, the sum to the general form.
        SequenceCase{"123456.1 － 0 ×", {"123456.1", "123456.1", "0", "123456.100000000006"}},
        SequenceCase{"123456.1 ＋ 0 ×", {"123456.1", "123456.1", "0", "123456.1"}},
        SequenceCase{"10000000000 － 0.1 ×",
                     {"10000000000", "10000000000", "0.1", "9999999999.9"}},
        SequenceCase{"10000000000 ＋ 0.1 ＋",
                     {"10000000000", "10000000000", "0.1", "10000000000.1"}},
        SequenceCase{"10000000000 ＋ 0.1 =",
                     {"10000000000", "10000000000", "0.1", "10000000000.1000004"}},
        SequenceCase{"1 ÷ 3 ＋", {"1", "1", "3", "0.333333333333333"}},
        SequenceCase{"1 ÷ 3 =", {"1", "1", "3", "0.333333333333"}},
        SequenceCase{"5 ＋ 9 √ =", {"5", "5", "9", "3", "6"}},
        SequenceCase{"7 ＋ 9 = = √ =", {"7", "7", "9", "16", "25", "5", "14"}},
        SequenceCase{"7 ＋ 9 = = π =",
                     {"7", "7", "9", "16", "25", "3.14159265358979", "28.14159265359"}},
        SequenceCase{"2 × π =", {"2", "2", "3.14159265358979", "6.28318530718"}}));

// An operator key reads its result back from the display, so the digits cut off there are lost to
// the calculation too.
TEST(OperatorKeys, RunningValueIsTheValueOfTheTextShown) {
  KeyPad pad;
  pad.Press("1 ÷ 3 ＋");
  EXPECT_EQ(pad.State().Accum, TextValue("0.333333333333333"));
  EXPECT_NE(pad.State().Accum, 1.0 / 3.0);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
  EXPECT_EQ(pad.State().NewEntry, 1);
}

TEST(OperatorKeys, TwoInARowOnlyReplaceTheWaitingOperation) {
  KeyPad pad;
  pad.Press("5 ＋ －");
  EXPECT_EQ(pad.Display(), "5");
  EXPECT_EQ(pad.State().Accum, 5);
  EXPECT_EQ(pad.State().PendingOp, kOpSubtract);
}

// The cleared entry counts as an operand, so "＋" works out 5 × 0. Without "Clear" it would only
// replace the "×" and keep the 5.
TEST(OperatorKeys, ClearThenOperatorUsesZero) {
  KeyPad pad;
  pad.Press("5 × Clear ＋");
  EXPECT_EQ(pad.Display(), "0");
  EXPECT_EQ(pad.State().Accum, 0);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
}

// The operand and operation left here are what a further "=" uses: 2 － 3 = -1.
TEST(EqualsKey, RecordsTheRepeatOperandAndKeepsTheOperation) {
  KeyPad pad;
  pad.Press("5 － 3 =");
  EXPECT_EQ(pad.State().Accum, 2);
  EXPECT_EQ(pad.State().EqResult, 2);
  EXPECT_EQ(pad.State().RepeatOperand, 3);
  EXPECT_EQ(pad.State().PendingOp, kOpSubtract);
  EXPECT_EQ(pad.State().NewEntry, 1);
}

// The display shows only 0.333333333333, but "=" does not read that text back as an operator key
// does.
TEST(EqualsKey, RunningValueIsTheFullDoubleResult) {
  KeyPad pad;
  pad.Press("1 ÷ 3 =");
  EXPECT_EQ(pad.State().Accum, 1.0 / 3.0);
}

// Division by zero raises the overlay and no error; the remaining steps run.
TEST(DivisionByZero, InAnOperatorKey) {
  for (const char* keys : {"8 ÷ 0 ＋", "8 ÷ 0 +/- ＋"}) {
    SCOPED_TRACE(keys);
    KeyPad pad;
    pad.Press(keys);
    EXPECT_TRUE(pad.State().ButtonErrorClrVisible);
    EXPECT_FALSE(pad.State().Button12Visible);
    // This holds for both sequences because -0.0 compares equal to 0; only the display tells them
    // apart.
    EXPECT_EQ(pad.State().Accum, 0);
    EXPECT_EQ(pad.State().PendingOp, kOpAdd);
    EXPECT_EQ(pad.State().NewEntry, 1);
    EXPECT_TRUE(pad.Boxes().empty());
  }
  KeyPad pad;
  EXPECT_EQ(pad.PressAll("8 ÷ 0 ＋"), "0");
  // The fault leaves the typed operand on the display, sign included. "AllClear" is needed because
  // the pad still holds the first calculation.
  EXPECT_EQ(pad.PressAll("AllClear 8 ÷ 0 +/- ＋"), "-0");
}

TEST(DivisionByZero, InEquals) {
  KeyPad pad;
  pad.Press("8 ÷ 0 =");
  EXPECT_TRUE(pad.State().ButtonErrorClrVisible);
  EXPECT_EQ(pad.Display(), "0");
  EXPECT_EQ(pad.State().Accum, 0);
  EXPECT_EQ(pad.State().RepeatOperand, 0);
  EXPECT_EQ(pad.State().NewEntry, 1);
  // Unlike an operator key, "=" still rewrites the display after the fault.
  EXPECT_EQ(pad.PressAll("ErrorClr 8 ÷ 0 +/- ="), "0");
  // Typed as "0.0" but shown as "0", so the text was written anew and not left over from the
  // entry.
  EXPECT_EQ(pad.PressAll("ErrorClr 8 ÷ 0.0 ="), "0");
  EXPECT_TRUE(pad.State().ButtonErrorClrVisible);
}

// The first "=" works out 5 + 0, and the 0 then serves as the divisor. Accum keeps its 5 here,
// whereas "8 ÷ 0 =" sets it to 0.
TEST(DivisionByZero, ZeroOperandIsNotRecordedSoTheNextEqualsDividesByIt) {
  KeyPad pad;
  EXPECT_EQ(pad.Press("5 ＋ 0 = ÷ ="),
            (std::vector<std::string>{"5", "5", "0", "5", "5", "5"}));
  EXPECT_TRUE(pad.State().ButtonErrorClrVisible);
  EXPECT_EQ(pad.State().RepeatOperand, 5);
  EXPECT_EQ(pad.State().Accum, 5);
  EXPECT_EQ(pad.State().EqResult, 5);
}

// 1 followed by `zeros` zeros, typed.
std::string PowerOfTenText(int zeros) { return "1" + std::string(zeros, '0'); }

const MessageBox kOverflowBox = ErrorBox("浮動小数点数のオーバーフロー.");

// Each factor fits a double, but 1E400 is beyond its limit of about 1.8E308. The key has read
// Operand by then and changes nothing after it.
TEST(Overflow, ProductEndsTheOperatorKeyBeforeTheDisplayChanges) {
  KeyPad pad;
  const std::string big = PowerOfTenText(200);
  pad.Press(big + " × " + big);
  pad.Press("×");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{kOverflowBox});
  EXPECT_EQ(pad.Display(), big);
  EXPECT_EQ(pad.State().Operand, TextValue(big));
  EXPECT_EQ(pad.State().Accum, TextValue(big));
  EXPECT_EQ(pad.State().PendingOp, kOpMultiply);
  EXPECT_EQ(pad.State().NewEntry, 0);
  // The calculation goes on from the state the key left.
  EXPECT_EQ(pad.PressAll("Clear 2 ="), "2E200");
}

// Pressing "÷" while "＋" waits shows where the key stops: PendingOp is still the addition.
TEST(Overflow, SumEndsTheOperatorKey) {
  KeyPad pad;
  const std::string big = PowerOfTenText(308);
  pad.Press(big + " ＋ " + big + " ÷");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{kOverflowBox});
  EXPECT_EQ(pad.Display(), big);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
  EXPECT_EQ(pad.State().NewEntry, 0);
}

// 1E308 － (-1E308) is 2E308, which can still be written as text but not read into a double. The
// display has therefore changed while Accum and PendingOp have not.
TEST(Overflow, DifferenceIsWrittenAndFailsWhenReadBack) {
  KeyPad pad;
  const std::string big = PowerOfTenText(308);
  pad.Press(big + " － " + big + " +/- －");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{kOverflowBox});
  EXPECT_EQ(pad.Display(), "2E308");
  EXPECT_EQ(pad.State().Operand, -TextValue(big));
  EXPECT_EQ(pad.State().Accum, TextValue(big));
  EXPECT_EQ(pad.State().PendingOp, kOpSubtract);
  EXPECT_EQ(pad.State().NewEntry, 0);
}

TEST(Overflow, EqualsEndsAtTheComputation) {
  KeyPad pad;
  const std::string big = PowerOfTenText(200);
  pad.Press(big + " × " + big + " =");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{kOverflowBox});
  EXPECT_EQ(pad.Display(), big);
  EXPECT_EQ(pad.State().Operand, TextValue(big));
  EXPECT_EQ(pad.State().EqResult, TextValue(big));  // read from the display before the fault
  EXPECT_EQ(pad.State().Accum, TextValue(big));
  // The computation fails before its operand is recorded for a repeat.
  EXPECT_EQ(pad.State().RepeatOperand, 0);
  EXPECT_EQ(pad.State().NewEntry, 0);
}

// With no second entry, "× =" multiplies the number by itself and records 1E100, so each further
// "=" multiplies by 1E100 again.
TEST(Overflow, RepeatedEqualsStopsAtTheLastResultThatFits) {
  KeyPad pad;
  pad.Press(PowerOfTenText(100) + " × =");
  // The later steps build on this result, so the test stops here if it is wrong.
  ASSERT_EQ(pad.Display(), "1E200");
  pad.Press("= =");  // 1E300, then 1E400 overflows
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{kOverflowBox});
  EXPECT_EQ(pad.Display(), "1E300");
  // Still set by the "=" that gave 1E300; the failed one did not touch it.
  EXPECT_EQ(pad.State().NewEntry, 1);
}

TEST(UnreadableDisplay, OperatorKeyChangesNothing) {
  KeyPad pad;
  // After an operator "+/-" starts a new entry holding only "-"; it does not negate the 5.
  pad.Press("5 ＋ +/-");
  // This must be a copy, since State() returns a reference that would follow the next key.
  const CalcState before = pad.State();
  pad.Press("×");
  EXPECT_EQ(pad.Boxes(),
            std::vector<MessageBox>{ErrorBox("'-' は浮動小数点数ではありません.")});
  EXPECT_EQ(pad.Display(), "-");
  EXPECT_EQ(pad.State().Accum, before.Accum);
  EXPECT_EQ(pad.State().Operand, before.Operand);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
  EXPECT_EQ(pad.State().NewEntry, 0);
}

// The second "+/-" takes the "-" away again. An empty display is an error to "=", not a zero.
TEST(UnreadableDisplay, EqualsOnEmptyDisplay) {
  KeyPad pad;
  pad.Press("5 ＋ +/- +/- =");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{ErrorBox("'' は浮動小数点数ではありません.")});
  EXPECT_EQ(pad.Display(), "");
  EXPECT_EQ(pad.State().NewEntry, 0);
}

}  // namespace
}  // namespace dentaku::testing
