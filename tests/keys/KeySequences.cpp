#include "tests/keys/KeySequences.h"

#include <iterator>

#include "core/keys/CalcState.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/common/ErrorTexts.h"

namespace dentaku::testing {

namespace {

// The value of a number text with the point as its mark.
double Value(std::string_view text) { return NumberTexts('.').TextValue(text); }

// 1 followed by `zeros` zeros, typed.
std::string PowerOfTenText(int zeros) {
  std::string text(static_cast<std::size_t>(zeros) + 1, '0');
  text.front() = '1';
  return text;
}

// Registers A to D hold "12", "2", "3" and "-0"; the calculation is cleared.
constexpr std::string_view kRegistersSet =
    "12 StoreA Clear 3 StoreC Clear 2 StoreB Clear +/- StoreD AllClear";
// "=" has just recorded 3 as the repeat operand; register A holds "1.5".
constexpr std::string_view kRepeatOperandSet = "1.5 StoreA 5 ＋ 3 =";

std::string After(std::string_view setUp, std::string_view keys) {
  return std::string(setUp) + " " + std::string(keys);
}

const std::string kPi = "3.14159265358979";

std::vector<KeySequence> EntryRows() {
  return {
      {.keys = "5", .displays = {"5"}},
      {.keys = "．", .displays = {"0."}},
      {.keys = "0", .displays = {"0"}},
      {.keys = "0 0 7", .displays = {"7"}},
      {.keys = "+/-", .displays = {"-0"}},
      {.keys = "+/- 5", .displays = {"-5"}},
      {.keys = "+/- 0", .displays = {"-0"}},
      {.keys = "+/- +/-", .displays = {"0"}},
      {.keys = "+/- ． 5", .displays = {"-0.5"}},
      {.keys = "0 ． 7", .displays = {"0.7"}},
      {.keys = "1 2 ．", .displays = {"12."}},
      {.keys = "1 2 ． ．", .displays = {"12."}},
      {.keys = "1 ． 5 ． 2", .displays = {"1.52"}},
      // A point that changes nothing keeps NewEntry too.
      {.keys = "1.5 ．", .displays = {"1.5"}, .state = {.newEntry = 0}},
      {.keys = "5 +/-", .displays = {"-5"}},
      {.keys = "5 +/- +/-", .displays = {"5"}},
      {.keys = "0 ． +/-", .displays = {"-0."}},
      {.keys = "5 ＋ ． 3", .displays = {"0.3"}},
      {.keys = "1 ÷ 4 = ． 5", .displays = {"0.5"}},
      {.keys = "1 ． 5 ＋ ．", .displays = {"0."}},
      {.keys = "9 √ 1", .displays = {"31"}},
      {.keys = "9 √ 5", .displays = {"35"}},
      {.keys = "5 ＋ 7", .displays = {"7"}},
      {.keys = "123456789012345678901234567890", .displays = {"123456789012345678901234567890"}},
      // A sign change that leaves no number raises the broken-entry overlay,
      // and leaves the calculation alone.
      {.keys = "5 ＋ +/-",
       .displays = {"-"},
       .state = {.accum = 5,
                 .operand = 5,
                 .pendingOp = kOpAdd,
                 .newEntry = 0,
                 .brokenEntryOverlay = true}},
      {.keys = "5 = +/-", .displays = {"-"}, .state = {.brokenEntryOverlay = true}},
      {.keys = "5 ＋ +/- +/-", .displays = {""}, .state = {.brokenEntryOverlay = true}},
      {.keys = "5 ＋ +/- 7", .displays = {"-7"}, .state = {.brokenEntryOverlay = true}},
      // Every entry key that changes the display forgets the repeat operand;
      // "．" that changes nothing keeps it.
      {.keys = std::string(kRepeatOperandSet), .displays = {"4.55"}, .state = {.repeatOperand = 3}},
      {.keys = After(kRepeatOperandSet, "2"), .displays = {"2"}, .state = {.repeatOperand = 0}},
      {.keys = After(kRepeatOperandSet, "．"), .displays = {"0."}, .state = {.repeatOperand = 0}},
      {.keys = After(kRepeatOperandSet, "+/-"),
       .displays = {"-"},
       .state = {.repeatOperand = 0, .brokenEntryOverlay = true}},
      {.keys = After(kRepeatOperandSet, "π"), .displays = {kPi}, .state = {.repeatOperand = 0}},
      {.keys = After(kRepeatOperandSet, "RecallA"),
       .displays = {"1.5"},
       .state = {.repeatOperand = 3}},
      {.keys = After(kRepeatOperandSet, "RecallA ．"),
       .displays = {"1.5"},
       .state = {.repeatOperand = 3}},
      {.keys = After(kRepeatOperandSet, "RecallA 1"),
       .displays = {"1.51"},
       .state = {.repeatOperand = 0}},
  };
}

std::vector<KeySequence> OperatorRows() {
  const std::string big = PowerOfTenText(200);
  const std::string huge = PowerOfTenText(308);
  const MessageBox overflow = ErrorDialog(OverflowError());
  return {
      {.keys = "5 ＋", .displays = {"5", "5"}, .state = {.accum = 5, .newEntry = 1}},
      // Two in a row only replace the waiting operation.
      {.keys = "5 ＋ －",
       .displays = {"5", "5", "5"},
       .state = {.accum = 5, .pendingOp = kOpSubtract}},
      {.keys = "5 ＋ － 3 =", .displays = {"5", "5", "5", "3", "2"}},
      {.keys = "2 ＋ 3 ×", .displays = {"5"}},
      {.keys = "7 － 2 ×", .displays = {"5"}},
      {.keys = "7 ＋ 2 ×", .displays = {"9"}},
      {.keys = "2 ＋ 3 × 4 =", .displays = {"2", "2", "3", "5", "4", "20"}},
      {.keys = "5 × Clear ＋", .displays = {"0"}, .state = {.accum = 0, .pendingOp = kOpAdd}},
      // The running value is the value of the text shown, not the quotient.
      {.keys = "1 ÷ 3 ＋",
       .displays = {"1", "1", "3", "0.333333333333333"},
       .state = {.accum = Value("0.333333333333333"), .pendingOp = kOpAdd, .newEntry = 1}},
      {.keys = "0 ÷ 5 ＋", .displays = {"0", "0", "5", "0"}},
      // The difference goes to the pattern form, the sum to the general form.
      {.keys = "123456.1 － 0 ×", .displays = {"123456.1", "123456.1", "0", "123456.100000000006"}},
      {.keys = "123456.1 ＋ 0 ×", .displays = {"123456.1", "123456.1", "0", "123456.1"}},
      {.keys = "10000000000 － 0.1 ×",
       .displays = {"10000000000", "10000000000", "0.1", "9999999999.9"}},
      {.keys = "10000000000 ＋ 0.1 ＋",
       .displays = {"10000000000", "10000000000", "0.1", "10000000000.1"}},
      // Division by zero raises the overlay and no error; the remaining steps
      // run.
      {.keys = "8 ÷ 0 ＋",
       .displays = {"0"},
       .state = {.accum = 0, .pendingOp = kOpAdd, .newEntry = 1, .divZeroOverlay = true}},
      {.keys = "8 ÷ 0 +/- ＋",
       .displays = {"-0"},
       .state = {.accum = -0.0, .pendingOp = kOpAdd, .newEntry = 1, .divZeroOverlay = true}},
      // A product beyond the double range ends the key before the display
      // changes, and the calculation goes on from the state the key left.
      {.keys = big + " × " + big + " ×",
       .displays = {big},
       .boxes = {overflow},
       .state =
           {.accum = Value(big), .operand = Value(big), .pendingOp = kOpMultiply, .newEntry = 0}},
      {.keys = big + " × " + big + " × Clear 2 =", .displays = {"2E200"}, .boxes = {overflow}},
      {.keys = huge + " ＋ " + huge + " ÷",
       .displays = {huge},
       .boxes = {overflow},
       .state = {.pendingOp = kOpAdd, .newEntry = 0}},
      // A difference is written, and fails when it is read back.
      {.keys = huge + " － " + huge + " +/- －",
       .displays = {"2E308"},
       .boxes = {overflow},
       .state = {.accum = Value(huge),
                 .operand = -Value(huge),
                 .pendingOp = kOpSubtract,
                 .newEntry = 0}},
      // A display that is no number stops the key before it changes anything.
      {.keys = "5 ＋ +/- ×",
       .displays = {"-"},
       .boxes = {ErrorDialog(NoNumberError("-"))},
       .state = {.accum = 5,
                 .operand = 5,
                 .pendingOp = kOpAdd,
                 .newEntry = 0,
                 .brokenEntryOverlay = true}},
  };
}

std::vector<KeySequence> EqualsRows() {
  const std::string big = PowerOfTenText(200);
  const std::string hundred = PowerOfTenText(100);
  const MessageBox overflow = ErrorDialog(OverflowError());
  return {
      {.keys = "5 － 3 =",
       .displays = {"5", "5", "3", "2"},
       .state = {.accum = 2,
                 .eqResult = 2,
                 .repeatOperand = 3,
                 .pendingOp = kOpSubtract,
                 .newEntry = 1}},
      {.keys = "12 ＋ 3 = =", .displays = {"12", "12", "3", "15", "18"}},
      {.keys = "5 ＋ 3 = = =", .displays = {"5", "5", "3", "8", "11", "14"}},
      {.keys = "5 － 3 = = =", .displays = {"5", "5", "3", "2", "-1", "-4"}},
      {.keys = "2 × 3 = =", .displays = {"2", "2", "3", "6", "18"}},
      {.keys = "8 ÷ 2 = =", .displays = {"8", "8", "2", "4", "2"}},
      {.keys = "5 － 3 = ＋ 1 =", .displays = {"5", "5", "3", "2", "2", "1", "3"}},
      {.keys = "5 ＋ 3 = × 2 =", .displays = {"5", "5", "3", "8", "8", "2", "16"}},
      {.keys = "5 ＋ 3 = × =", .displays = {"5", "5", "3", "8", "8", "24"}},
      {.keys = "5 ＋ 3 = 2 =", .displays = {"5", "5", "3", "8", "2", "10"}},
      {.keys = "5 = ＋ =", .displays = {"5", "5", "5", "10"}},
      {.keys = "0.50 =", .displays = {"0.50", "0.5"}},
      {.keys = "10000000000 ＋ 0.1 =",
       .displays = {"10000000000", "10000000000", "0.1", "10000000000.1000004"}},
      // The running value is the full double result.
      {.keys = "1 ÷ 3 =",
       .displays = {"1", "1", "3", "0.333333333333"},
       .state = {.accum = 1.0 / 3.0}},
      // Unlike an operator key, "=" still rewrites the display after a
      // division by zero.
      {.keys = "8 ÷ 0 =",
       .displays = {"0"},
       .state = {.accum = 0, .repeatOperand = 0, .newEntry = 1, .divZeroOverlay = true}},
      {.keys = "8 ÷ 0 +/- =", .displays = {"0"}, .state = {.divZeroOverlay = true}},
      {.keys = "8 ÷ 0.0 =", .displays = {"0"}, .state = {.divZeroOverlay = true}},
      // A zero operand is not recorded, so the next "=" divides by it.
      {.keys = "5 ＋ 0 = ÷ =",
       .displays = {"5", "5", "0", "5", "5", "5"},
       .state = {.accum = 5, .eqResult = 5, .repeatOperand = 5, .divZeroOverlay = true}},
      // An overflow ends "=" at the computation; the value read from the
      // display stays in EqResult.
      {.keys = big + " × " + big + " =",
       .displays = {big},
       .boxes = {overflow},
       .state = {.accum = Value(big),
                 .operand = Value(big),
                 .eqResult = Value(big),
                 .repeatOperand = 0,
                 .newEntry = 0}},
      // Repeated "=" stops at the last result that fits.
      {.keys = hundred + " × = = =",
       .displays = {hundred, hundred, "1E200", "1E300", "1E300"},
       .boxes = {overflow},
       .state = {.newEntry = 1}},
      {.keys = "5 ＋ +/- +/- =",
       .displays = {""},
       .boxes = {ErrorDialog(NoNumberError(""))},
       .state = {.newEntry = 0, .brokenEntryOverlay = true}},
  };
}

// Square root, e^x and π.
std::vector<KeySequence> FunctionRows() {
  const std::string huge = PowerOfTenText(308);
  return {
      {.keys = "9 √", .displays = {"3"}, .state = {.accum = 3, .newEntry = 0}},
      {.keys = "2 √", .displays = {"1.4142135623731"}, .state = {.newEntry = 0}},
      {.keys = "+/- √", .displays = {"0"}, .state = {.newEntry = 0}},
      // The running value becomes the text shown; the operation still waits.
      {.keys = "5 ＋ 2 √",
       .displays = {"1.4142135623731"},
       .state = {.accum = Value("1.4142135623731"), .operand = 2, .pendingOp = kOpAdd}},
      {.keys = "5 ＋ 9 √ =", .displays = {"5", "5", "9", "3", "6"}},
      {.keys = "7 ＋ 9 = = √ =", .displays = {"7", "7", "9", "16", "25", "5", "14"}},
      // The square root of a negative number is reported twice and leaves NAN.
      {.keys = "5 ＋ 9 +/- √",
       .displays = {"NAN"},
       .boxes = {SqrtDomainReport(), ErrorDialog(NoNumberError("NAN"))},
       .state = {.accum = 5, .operand = -9, .pendingOp = kOpAdd, .newEntry = 0}},
      {.keys = "5 ＋ 9 +/- √ Clear",
       .displays = {"0"},
       .boxes = {SqrtDomainReport(), ErrorDialog(NoNumberError("NAN"))}},
      {.keys = "+/- e^x", .displays = {"1"}, .state = {.newEntry = 0}},
      {.keys = "1 e^x", .displays = {"2.71828182845905"}, .state = {.newEntry = 0}},
      {.keys = "709 e^x", .displays = {"8.21840746155497E307"}, .state = {.newEntry = 0}},
      {.keys = "800 － 795 = e^x", .displays = {"148.413159102577"}, .state = {.newEntry = 0}},
      {.keys = "708.4 +/- e^x", .displays = {"0"}, .state = {.accum = 0, .newEntry = 0}},
      // "e^x" refuses exponents above 709; only its first step takes effect.
      {.keys = "709.5 e^x 1", .displays = {"709.5", "709.5", "709.51"}, .boxes = {ExpRefusal()}},
      {.keys = "5 ＋ 709.5 e^x 1",
       .displays = {"5", "5", "709.5", "709.5", "709.51"},
       .boxes = {ExpRefusal()},
       .state = {.accum = 5, .operand = 709.5}},
      // The limit is tested on the display after "=".
      {.keys = "1000 － 1 = e^x",
       .displays = {"999"},
       .boxes = {ExpRefusal()},
       .state = {.accum = 999, .newEntry = 1}},
      {.keys = "π", .displays = {kPi}, .state = {.newEntry = 0}},
      {.keys = "+/- π", .displays = {"-" + kPi}, .state = {.newEntry = 0}},
      {.keys = "7 ＋ π", .displays = {kPi}, .state = {.newEntry = 0}},
      {.keys = "7 = π", .displays = {kPi}, .state = {.newEntry = 0}},
      {.keys = "2 π", .displays = {"6.28318530717959"}, .state = {.newEntry = 0}},
      {.keys = "2 π π", .displays = {"19.7392088021787"}, .state = {.newEntry = 0}},
      {.keys = "0 ． π", .displays = {"0"}, .state = {.newEntry = 0}},
      {.keys = "+/- ． π", .displays = {"0"}, .state = {.newEntry = 0}},
      {.keys = "7 ＋ 9 = = π =", .displays = {"7", "7", "9", "16", "25", kPi, "28.14159265359"}},
      {.keys = "2 × π =", .displays = {"2", "2", kPi, "6.28318530718"}},
      // π clears the repeat operand and nothing else of the calculation.
      {.keys = "5 ＋ 3 = π",
       .displays = {kPi},
       .state = {.accum = 8, .repeatOperand = 0, .pendingOp = kOpAdd}},
      // A text that π cannot multiply keeps the display, the repeat operand
      // and NewEntry.
      {.keys = "9 +/- √ StoreA Clear 5 ＋ 3 = RecallA π",
       .displays = {"NAN"},
       .boxes = {SqrtDomainReport(), ErrorDialog(NoNumberError("NAN")),
                 ErrorDialog(VariantError())},
       .state = {.repeatOperand = 3, .newEntry = 0}},
      {.keys = huge + " π", .displays = {huge}, .boxes = {ErrorDialog(OverflowError())}},
  };
}

std::vector<KeySequence> MemoryAndClearingRows() {
  return {
      {.keys = After(kRegistersSet, "RecallA 3"), .displays = {"123"}},
      {.keys = After(kRegistersSet, "ClearA RecallA 5"), .displays = {"5"}},
      {.keys = After(kRegistersSet, "RecallD 5"), .displays = {"-5"}},
      {.keys = After(kRegistersSet, "RecallA ．"), .displays = {"12."}},
      {.keys = After(kRegistersSet, "RecallA +/- +/- +/-"), .displays = {"-12"}},
      {.keys = After(kRegistersSet, "RecallD +/- ．"), .displays = {"0."}},
      {.keys = After(kRegistersSet, "5 ＋ RecallC ="), .displays = {"8"}},
      {.keys = After(kRegistersSet, "5 ＋ 3 = RecallB ＋"), .displays = {"10"}},
      {.keys = After(kRegistersSet, "5 ＋ 3 = RecallB ="), .displays = {"11"}},
      {.keys = After(kRegistersSet, "5 ＋ 3 = StoreE 4"), .displays = {"4"}},
      {.keys = "5 ＋ 3 Clear 4 =", .displays = {"5", "5", "3", "0", "4", "9"}},
      {.keys = "5 ＋ 3 = Clear =", .displays = {"5", "5", "3", "8", "0", "11"}},
      {.keys = "5 ＋ 3 AllClear 4 =", .displays = {"5", "5", "3", "0", "4", "4"}},
      // "Clear" resets only the entry.
      {.keys = "5 ＋ 3 = Clear",
       .displays = {"0"},
       .state = {.accum = 8, .repeatOperand = 3, .pendingOp = kOpAdd, .newEntry = 0}},
      // A click on the division overlay starts afresh.
      {.keys = "8 ÷ 0 = ErrorClr", .displays = {"0"}},
      {.keys = "8 ÷ 0 = ErrorClr 2 ＋ 3 =", .displays = {"5"}},
  };
}

// The calculations of the key benchmark's mix that no row above has.
std::vector<KeySequence> EverydayRows() {
  return {
      {.keys = "1980 × 1.08 =", .displays = {"2138.4"}},
      {.keys = "19.99 × 3 ＋ 5 =", .displays = {"64.97"}},
      {.keys = "12345.678 Clear 9 ＋ 1 =", .displays = {"10"}},
      {.keys = "2.5 +/- × 4 =", .displays = {"-10"}},
      {.keys = "0 e^x ＋ 1 =", .displays = {"2"}},
      {.keys = "12 StoreA AllClear RecallA 3", .displays = {"123"}},
      {.keys = "100 ÷ 8 = StoreC AllClear RecallC × 2 =", .displays = {"25"}},
      {.keys = "3 StoreB AllClear 5 ＋ RecallB = ClearB", .displays = {"8"}},
      {.keys = "5 ＋ 0 = ÷ = ErrorClr", .displays = {"0"}},
  };
}

}  // namespace

std::vector<std::string> KeySequence::Checked(
    const std::vector<std::string>& afterEachToken) const {
  if (afterEachToken.size() == displays.size() || afterEachToken.empty()) return afterEachToken;
  return {afterEachToken.back()};
}

const std::vector<KeySequence>& WorkedKeySequences() {
  static const std::vector<KeySequence> rows = [] {
    std::vector<KeySequence> all;
    for (auto group :
         {EntryRows, OperatorRows, EqualsRows, FunctionRows, MemoryAndClearingRows, EverydayRows}) {
      std::vector<KeySequence> part = group();
      all.insert(all.end(), std::make_move_iterator(part.begin()),
                 std::make_move_iterator(part.end()));
    }
    return all;
  }();
  return rows;
}

const KeySequence* FindWorkedKeySequence(std::string_view keys) {
  for (const KeySequence& row : WorkedKeySequences()) {
    if (row.keys == keys) return &row;
  }
  return nullptr;
}

}  // namespace dentaku::testing
