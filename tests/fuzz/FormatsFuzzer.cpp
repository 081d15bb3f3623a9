// The x87 build and the software build of the core, fed the same input, must
// answer the same to the bit. The first byte chooses the setting: bit 0 set
// reads the rest as key presses, bit 1 set starts with the decimal mark ",".
//
// Key presses are those of fuzz_keys (a byte below 252 clicks control byte
// mod 42; 252 and 253 switch the mark to ",", 254 and 255 back to "."), on a
// calculator of each build; after every click both have the same state and
// have shown the same boxes.
//
// Otherwise the next 8 bytes are a double x, the next 10 and 10 two x87
// encodings a and b (significand, then sign and exponent, little-endian),
// missing bytes being zero, and the rest a text. Both builds must agree on
// the conversions of x to extended, the arithmetic of a and b and of x and a,
// the maths library on x, GeneralText of x, PatternText of x, a and b, and
// TextValue and TextProduct (by x and by pi) of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/extended/FloatEnv.h"
#include "tests/fuzz/FormatProbe.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace dentaku;
using namespace dentaku::fuzz;

constexpr std::size_t kMaxKeys = 10000;  // as fuzz_keys
constexpr int kFirstMarkByte = 252;
constexpr std::string_view kProgramPath = "/usr/bin/dentaku";
// The factor of "π" (Calculator.h), the double closest to pi.
constexpr double kPi = 3.141592653589793;

std::string Hex(Pattern p) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04X %016llX", static_cast<unsigned>(p.signExponent),
                static_cast<unsigned long long>(p.significand));
  return buffer;
}

std::string Hex(std::uint64_t bits) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(bits));
  return buffer;
}

std::string Hex(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return Hex(bits);
}

std::string HexText(std::string_view text) {
  std::string out;
  char buffer[4];
  for (unsigned char c : text) {
    std::snprintf(buffer, sizeof buffer, "%02X", c);
    out += buffer;
  }
  return out;
}

const FormatProbe& x87 = X87Probe();
const FormatProbe& portable = PortableProbe();

// Reports the lines in which two answers differ.
std::string_view Line(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return {};
  const std::size_t end = std::min(text.find('\n', pos), text.size());
  const std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  return line;
}

void Same(const char* what, const std::string& inputs, const std::string& a, const std::string& b) {
  if (a == b) return;
  std::string detail = inputs;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    const std::string_view lineA = Line(a, i);
    const std::string_view lineB = Line(b, j);
    if (lineA == lineB) continue;
    detail += "\n  " + std::string(x87.name) + ": " + std::string(lineA) + "\n  " + portable.name +
              ": " + std::string(lineB);
  }
  Fail(std::string("the formats differ: ") + what, detail);
}

void SamePattern(const char* what, const std::string& inputs, Pattern a, Pattern b) {
  Same(what, inputs, Hex(a), Hex(b));
}

Pattern ReadPattern(const std::uint8_t* bytes) {
  Pattern p;
  std::memcpy(&p.significand, bytes, sizeof p.significand);
  p.signExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  return p;
}

void CompareNumbers(const std::uint8_t* data, std::size_t size, char mark) {
  std::uint8_t bytes[29] = {};
  const std::size_t head = size < sizeof bytes ? size : sizeof bytes;
  std::memcpy(bytes, data, head);
  double x;
  std::memcpy(&x, bytes + 1, sizeof x);
  const Pattern a = ReadPattern(bytes + 9);
  const Pattern b = ReadPattern(bytes + 19);
  const std::string_view text(reinterpret_cast<const char*>(data) + head, size - head);

  const std::string numbers =
      "x " + Hex(x) + ", a " + Hex(a) + ", b " + Hex(b) + ", mark '" + std::string(1, mark) + "'";
  const Pattern px = x87.fromDouble(x);
  SamePattern("Extended{x}", numbers, px, portable.fromDouble(x));
  SamePattern("ExtendedFromUint64", numbers, x87.fromUint64(a.significand),
              portable.fromUint64(a.significand));
  Same("arithmetic of a and b", numbers, x87.arithmetic(a, b), portable.arithmetic(a, b));
  Same("arithmetic of x and a", numbers, x87.arithmetic(px, a), portable.arithmetic(px, a));
  Same("the maths library", numbers, x87.mathLib(x), portable.mathLib(x));
  Same("GeneralText of x", numbers, x87.generalText(x, mark), portable.generalText(x, mark));
  Same("PatternText of x", numbers, x87.patternText(px, mark), portable.patternText(px, mark));
  Same("PatternText of a", numbers, x87.patternText(a, mark), portable.patternText(a, mark));
  Same("PatternText of b", numbers, x87.patternText(b, mark), portable.patternText(b, mark));

  const std::string texts = numbers + ", text " + Quoted(text) + " (hex " + HexText(text) + ")";
  Same("TextValue", texts, x87.textValue(text, mark), portable.textValue(text, mark));
  Same("TextProduct by x", texts, x87.textProduct(text, x, mark),
       portable.textProduct(text, x, mark));
  Same("TextProduct by pi", texts, x87.textProduct(text, kPi, mark),
       portable.textProduct(text, kPi, mark));
}

std::string Describe(const ProbeState& s) {
  std::string out = "display " + Quoted(s.display) + "\n  Accum " + Hex(s.accum) + ", Operand " +
                    Hex(s.operand) + ", EqResult " + Hex(s.eqResult) + ", RepeatOperand " +
                    Hex(s.repeatOperand) + ", PendingOp " + std::to_string(s.pendingOp) +
                    ", NewEntry " + std::to_string(s.newEntry) + ", mark '" +
                    std::string(1, s.mark) + "'\n  registers";
  for (const std::string& reg : s.registers) out += " " + Quoted(reg);
  out += std::string("\n  ButtonErrorClr ") + (s.errorClrVisible ? "shown" : "hidden") +
         ", Button12 " + (s.button12Visible ? "shown" : "hidden") +
         (s.closedMainWindow ? ", main window closed" : "") + "\n  boxes:";
  for (const ProbeBox& box : s.boxes) {
    out +=
        " [" + std::to_string(box.kind) + " " + Quoted(box.caption) + " " + Quoted(box.text) + "]";
  }
  return out;
}

void CompareKeys(const std::uint8_t* data, std::size_t size, char mark) {
  std::unique_ptr<ProbeCalculator> onX87 = x87.calculator(kProgramPath);
  std::unique_ptr<ProbeCalculator> onPortable = portable.calculator(kProgramPath);
  const std::string_view initialMark = mark == ',' ? "," : ".";
  onX87->SetDecimalMark(initialMark);
  onPortable->SetDecimalMark(initialMark);
  const std::size_t keys = size < kMaxKeys ? size : kMaxKeys;
  for (std::size_t i = 0; i < keys; ++i) {
    if (data[i] >= kFirstMarkByte) {
      const std::string_view separator = data[i] < kFirstMarkByte + 2 ? "," : ".";
      onX87->SetDecimalMark(separator);
      onPortable->SetDecimalMark(separator);
      continue;
    }
    const int control = data[i] % x87.controlCount;
    const ProbeState& a = onX87->Click(control);
    const ProbeState& b = onPortable->Click(control);
    if (a == b) continue;
    Fail("the formats differ after a click",
         "key " + std::to_string(i + 1) + ", " + x87.controlName(control) + "\n  " + x87.name +
             ": " + Describe(a) + "\n  " + portable.name + ": " + Describe(b));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (x87.controlCount != portable.controlCount) Fail("the builds have different controls");
  if (size == 0) return 0;
  const char mark = (data[0] & 2) != 0 ? ',' : '.';
  if ((data[0] & 1) != 0) {
    CompareKeys(data + 1, size - 1, mark);
  } else {
    CompareNumbers(data, size, mark);
  }
  if (!(CurrentFloatEnv() == CalculatorFloatEnv())) Fail("floating-point environment changed");
  return 0;
}
