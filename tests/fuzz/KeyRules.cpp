/*
 * Checks one click of the calculator against the rule of its key and aborts with a report when
 * they disagree. CheckKeyRule receives the state before and after the click with the boxes shown,
 * wraps them in a Rule and hands it to the check for that control. The checks work out the
 * expected values again from the earlier state, compare them, and call Rule::Unchanged with a mask
 * of the parts the key may write, so a stray change elsewhere is caught too. Nothing is kept
 * between clicks.
 */
#include "tests/fuzz/KeyRules.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/MathLib.h"
#include "core/keys/Calculator.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/common/ErrorTexts.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/NumberTextChecks.h"

namespace dentaku::fuzz {

namespace {

// The parts of the state, to say which a key may change.
enum Field : unsigned {
  // A set bit exempts that part from Rule::Unchanged, and masks are joined with |; a part left out
  // must be the same after the click.
  kDisplay = 1u << 0,
  kAccum = 1u << 1,
  kOperand = 1u << 2,
  kEqResult = 1u << 3,
  kRepeat = 1u << 4,
  kPending = 1u << 5,
  kNewEntry = 1u << 6,
  kRegisters = 1u << 7,
  kErrorClr = 1u << 8,
  kButton12 = 1u << 9,
};
// Operand, the registers and the two buttons are left out: a full reset must keep them, except
// that each button's own key adds its bit.
constexpr unsigned kFullReset = kDisplay | kAccum | kEqResult | kRepeat | kPending | kNewEntry;

// Compares bits, so 0.0 and -0.0 differ and a NaN equals itself, both the reverse of ==.
bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A double that a result narrows to; an infinity where it lies beyond the
// double range (the floating-point environment masks the overflow).
double NarrowedOrInfinity(Extended x) { return static_cast<double>(x); }

std::string Number(double x) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

std::string Describe(const CalcState& s) {
  return "display " + Quoted(s.Edit1.view()) + ", Accum " + Number(s.Accum) + ", Operand " +
         Number(s.Operand) + ", EqResult " + Number(s.EqResult) + ", RepeatOperand " +
         Number(s.RepeatOperand) + ", PendingOp " + std::to_string(s.PendingOp) + ", NewEntry " +
         std::to_string(s.NewEntry);
}

// Holds references to the caller's states and boxes and a view of its path, so it must not outlive
// the click being checked.
class Rule {
 public:
  Rule(Control control, const CalcState& before, const CalcState& after,
       const std::vector<MessageBox>& boxes, std::string_view programPath, char mark)
      : control_(control),
        before_(before),
        after_(after),
        boxes_(boxes),
        programPath_(programPath),
        texts_(mark) {}

  // Does not return when the rule is broken, so later checks may build on earlier ones.
  void Expect(bool ok, std::string_view rule) const {
    if (ok) return;
    std::string detail = std::string(ControlName(control_)) + "\n  before: " + Describe(before_) +
                         "\n  after:  " + Describe(after_) + "\n  boxes:";
    for (const MessageBox& box : boxes_) detail += " " + Quoted(box.text);
    Fail(rule, detail);
  }

  // Every part outside `changed` is as it was.
  void Unchanged(unsigned changed) const {
    const CalcState& b = before_;
    const CalcState& a = after_;
    // With changed = kDisplay (1), kAccum (2) gives 1 & 2 = 0 and so must be equal, while kDisplay
    // passes whatever it holds.
    auto same = [&](Field field, bool equal) { return (changed & field) != 0 || equal; };
    Expect(same(kDisplay, a.Edit1 == b.Edit1.view()), "the display is unchanged");
    Expect(same(kAccum, Same(a.Accum, b.Accum)), "Accum is unchanged");
    Expect(same(kOperand, Same(a.Operand, b.Operand)), "Operand is unchanged");
    Expect(same(kEqResult, Same(a.EqResult, b.EqResult)), "EqResult is unchanged");
    Expect(same(kRepeat, Same(a.RepeatOperand, b.RepeatOperand)), "RepeatOperand is unchanged");
    Expect(same(kPending, a.PendingOp == b.PendingOp), "PendingOp is unchanged");
    Expect(same(kNewEntry, a.NewEntry == b.NewEntry), "NewEntry is unchanged");
    Expect(same(kRegisters, a.EditMem == b.EditMem), "the registers are unchanged");
    Expect(same(kErrorClr, a.ButtonErrorClrVisible == b.ButtonErrorClrVisible),
           "ButtonErrorClr keeps its visibility");
    Expect(same(kButton12, a.Button12Visible == b.Button12Visible),
           "Button12 keeps its visibility");
  }

  void OtherRegistersUnchanged(int reg) const {
    for (int i = 0; i < kRegisterCount; ++i) {
      Expect(i == reg || after_.EditMem[i] == before_.EditMem[i], "other registers are unchanged");
    }
  }

  void NoBox() const { Expect(boxes_.empty(), "the key shows no box"); }

  void Boxes(const std::vector<MessageBox>& expected) const {
    Expect(boxes_ == expected, "the key shows its boxes");
  }

  // The error dialog for `message`, and no other box.
  void OneErrorBox(const std::string& message) const {
    // The size must be checked first: Expect aborts on an empty list before boxes_[0] is read.
    Expect(boxes_.size() == 1, "the key shows one box, the error dialog");
    Expect(boxes_[0] == testing::ErrorDialog(message, ApplicationTitle(programPath_)),
           "the error dialog shows the error");
  }

  std::string_view ProgramPath() const { return programPath_; }
  char Mark() const { return texts_.Mark(); }
  const NumberTexts& Texts() const { return texts_; }

 private:
  Control control_;
  const CalcState& before_;
  const CalcState& after_;
  const std::vector<MessageBox>& boxes_;
  std::string_view programPath_;
  NumberTexts texts_;
};

// TextValue of the text, or the message of the error that refuses it.
std::optional<double> Read(std::string_view text, char mark, std::string& message) {
  try {
    return NumberTexts(mark).TextValue(text);
  } catch (const Exception& error) {
    message = error.Message();
    return std::nullopt;
  }
}

std::string OverflowMessage() { return testing::OverflowError().message; }

// An operator key first completes the waiting operation on Accum and the display, then records
// itself to wait in turn. With 2 + 3 and then another operator, Accum 2 and Operand 3 give a
// display and an Accum of 5.
void CheckOperator(const Rule& r, PendingOpCode code, const CalcState& b, const CalcState& a) {
  if (b.NewEntry != 0) {
    // Nothing is read: only the waiting operation is replaced.
    r.NoBox();
    r.Expect(a.PendingOp == code, "PendingOp records the key");
    r.Unchanged(kPending);
    return;
  }
  std::string message;
  const std::optional<double> operand = Read(b.Edit1.view(), r.Mark(), message);
  if (!operand) {
    r.OneErrorBox(message);
    r.Unchanged(0);
    return;
  }
  r.Expect(Same(a.Operand, *operand), "Operand is the display's value");
  const Extended accum = b.Accum;
  std::optional<std::string> shown;  // nothing written: the display keeps its text
  bool divisionByZero = false;
  switch (b.PendingOp) {
    case kOpAdd:
    case kOpMultiply:
    case kOpDivide: {
      // -0 also counts as zero here. Nothing is put in shown, so the divisor stays on the display
      // and becomes Accum: 8 divided by 0 leaves 0, not 8.
      if (b.PendingOp == kOpDivide && *operand == 0) {
        divisionByZero = true;
        break;
      }
      const Extended result = b.PendingOp == kOpAdd        ? accum + *operand
                              : b.PendingOp == kOpMultiply ? accum * *operand
                                                           : accum / *operand;
      const double narrowed = NarrowedOrInfinity(result);
      if (std::isinf(narrowed)) {
        // The narrowing overflows before anything is written.
        r.OneErrorBox(OverflowMessage());
        r.Unchanged(kOperand);
        return;
      }
      shown = r.Texts().GeneralText(narrowed);
      break;
    }
    case kOpSubtract:
      // Subtraction has no overflow test of its own: a difference too large for a double is
      // written out and found when the text is read back below.
      shown = r.Texts().PatternText(accum - *operand);  // unnarrowed
      break;
    default: break;
  }
  const std::string display = shown ? *shown : b.Edit1.str();
  r.Expect(a.Edit1 == display, "the display shows the completed operation");
  // Accum comes from the text, not from the result, so digits the text leaves out are gone from
  // it.
  const std::optional<double> accumShown = Read(display, r.Mark(), message);
  if (!accumShown) {
    // Reading the written text back overflows; the text stays.
    r.OneErrorBox(message);
    r.Expect(message == OverflowMessage(), "only an overflow ends the key after the read");
    r.Unchanged(kOperand | kDisplay);
    return;
  }
  r.NoBox();
  r.Expect(Same(a.Accum, *accumShown), "Accum is the value of the text shown");
  r.Expect(a.PendingOp == code && a.NewEntry == 1, "the key records itself and sets NewEntry");
  // A button already shown stays shown; a successful operation does not hide it.
  r.Expect(a.ButtonErrorClrVisible == (b.ButtonErrorClrVisible || divisionByZero),
           "ButtonErrorClr shows on division by zero");
  r.Unchanged(kDisplay | kAccum | kOperand | kPending | kNewEntry | kErrorClr);
}

void CheckEquals(const Rule& r, const CalcState& b, const CalcState& a) {
  std::string message;
  const std::optional<double> value = Read(b.Edit1.view(), r.Mark(), message);
  if (!value) {
    r.OneErrorBox(message);
    r.Unchanged(0);
    return;
  }
  const double operand = b.NewEntry == 0 ? *value : b.Operand;
  r.Expect(Same(a.Operand, operand), "Operand is read only from a new entry");
  // A RepeatOperand of 0 means none is recorded. For 2 + 3 =, x is 3 and the result 5, and 3 is
  // recorded; a second = then computes 5 + 3 = 8 from Accum and the recorded 3.
  const double x = b.RepeatOperand != 0 ? b.RepeatOperand : operand;
  const Extended accum = b.Accum;
  // With no operation waiting, or on division by zero, the result stays the display's value.
  Extended result = *value;
  bool divisionByZero = false;
  switch (b.PendingOp) {
    case kOpAdd: result = accum + x; break;
    case kOpSubtract: result = accum - x; break;
    case kOpMultiply: result = accum * x; break;
    case kOpDivide:
      if (x == 0) {
        divisionByZero = true;
      } else {
        result = accum / x;
      }
      break;
    default: break;
  }
  const double narrowed = NarrowedOrInfinity(result);
  if (std::isinf(narrowed)) {
    r.OneErrorBox(OverflowMessage());
    // EqResult takes the display's value before the result is narrowed, so an overflow leaves it
    // there while Accum, the display and RepeatOperand keep what they had.
    r.Expect(Same(a.EqResult, *value), "EqResult holds the display's value");
    r.Unchanged(kOperand | kEqResult);
    return;
  }
  r.NoBox();
  r.Expect(Same(a.EqResult, narrowed) && Same(a.Accum, narrowed), "Accum is the result");
  r.Expect(a.Edit1 == r.Texts().PatternText(narrowed),
           "the display shows the result by the pattern");
  r.Expect(Same(a.RepeatOperand, b.RepeatOperand != 0 ? b.RepeatOperand : *value),
           "RepeatOperand records the display's value");
  r.Expect(a.NewEntry == 1, "NewEntry is 1");
  r.Expect(a.ButtonErrorClrVisible == (b.ButtonErrorClrVisible || divisionByZero),
           "ButtonErrorClr shows on division by zero");
  // kPending is left out: the operation must still be waiting, so that = can be pressed again.
  r.Unchanged(kDisplay | kAccum | kOperand | kEqResult | kRepeat | kNewEntry | kErrorClr);
}

void CheckSqrt(const Rule& r, const CalcState& b, const CalcState& a) {
  std::string message;
  const std::optional<double> value = Read(b.Edit1.view(), r.Mark(), message);
  if (!value) {
    r.OneErrorBox(message);
    r.Unchanged(0);
    return;
  }
  r.Expect(Same(a.Operand, b.NewEntry == 0 ? *value : b.Operand),
           "Operand is read from a new entry");
  if (*value < 0) {
    // The maths library reports the domain error; its NaN is then shown and
    // cannot be read back.
    r.Expect(a.Edit1 == "NAN", "the square root of a negative shows NAN");
    // The lists are compared in order: the library's report comes first, then the dialog for the
    // NAN that could not be read.
    r.Boxes(
        {testing::SqrtDomainReport(ProgramFileName(r.ProgramPath())),
         testing::ErrorDialog(testing::NoNumberError("NAN"), ApplicationTitle(r.ProgramPath()))});
    r.Unchanged(kDisplay | kOperand);
    return;
  }
  r.NoBox();
  r.Expect(a.Edit1 == r.Texts().GeneralText(static_cast<double>(Sqrt(Extended{*value}))),
           "the display shows the square root");
  r.Expect(Same(a.Accum, r.Texts().TextValue(a.Edit1.view())), "Accum is the value shown");
  // NewEntry 0 makes the shown root count as typed: a digit key after it is appended, and an
  // operator reads it as its operand.
  r.Expect(a.NewEntry == 0, "NewEntry is 0");
  r.Unchanged(kDisplay | kAccum | kOperand | kNewEntry);
}

void CheckShisu(const Rule& r, const CalcState& b, const CalcState& a,
                const std::vector<MessageBox>& boxes) {
  std::string message;
  const std::optional<double> value = Read(b.Edit1.view(), r.Mark(), message);
  if (!value) {
    r.OneErrorBox(message);
    r.Unchanged(0);
    return;
  }
  r.Expect(Same(a.Operand, b.NewEntry == 0 ? *value : b.Operand),
           "Operand is read from a new entry");
  // A value equal to kExpLimit is still computed. The refusal comes after Operand is taken, so
  // Operand may change even then.
  if (*value > kExpLimit) {
    r.Expect(boxes.size() == 1 && boxes[0] == testing::ExpRefusal(),
             "an exponent above the limit is refused with its box");
    r.Unchanged(kOperand);
    return;
  }
  r.NoBox();
  const double shown = r.Texts().TextValue(a.Edit1.view());
  if (*value <= kExpUnderflowLimit) {
    r.Expect(a.Edit1 == "0", "a very negative exponent gives 0");
  } else {
    // std::exp works in double here, so the value is compared within a tolerance, not as exact
    // text like the square root.
    r.Expect(Within15Digits(shown, std::exp(*value)), "the display shows e to the power x");
  }
  r.Expect(Same(a.Accum, shown), "Accum is the value shown");
  r.Expect(a.NewEntry == 0, "NewEntry is 0");
  r.Unchanged(kDisplay | kAccum | kOperand | kNewEntry);
}

void CheckPi(const Rule& r, const CalcState& b, const CalcState& a) {
  const std::string pi = std::string("3") + r.Mark() + "14159265358979";
  std::string expected;
  // When a new entry is due, or the display is a plain 0, pi itself is written; any other number
  // is multiplied by it.
  if (b.NewEntry == 1 || b.Edit1 == "0") {
    expected = pi;
  } else if (b.Edit1 == "-0") {
    expected = "-" + pi;
  } else {
    try {
      expected = r.Texts().TextProduct(b.Edit1.view(), kPi);
    } catch (const Exception& error) {
      r.OneErrorBox(error.Message());
      r.Unchanged(0);
      return;
    }
  }
  r.NoBox();
  r.Expect(a.Edit1 == expected, "the display shows pi or the product with pi");
  r.Expect(Same(a.RepeatOperand, +0.0) && a.NewEntry == 0, "RepeatOperand and NewEntry are 0");
  // Accum and Operand stay: the result counts as a typed entry, which the next operator or =
  // reads.
  r.Unchanged(kDisplay | kRepeat | kNewEntry);
}

void CheckEntryKey(const Rule& r, Control control, const CalcState& b, const CalcState& a) {
  r.NoBox();
  // The point key writes the decimal mark in force, and only one.
  if (control == Control::ButtonDot && b.NewEntry != 1 &&
      b.Edit1.view().find(r.Mark()) != std::string_view::npos) {
    r.Unchanged(0);  // a second mark changes nothing at all
    return;
  }
  std::string text = b.NewEntry == 1 ? "" : b.Edit1.str();
  unsigned changed = kDisplay | kRepeat | kNewEntry;
  if (control == Control::ButtonDot) {
    text = (b.NewEntry == 1 ? "0" : text) + r.Mark();
  } else if (control == Control::ButtonMinPlus) {
    // The sign key toggles: 5 becomes -5 and then 5 again. On an empty text, which is also what a
    // due new entry starts from, it leaves just "-", and that shows Button12.
    text = text.starts_with('-') ? text.substr(1) : "-" + text;
    const bool broken = text.empty() || text == "-";
    r.Expect(a.Button12Visible == (b.Button12Visible || broken),
             "Button12 shows on a broken entry");
    changed |= kButton12;
  } else {
    // A lone zero is replaced, not extended: 0 then 7 gives 7, -0 then 7 gives -7, and 0 then 0
    // gives 0 again.
    if (text == "0") text.clear();
    if (text == "-0") text = "-";
    // Relies on the digit keys having the control numbers 0 to 9.
    text += static_cast<char>('0' + static_cast<int>(control));
  }
  r.Expect(a.Edit1 == text, "the entry key builds the display text");
  // Clearing RepeatOperand makes the next = use the number now typed instead of the one recorded.
  r.Expect(Same(a.RepeatOperand, +0.0) && a.NewEntry == 0, "RepeatOperand and NewEntry are 0");
  r.Unchanged(changed);
}

// Checks the reset values only; the caller follows it with Unchanged and its own mask, because the
// button that must hide differs by key.
void CheckFullReset(const Rule& r, const CalcState& a) {
  r.NoBox();
  r.Expect(a.Edit1 == "0" && Same(a.Accum, +0.0) && Same(a.EqResult, +0.0) &&
               Same(a.RepeatOperand, +0.0) && a.PendingOp == kOpNone && a.NewEntry == 0,
           "the full reset");
}

}  // namespace

void CheckKeyRule(Control control, const CalcState& before, const CalcState& after,
                  const std::vector<MessageBox>& boxes, std::string_view programPath, char mark) {
  const Rule r(control, before, after, boxes, programPath, mark);
  const CalcState& b = before;
  const CalcState& a = after;
  const int c = static_cast<int>(control);
  // The range tests rely on the order of Control's enumerators: a control inserted inside a range
  // would be checked by that range's rule.
  if (control <= Control::ButtonMinPlus) return CheckEntryKey(r, control, b, a);
  if (control >= Control::ButtonPlus && control <= Control::ButtonWaru) {
    // ButtonPlus gives kOpAdd and each following control the next code, so both enums must list
    // the operations in the same order.
    const int code = c - static_cast<int>(Control::ButtonPlus) + kOpAdd;
    return CheckOperator(r, static_cast<PendingOpCode>(code), b, a);
  }
  if (control >= Control::ButtonM_A && control <= Control::ButtonM_F) {
    const int reg = c - static_cast<int>(Control::ButtonM_A);
    r.NoBox();
    r.Expect(a.EditMem[reg] == b.Edit1.view(), "a store copies the display exactly");
    r.OtherRegistersUnchanged(reg);
    return r.Unchanged(kRegisters);
  }
  if (control >= Control::ButtonMemAR && control <= Control::Button11) {
    const int reg = c - static_cast<int>(Control::ButtonMemAR);
    r.NoBox();
    // The register compared is the one after the click; Unchanged then shows that it still holds
    // its earlier text.
    r.Expect(a.Edit1 == a.EditMem[reg] && a.NewEntry == 0, "a recall copies the register exactly");
    return r.Unchanged(kDisplay | kNewEntry);
  }
  if (control >= Control::ButtonM_AClr && control <= Control::ButtonM_FClr) {
    const int reg = c - static_cast<int>(Control::ButtonM_AClr);
    r.NoBox();
    r.Expect(a.EditMem[reg] == "0", "clearing a register writes 0");
    r.OtherRegistersUnchanged(reg);
    return r.Unchanged(kRegisters);
  }
  switch (control) {
    case Control::ButtonEq: return CheckEquals(r, b, a);
    case Control::ButtonSqrt: return CheckSqrt(r, b, a);
    case Control::ButtonShisu: return CheckShisu(r, b, a, boxes);
    case Control::ButtonPI: return CheckPi(r, b, a);
    case Control::ButtonClear:
      r.NoBox();
      // Accum and PendingOp survive, so 8 + 5, Clear, 2, = gives 10.
      r.Expect(a.Edit1 == "0" && a.NewEntry == 0, "Clear gives 0 and NewEntry 0");
      return r.Unchanged(kDisplay | kNewEntry);
    case Control::ButtonAllClear: CheckFullReset(r, a); return r.Unchanged(kFullReset);
    case Control::ButtonErrorClr:
      CheckFullReset(r, a);
      r.Expect(!a.ButtonErrorClrVisible, "the click hides ButtonErrorClr");
      return r.Unchanged(kFullReset | kErrorClr);
    case Control::Button12:
      CheckFullReset(r, a);
      r.Expect(!a.Button12Visible, "the click hides Button12");
      return r.Unchanged(kFullReset | kButton12);
    default: Fail("a control without a rule", ControlName(control));
  }
}

}  // namespace dentaku::fuzz
