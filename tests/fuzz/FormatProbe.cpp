// One build's probe (FormatProbe.h). Everything here but the exported
// function has internal linkage, so the two builds of this file live in one
// program without clashing.
#include "tests/fuzz/FormatProbe.h"

#include <bit>
#include <cstdio>
#include <string>

#include "core/Errors.h"
#include "core/MathLib.h"
#include "core/extended/Extended.h"
#include "core/keys/Calculator.h"
#include "core/numbertext/NumberTexts.h"

namespace dentaku::fuzz {

namespace {

Pattern PatternOf(Extended x) { return {SignExponentOf(x), SignificandOf(x)}; }
Extended ValueOf(Pattern p) { return ExtendedFromBits(p.signExponent, p.significand); }

std::string Hex(Extended x) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04X %016llX", static_cast<unsigned>(SignExponentOf(x)),
                static_cast<unsigned long long>(SignificandOf(x)));
  return buffer;
}

// Bits keep apart values that compare equal: 0.0 gives 0000000000000000 and -0.0 gives
// 8000000000000000.
std::string Hex(double x) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return buffer;
}

std::string Raised(const Exception& error) {
  return std::string("raised ") + error.ClassName() + ": " + error.Message();
}

// The result of an operation that may raise one of the core's errors.
template <typename Operation>
std::string Answer(Operation operation) {
  // The operation's return type picks the Hex overload: an Extended answers with 4 and 16 digits,
  // a double with 16. An error not derived from Exception is not caught here and reaches the
  // caller.
  try {
    return Hex(operation());
  } catch (const Exception& error) {
    return Raised(error);
  }
}

std::string Arithmetic(Pattern pa, Pattern pb) {
  const Extended a = ValueOf(pa);
  const Extended b = ValueOf(pb);
  std::string out;
  // Ends each answer with a newline, because the comparison of two builds walks the text line by
  // line and quotes just the lines that differ.
  auto add = [&](const char* name, const std::string& answer) {
    out += name;
    out += ' ';
    out += answer;
    out += '\n';
  };
  // The plain operators run outside Answer: an Exception from one of them would leave Arithmetic
  // and lose the lines built so far.
  add("a+b", Hex(a + b));
  add("a-b", Hex(a - b));
  add("a*b", Hex(a * b));
  add("a/b", Hex(a / b));
  add("b/a", Hex(b / a));
  add("sqrt(a)", Hex(Sqrt(a)));
  add("sqrt(b)", Hex(Sqrt(b)));
  add("-a", Hex(-a));
  add("abs(a)", Hex(Abs(a)));
  add("CheckedAdd", Answer([&] { return CheckedAdd(a, b); }));
  add("CheckedSub", Answer([&] { return CheckedSub(a, b); }));
  add("CheckedMul", Answer([&] { return CheckedMul(a, b); }));
  add("CheckedDiv", Answer([&] { return CheckedDiv(a, b); }));
  add("double(a)", Hex(static_cast<double>(a)));
  add("double(b)", Hex(static_cast<double>(b)));
  add("Narrow(a)", Answer([&] { return Narrow(a); }));
  add("Narrow(b)", Answer([&] { return Narrow(b); }));
  // The order here must match the label given to add below. With a and b both 1 the string is
  // 100101001001.
  const bool flags[] = {a == b,   a != b,      a<b, a <= b, a> b, a >= b,   IsNaN(a),
                        IsInf(a), IsFinite(a), IsNaN(b),          IsInf(b), IsFinite(b)};
  std::string bits;
  for (bool flag : flags) bits += flag ? '1' : '0';
  add("== != < <= > >= nan(a) inf(a) finite(a) nan(b) inf(b) finite(b)", bits);
  return out;
}

class RecordedReports : public MathErrorReport {
 public:
  void Show(const std::string& text) override { shown += "report \"" + text + "\"\n"; }
  std::string shown;
};

std::string MathLibOf(double x) {
  // One recorder serves both calls, and its text is read after them; the square root runs first,
  // so its reports come before those of the exponential.
  RecordedReports reports;
  std::string out = "MathSqrt " + Hex(MathSqrt(x, reports)) + "\n";
  out += "MathExp " + Hex(MathExp(x, reports)) + "\n";
  return out + reports.shown;
}

template <typename Conversion>
std::string TextOrError(Conversion convert) {
  try {
    return convert();
  } catch (const Exception& error) {
    return Raised(error);
  }
}

std::string GeneralTextOf(double x, char mark) {
  return TextOrError([&] { return NumberTexts(mark).GeneralText(x).str(); });
}

// Taking a pattern rather than a double lets the caller format values that lie between or beyond
// the doubles.
std::string PatternTextOf(Pattern x, char mark) {
  return TextOrError([&] { return NumberTexts(mark).PatternText(ValueOf(x)).str(); });
}

std::string TextValueOf(std::string_view text, char mark) {
  return Answer([&] { return NumberTexts(mark).TextValue(text); });
}

std::string TextProductOf(std::string_view text, double y, char mark) {
  return TextOrError([&] { return NumberTexts(mark).TextProduct(text, y).str(); });
}

class RecordingWindow : public WindowOps {
 public:
  explicit RecordingWindow(ProbeState& state) : state_(state) {}
  void ShowBox(const MessageBox& box) override {
    state_.boxes.push_back({static_cast<int>(box.kind), box.caption, box.text});
  }
  void CloseMainWindow() override { state_.closedMainWindow = true; }

 private:
  ProbeState& state_;
};

class Probed : public ProbeCalculator {
 public:
  explicit Probed(std::string_view programPath)
      : window_(state_), calculator_(window_, programPath, NumberTexts('.')) {}

  // The reference returned is to the one state kept here, which the next Click overwrites.
  const ProbeState& Click(int control) override {
    // The window writes the boxes and the close flag while the click runs, so both are emptied
    // first; otherwise those of the previous click would count again.
    state_.boxes.clear();
    state_.closedMainWindow = false;
    calculator_.Click(static_cast<Control>(control));
    const CalcState& s = calculator_.State();
    state_.display.assign(s.Edit1.view());
    // As bits, a NaN equals itself and 0.0 differs from -0.0 when two states are compared with ==.
    state_.accum = std::bit_cast<std::uint64_t>(s.Accum);
    state_.operand = std::bit_cast<std::uint64_t>(s.Operand);
    state_.eqResult = std::bit_cast<std::uint64_t>(s.EqResult);
    state_.repeatOperand = std::bit_cast<std::uint64_t>(s.RepeatOperand);
    state_.pendingOp = s.PendingOp;
    state_.newEntry = s.NewEntry;
    state_.registers.assign(s.EditMem.begin(), s.EditMem.end());
    state_.errorClrVisible = s.ButtonErrorClrVisible;
    state_.button12Visible = s.Button12Visible;
    state_.mark = calculator_.Texts().Mark();
    return state_;
  }

  // Writes nothing to the state; the new mark appears in ProbeState::mark after the next Click.
  void SetDecimalMark(std::string_view separator) override {
    calculator_.SetDecimalMark(separator);
  }

 private:
  // Members are constructed in this order: the window keeps a reference to state_, and calculator_
  // is given the window, so the order must stay.
  ProbeState state_;
  RecordingWindow window_;
  Calculator calculator_;
};

std::unique_ptr<ProbeCalculator> NewCalculator(std::string_view programPath) {
  return std::make_unique<Probed>(programPath);
}

std::string NameOf(int control) { return std::string(ControlName(static_cast<Control>(control))); }

// The initializers are positional and must follow the field order of FormatProbe. The lambdas
// capture nothing, which is what lets them convert to plain function pointers.
const FormatProbe kProbe = {
#if DENTAKU_EXTENDED_IS_PORTABLE
    "portable",
#else
    "x87",
#endif
    kControlCount,
    NameOf,
    [](double x) { return PatternOf(Extended{x}); },
    [](std::uint64_t v) { return PatternOf(ExtendedFromUint64(v)); },
    Arithmetic,
    MathLibOf,
    GeneralTextOf,
    PatternTextOf,
    TextValueOf,
    TextProductOf,
    NewCalculator,
};

}  // namespace

#if DENTAKU_EXTENDED_IS_PORTABLE
const FormatProbe& PortableProbe() { return kProbe; }
#else
const FormatProbe& X87Probe() { return kProbe; }
#endif

}  // namespace dentaku::fuzz
