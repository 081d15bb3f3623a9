#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MathLib.h"
#include "core/numbertext/TextValue.h"
#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

struct FunctionCase {
  const char* keys;
  const char* display;
};

class FunctionKeys : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionKeys, WriteTheResult) {
  KeyPad pad;
  EXPECT_EQ(pad.PressAll(GetParam().keys), GetParam().display);
  EXPECT_TRUE(pad.Boxes().empty());
  EXPECT_EQ(pad.State().NewEntry, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FunctionKeys,
    ::testing::Values(FunctionCase{"9 √", "3"},
                      FunctionCase{"2 √", "1.4142135623731"},
                      FunctionCase{"+/- √", "0"},
                      FunctionCase{"+/- e^x", "1"},
                      FunctionCase{"1 e^x", "2.71828182845905"},
                      FunctionCase{"709 e^x", "8.21840746155497E307"},
                      FunctionCase{"800 － 795 = e^x", "148.413159102577"},
                      FunctionCase{"708.4 +/- e^x", "0"},
                      FunctionCase{"π", "3.14159265358979"},
                      FunctionCase{"+/- π", "-3.14159265358979"},
                      FunctionCase{"7 ＋ π", "3.14159265358979"},
                      FunctionCase{"7 = π", "3.14159265358979"},
                      FunctionCase{"2 π", "6.28318530717959"},
                      FunctionCase{"2 π π", "19.7392088021787"},
                      FunctionCase{"0 ． π", "0"},
                      FunctionCase{"+/- ． π", "0"}));

TEST(SquareRoot, SetsTheRunningValueToTheTextShown) {
  KeyPad pad;
  pad.Press("5 ＋ 2 √");
  EXPECT_EQ(pad.State().Operand, 2);
  EXPECT_EQ(pad.State().Accum, TextValue("1.4142135623731"));
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
}

TEST(SquareRoot, OfANegativeNumberReportsTwiceAndLeavesNan) {
  KeyPad pad;
  pad.Press("5 ＋ 9 +/- √");
  const std::vector<MessageBox> expected = {
      {BoxKind::Math, "dentaku", "sqrt: DOMAIN error"},
      ErrorBox("'NAN' は浮動小数点数ではありません."),
  };
  EXPECT_EQ(pad.Boxes(), expected);
  EXPECT_EQ(pad.Display(), "NAN");
  EXPECT_EQ(pad.State().Operand, -9);
  EXPECT_EQ(pad.State().Accum, 5);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
  EXPECT_EQ(pad.State().NewEntry, 0);
  EXPECT_EQ(pad.PressAll("Clear"), "0");
}

TEST(Exponential, RefusesAbove709AndChangesNothingElse) {
  KeyPad pad;
  pad.Press("5 ＋ 709.5 e^x");
  const std::vector<MessageBox> refusal = {
      {BoxKind::Refusal, "★★オーバーフロー寸前★★", "この処理は実行されませんでした"}};
  EXPECT_EQ(pad.Boxes(), refusal);
  EXPECT_EQ(pad.Display(), "709.5");
  EXPECT_EQ(pad.State().Operand, 709.5);  // only the first step took effect
  EXPECT_EQ(pad.State().Accum, 5);
  EXPECT_EQ(pad.PressAll("1"), "709.51");
}

TEST(Exponential, LimitIsTestedOnTheDisplayAfterEquals) {
  KeyPad pad;
  pad.Press("1000 － 1 = e^x");
  EXPECT_EQ(pad.Boxes().size(), 1u);
  EXPECT_EQ(pad.Display(), "999");
  EXPECT_EQ(pad.State().NewEntry, 1);
  EXPECT_EQ(pad.State().Accum, 999);
}

TEST(Exponential, TinyResultsAreSilent) {
  KeyPad pad;
  EXPECT_EQ(pad.PressAll("708.39 +/- e^x").rfind("2.2394014988804", 0), 0u) << pad.Display();
  EXPECT_TRUE(pad.Boxes().empty());
  EXPECT_NE(pad.State().Accum, 0);
}

TEST(Pi, ClearsTheRepeatOperandOnly) {
  KeyPad pad;
  pad.Press("5 ＋ 3 = π");
  EXPECT_EQ(pad.State().RepeatOperand, 0);
  EXPECT_EQ(pad.State().Accum, 8);
  EXPECT_EQ(pad.State().PendingOp, kOpAdd);
}

TEST(Pi, RefusedTextKeepsDisplayRepeatOperandAndNewEntry) {
  KeyPad pad;
  pad.Press("9 +/- √ StoreA Clear");
  pad.Boxes().clear();
  pad.Press("5 ＋ 3 = RecallA π");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{ErrorBox("バリアントの型変換が不正です.")});
  EXPECT_EQ(pad.Display(), "NAN");
  EXPECT_EQ(pad.State().RepeatOperand, 3);
  EXPECT_EQ(pad.State().NewEntry, 0);
}

TEST(Pi, ProductBeyondTheDoubleRangeOverflows) {
  KeyPad pad;
  const std::string big = "1" + std::string(308, '0');
  pad.Press(big + " π");
  EXPECT_EQ(pad.Boxes(), std::vector<MessageBox>{ErrorBox("浮動小数点数のオーバーフロー.")});
  EXPECT_EQ(pad.Display(), big);
}

// Keeps the maths library's reports.
struct MathReports : MathErrorReport {
  void Show(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(MathLibrary, RangeErrorsOfTheExponential) {
  MathReports reports;
  EXPECT_EQ(MathExp(kExpUnderflowLimit, reports), 0);
  EXPECT_EQ(MathExp(-708.4, reports), 0);
  EXPECT_GT(MathExp(std::nextafter(kExpUnderflowLimit, 0.0), reports), 0);
  EXPECT_TRUE(reports.texts.empty());
  EXPECT_TRUE(std::isinf(MathExp(kExpOverflowLimit, reports)));
  EXPECT_EQ(reports.texts, std::vector<std::string>{"exp: OVERFLOW error"});
}

TEST(MathLibrary, SquareRootKeepsSignedZeros) {
  MathReports reports;
  EXPECT_TRUE(std::signbit(MathSqrt(-0.0, reports)));
  EXPECT_EQ(MathSqrt(0.0, reports), 0);
  EXPECT_TRUE(std::isnan(MathSqrt(-1e-300, reports)));
  EXPECT_EQ(reports.texts, std::vector<std::string>{"sqrt: DOMAIN error"});
}

}  // namespace
}  // namespace dentaku::testing
