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
#include "core/FloatEnv.h"
#include "core/numbertext/GeneralText.h"
#include "core/numbertext/PatternText.h"
#include "core/numbertext/TextValue.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/NumberTextChecks.h"

namespace {

using namespace dentaku;
using namespace dentaku::fuzz;

// Valid x87 encodings: the explicit integer bit is set exactly when the
// exponent field is not zero. Others (unnormals, pseudo-denormals and the
// like) have no value to read back; they must still give a number text.
bool IsCanonical(const unsigned char (&bits)[10]) {
  const unsigned exponentField = (bits[8] | (bits[9] << 8)) & 0x7FFF;
  const bool integerBit = (bits[7] & 0x80) != 0;
  return integerBit == (exponentField != 0);
}

std::string Describe(Extended x, const std::string& text) {
  char value[64];
  std::snprintf(value, sizeof value, "%.21Lg (%La)", x, x);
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
  if (std::isnan(x) && text != "NAN") Fail(std::string(name) + " of a NaN", Describe(x, text));
  if (std::isinf(x) && text != (x < 0 ? "-INF" : "INF")) {
    Fail(std::string(name) + " of an infinity", Describe(x, text));
  }
}

void CheckGeneralText(double x, char mark) {
  const std::string text = Convert("GeneralText", [&] { return GeneralText(x, mark); });
  if (!IsNumberText(text, mark)) Fail("GeneralText wrote no number text", Describe(x, text));
  CheckSpecial(x, text, "GeneralText");
  if (!std::isfinite(x)) return;
  try {
    const double back = TextValue(text, mark);
    if (BeyondDoubleRange(text)) Fail("read back beyond the double range", Describe(x, text));
    if (!Within15Digits(back, x)) Fail("GeneralText read back", Describe(x, text));
  } catch (const EOverflow&) {
    if (!BeyondDoubleRange(text)) Fail("GeneralText read back overflowed", Describe(x, text));
  } catch (const std::exception& error) {
    Fail("GeneralText not read back: " + std::string(error.what()), Describe(x, text));
  }
}

void CheckPatternText(Extended x, bool canonical, char mark) {
  const std::string text = Convert("PatternText", [&] { return PatternText(x, mark); });
  if (!IsNumberText(text, mark)) Fail("PatternText wrote no number text", Describe(x, text));
  if (!canonical) return;
  CheckSpecial(x, text, "PatternText");
  if (!std::isfinite(x)) return;
  const bool exponentLayout = text.find('E') != std::string::npos;
  // The fixed layout holds up to 18 digits before the mark; just below 10^18
  // the value may round up to it.
  const Extended magnitude = std::fabs(x);
  if ((magnitude >= 1e18L && !exponentLayout) || (magnitude < 0.99999e18L && exponentLayout)) {
    Fail("PatternText layout", Describe(x, text));
  }
  try {
    const double back = TextValue(text, mark);
    if (BeyondDoubleRange(text)) Fail("read back beyond the double range", Describe(x, text));
    if (exponentLayout) {
      if (!Within15Digits(back, x)) Fail("PatternText read back", Describe(x, text));
    } else if (std::fabs(back - x) > 0.50001e-12L + 1.3e-16L * magnitude) {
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
  unsigned char extendedBits[10];
  std::memcpy(extendedBits, bytes + 8, sizeof extendedBits);
  Extended asExtended = 0;
  std::memcpy(&asExtended, extendedBits, sizeof extendedBits);
  const char mark = (bytes[18] & 1) != 0 ? ',' : '.';

  CheckGeneralText(asDouble, mark);
  CheckPatternText(asDouble, true, mark);
  CheckPatternText(asExtended, IsCanonical(extendedBits), mark);
  if (!(CurrentFloatEnv() == CalculatorFloatEnv())) Fail("floating-point environment changed");
  return 0;
}
