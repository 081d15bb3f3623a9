// Arbitrary bit patterns through GeneralText and PatternText: 8 bytes as a
// double, the next 10 as an x87 extended value, one more byte choosing the
// decimal mark. Neither conversion may fail; both write only number texts,
// and what they write reads back as the value they were given.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Errors.h"
#include "core/extended/FloatEnv.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/NumberTextChecks.h"

namespace {

using namespace dentaku;
using namespace dentaku::fuzz;

// Valid x87 encodings: the explicit integer bit is set exactly when the
// exponent field is not zero. Others (unnormals, pseudo-denormals and the
// like) have no value to read back; they must still give a number text.
bool IsCanonical(std::uint16_t signExponent, std::uint64_t significand) {
  const bool integerBit = (significand >> 63) != 0;
  return integerBit == ((signExponent & 0x7FFF) != 0);
}

// The encoding, which both formats share, and the nearest double.
std::string Describe(Extended x, const std::string& text) {
  char value[96];
  std::snprintf(value, sizeof value, "pattern %04X %016llX (%.17g)",
                static_cast<unsigned>(SignExponentOf(x)),
                static_cast<unsigned long long>(SignificandOf(x)), static_cast<double>(x));
  return std::string(value) + " gave " + Quoted(text);
}

template <typename Conversion>
std::string Convert(const char* name, Conversion convert) {
  try {
    return convert();
  } catch (const std::exception& error) {
    Fail(std::string(name) + " threw", error.what());
  }
}

void CheckSpecial(Extended x, const std::string& text, const char* name) {
  if (IsNaN(x) && text != "NAN") Fail(std::string(name) + " of a NaN", Describe(x, text));
  if (IsInf(x) && text != (x < Extended{} ? "-INF" : "INF")) {
    Fail(std::string(name) + " of an infinity", Describe(x, text));
  }
}

void CheckGeneralText(double x, char mark) {
  const std::string text =
      Convert("GeneralText", [&] { return NumberTexts(mark).GeneralText(x).str(); });
  if (!IsNumberText(text, mark)) Fail("GeneralText wrote no number text", Describe(x, text));
  CheckSpecial(x, text, "GeneralText");
  if (!std::isfinite(x)) return;
  try {
    const double back = NumberTexts(mark).TextValue(text);
    if (BeyondDoubleRange(text)) Fail("read back beyond the double range", Describe(x, text));
    if (!Within15Digits(back, x)) Fail("GeneralText read back", Describe(x, text));
  } catch (const EOverflow&) {
    if (!BeyondDoubleRange(text)) Fail("GeneralText read back overflowed", Describe(x, text));
  } catch (const std::exception& error) {
    Fail("GeneralText not read back: " + std::string(error.what()), Describe(x, text));
  }
}

void CheckPatternText(Extended x, bool canonical, char mark) {
  const std::string text =
      Convert("PatternText", [&] { return NumberTexts(mark).PatternText(x).str(); });
  if (!IsNumberText(text, mark)) Fail("PatternText wrote no number text", Describe(x, text));
  if (!canonical) return;
  CheckSpecial(x, text, "PatternText");
  if (!IsFinite(x)) return;
  const bool exponentLayout = text.find('E') != std::string::npos;
  // The fixed layout holds up to 18 digits before the mark; just below 10^18
  // the value may round up to it.
  const Extended magnitude = Abs(x);
  if ((magnitude >= Extended{1e18} && !exponentLayout) ||
      (magnitude < Extended{0.99999e18} && exponentLayout)) {
    Fail("PatternText layout", Describe(x, text));
  }
  try {
    const double back = NumberTexts(mark).TextValue(text);
    if (BeyondDoubleRange(text)) Fail("read back beyond the double range", Describe(x, text));
    if (exponentLayout) {
      if (!Within15Digits(back, x)) Fail("PatternText read back", Describe(x, text));
    } else if (Abs(back - x) > Extended{0.50001e-12} + Extended{1.3e-16} * magnitude) {
      // Twelve decimals, or 18 significant digits where those are fewer.
      Fail("PatternText read back", Describe(x, text));
    }
  } catch (const EOverflow&) {
    if (!BeyondDoubleRange(text)) Fail("PatternText read back overflowed", Describe(x, text));
  } catch (const std::exception& error) {
    Fail("PatternText not read back: " + std::string(error.what()), Describe(x, text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[19] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double asDouble;
  std::memcpy(&asDouble, bytes, sizeof asDouble);
  // The 10 bytes of an x87 long double in memory, little-endian: the
  // significand, then sign and exponent.
  std::uint64_t significand;
  std::memcpy(&significand, bytes + 8, sizeof significand);
  const auto signExponent = static_cast<std::uint16_t>(bytes[16] | (bytes[17] << 8));
  const Extended asExtended = ExtendedFromBits(signExponent, significand);
  const char mark = (bytes[18] & 1) != 0 ? ',' : '.';

  CheckGeneralText(asDouble, mark);
  CheckPatternText(asDouble, true, mark);
  CheckPatternText(asExtended, IsCanonical(signExponent, significand), mark);
  if (!(CurrentFloatEnv() == CalculatorFloatEnv())) Fail("floating-point environment changed");
  return 0;
}
