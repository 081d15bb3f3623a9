/*
 * Pins down how failures are worded and when arithmetic raises them. The first tests compare
 * dialog texts, captions and error messages with fixed expectations, and the next feed boundary
 * values to the narrowing and checked operations. The last drives a whole calculator into errors
 * and then compares the floating-point environment with the one it needs.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/extended/Extended.h"
#include "core/extended/FloatEnv.h"
#include "tests/common/ErrorTexts.h"
#include "tests/keys/KeyPad.h"

namespace dentaku::testing {
namespace {

TEST(DialogText, AppendsAFullStopAfterCharactersAboveIt) {
  struct Case {
    const char* message;
    const char* text;
  };
  // The last character decides: "/" (0x2F) is just above "." (0x2E) and gains a stop, while "-"
  // (0x2D) does not. The Japanese messages end in bytes above 0x7F, which must not compare as
  // negative chars.
  for (const Case& c :
       {Case{"", ""}, Case{"abc", "abc."}, Case{"abc.", "abc."}, Case{"a-", "a-"}, Case{"a,", "a,"},
        Case{"a ", "a "}, Case{"a/", "a/."},
        Case{"0 による浮動小数点数除算", "0 による浮動小数点数除算."},
        Case{"'' は浮動小数点数ではありません", "'' は浮動小数点数ではありません."}}) {
    EXPECT_EQ(DialogText(c.message), c.text) << c.message;
  }
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDot) {
  EXPECT_EQ(ApplicationTitle("/opt/bin/MYPROG.EXE"), "Myprog");
  EXPECT_EQ(ApplicationTitle("/usr/bin/dentaku"), "dentaku");
  EXPECT_EQ(ApplicationTitle("./Dentaku.Tool.bin"), "Dentaku");
  EXPECT_EQ(ProgramFileName("/opt/bin/MYPROG.EXE"), "MYPROG.EXE");
  EXPECT_EQ(ProgramFileName("dentaku"), "dentaku");
}

TEST(Errors, CarryTheirMessagesAndClasses) {
  const std::pair<std::string, ExpectedError> cases[] = {
      {Reported(EOverflow()), OverflowError()},
      {Reported(EInvalidOp()), InvalidOpError()},
      {Reported(EZeroDivide()), ZeroDivideError()},
      {Reported(EUnderflow()), UnderflowError()},
      {Reported(EVariantError()), VariantError()},
      {Reported(EConvertError(" 1 2\t")), NoNumberError(" 1 2\t")},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected.Reported());
  // The reference keeps the temporary alive to the end of the test; the derived name must come
  // through the base class.
  const EMathError& math = EOverflow();
  EXPECT_STREQ(math.ClassName(), "EOverflow");
}

TEST(Narrow, RaisesOverflowOnlyForFiniteValuesBeyondTheDoubleRange) {
  const Extended max = DBL_MAX;
  EXPECT_EQ(Narrow(max), DBL_MAX);
  // Doubled in Extended, this is still finite, about 3.6E308, so only the narrowing can overflow.
  EXPECT_THROW(Narrow(max * 2), EOverflow);
  EXPECT_THROW(Narrow(-max * 2), EOverflow);
  EXPECT_TRUE(std::isinf(Narrow(kExtendedInfinity)));
  EXPECT_TRUE(std::isnan(Narrow(kExtendedQuietNaN)));
  // Too small for a double: a denormal or zero, silently.
  EXPECT_EQ(Narrow(Extended{DBL_TRUE_MIN} / 4), 0);
  // DBL_MIN / 4 is 2^-1024, a denormal that a double holds exactly.
  EXPECT_EQ(Narrow(Extended{DBL_MIN} / 4), DBL_MIN / 4);
}

TEST(CheckedArithmetic, TrapsInvalidOperationsAndDivisionByZero) {
  const Extended inf = kExtendedInfinity;
  EXPECT_THROW(CheckedSub(inf, inf), EInvalidOp);
  EXPECT_THROW(CheckedMul(inf, 0), EInvalidOp);
  EXPECT_THROW(CheckedDiv(0, 0), EInvalidOp);
  EXPECT_THROW(CheckedDiv(1, 0), EZeroDivide);
  EXPECT_EQ(CheckedDiv(1, 4), 0.25);
}

TEST(FloatEnv, IsTheCalculatorsAndSurvivesErrors) {
  EXPECT_EQ(CurrentFloatEnv(), CalculatorFloatEnv());
  KeyPad pad;
  pad.Press("9 +/- √");
  // Each operand is 10^308 and fits a double, but their sum, 2 x 10^308, exceeds DBL_MAX (about
  // 1.8 x 10^308).
  pad.Press("Clear 1" + std::string(308, '0') + " ＋ 1" + std::string(308, '0') + " ＋");
  EXPECT_EQ(pad.Boxes().size(), 3u);
  EXPECT_EQ(CurrentFloatEnv(), CalculatorFloatEnv());
}

}  // namespace
}  // namespace dentaku::testing
