#pragma once
// The conversions, the arithmetic and the keys of one build of the core,
// behind plain types, so that one program can hold the x87 build and the
// software build side by side and compare what they answer.
//
// A translation unit sees the headers of one build only, so this header
// names no type of the core. FormatProbe.cpp is compiled once per build and
// exports that build's probe under a name of its own: X87Probe() or
// PortableProbe().
//
// Every answer says everything observable: values as their bits, errors by
// class and message. Two builds agree where their answers are equal.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dentaku::fuzz {

// An extended value by its encoding; any pattern, valid or not.
struct Pattern {
  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(Pattern, Pattern) = default;
};

// A message box as the window was asked to show it.
struct ProbeBox {
  int kind;  // BoxKind
  std::string caption;
  std::string text;

  friend bool operator==(const ProbeBox&, const ProbeBox&) = default;
};

// The calculator's whole state after a click, doubles by their bits, and what
// the click asked of the window.
struct ProbeState {
  std::string display;
  std::uint64_t accum = 0;
  std::uint64_t operand = 0;
  std::uint64_t eqResult = 0;
  std::uint64_t repeatOperand = 0;
  std::int32_t pendingOp = 0;
  std::int32_t newEntry = 0;
  std::vector<std::string> registers;
  bool errorClrVisible = false;
  bool button12Visible = false;
  char mark = 0;
  std::vector<ProbeBox> boxes;
  bool closedMainWindow = false;

  friend bool operator==(const ProbeState&, const ProbeState&) = default;
};

// A calculator with a window that records what it is asked to show.
class ProbeCalculator {
 public:
  virtual ~ProbeCalculator() = default;
  // Clicks the control of that number (0 to controlCount - 1).
  virtual const ProbeState& Click(int control) = 0;
  virtual void SetDecimalMark(std::string_view separator) = 0;
};

struct FormatProbe {
  const char* name;
  int controlCount;
  std::string (*controlName)(int control);

  // The encoding of Extended{x}.
  Pattern (*fromDouble)(double x);
  // The encoding of ExtendedFromUint64(v).
  Pattern (*fromUint64)(std::uint64_t v);
  // Sums, differences, products, quotients (plain and checked), square root,
  // sign changes, comparisons, classification and narrowing of a and b.
  std::string (*arithmetic)(Pattern a, Pattern b);
  // The maths library's extended square root and exponential of x, with its
  // reports.
  std::string (*mathLib)(double x);

  std::string (*generalText)(double x, char mark);
  std::string (*patternText)(Pattern x, char mark);
  std::string (*textValue)(std::string_view text, char mark);
  std::string (*textProduct)(std::string_view text, double y, char mark);

  std::unique_ptr<ProbeCalculator> (*calculator)(std::string_view programPath);
};

// The build on the x87's long double and the build on PortableExtended.
const FormatProbe& X87Probe();
const FormatProbe& PortableProbe();

}  // namespace dentaku::fuzz
