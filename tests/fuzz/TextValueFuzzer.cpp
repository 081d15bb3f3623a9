// Arbitrary texts through TextValue and TextProduct. The first byte chooses
// the setting: bit 0 set takes the factor of TextProduct from the next eight
// bytes as a double, otherwise it is pi; bit 1 set makes the decimal mark ",".
// The rest of the input is the text.
//
// Both conversions either return or raise one of their own errors. Every
// text is also judged here by the syntax on its own: one that breaks it must
// be refused, and one that keeps it with a short mantissa is read by strtod,
// whose correctly rounded value TextValue must meet to one unit in the last
// place.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/extended/FloatEnv.h"
#include "core/keys/Calculator.h"
#include "core/numbertext/NumberTexts.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/NumberTextChecks.h"

namespace {

using namespace dentaku;
using namespace dentaku::fuzz;

enum class Syntax { NoNumber, Number, Unjudged };

struct Reading {
  Syntax kind = Syntax::Unjudged;
  std::string forStrtod;  // the same number in strtod's syntax
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitRun(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - pos;
}

// Longer mantissas pile up rounding in extended and may leave its range, so
// their value is not compared.
constexpr std::size_t kComparedDigits = 40;
// The exponent is read one digit at a time until it reaches this.
constexpr int kExponentReadLimit = 500;

// Blanks (spaces only), a sign, digits with at most one mark among them (at
// least a digit or the mark), optionally "E" or "e", a sign and digits read
// until the exponent reaches 500, blanks; nothing else.
Reading ReadBySyntax(std::string_view text, char mark) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::string number;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') number += '-';
    ++pos;
  }
  number += '0';  // "." and "-." are zero
  const std::size_t integerDigits = DigitRun(text, pos);
  const std::string_view integerPart = text.substr(pos, integerDigits);
  number += integerPart;
  pos += integerDigits;
  std::size_t fractionDigits = 0;
  std::string_view fractionPart;
  bool hasMark = false;
  if (pos < text.size() && text[pos] == mark) {
    hasMark = true;
    ++pos;
    fractionDigits = DigitRun(text, pos);
    fractionPart = text.substr(pos, fractionDigits);
    number += '.';
    number += fractionPart;
    pos += fractionDigits;
  }
  if (integerDigits + fractionDigits == 0 && !hasMark) return {Syntax::NoNumber, {}};
  int exponent = 0;
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    while (pos < text.size() && IsDigit(text[pos]) && exponent < kExponentReadLimit) {
      exponent = exponent * 10 + (text[pos++] - '0');
    }
    if (negative) exponent = -exponent;
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size()) return {Syntax::NoNumber, {}};
  if (integerDigits + fractionDigits > kComparedDigits) return {};
  number += "e" + std::to_string(exponent);

  // The value is 0.d... x 10^D with d the first non-zero digit. Far beyond
  // the extended range (1.19E4932) the text is no number; near its edges it
  // is not judged.
  const std::string digits = std::string(integerPart) + std::string(fractionPart);
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return {Syntax::Number, number};  // zero
  const long long decimalExponent =
      static_cast<long long>(integerDigits) - static_cast<long long>(firstNonZero) + exponent;
  if (decimalExponent >= 4935) return {Syntax::NoNumber, {}};
  if (decimalExponent > 4930 || decimalExponent < -4930) return {};
  return {Syntax::Number, number};
}

// A text as the entry keys build it: "-", digits, ".", digits; the kind that
// TextProduct must read as its value.
bool IsEntryText(std::string_view text) {
  std::size_t pos = text.starts_with('-') ? 1 : 0;
  const std::size_t digits = DigitRun(text, pos);
  if (digits == 0 || digits > 40) return false;
  pos += digits;
  if (pos < text.size() && text[pos] == '.') pos += 1 + DigitRun(text, pos + 1);
  return pos == text.size();
}

std::string Describe(std::string_view text, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " gave %.17g (%a)", value, value);
  return Quoted(text) + buffer;
}

bool Adjacent(double value, double expected) {
  return value == expected || value == std::nextafter(expected, INFINITY) ||
         value == std::nextafter(expected, -INFINITY);
}

void CheckGeneralReadBack(double value, char mark) {
  const std::string text = NumberTexts(mark).GeneralText(value).str();
  if (!IsNumberText(text, mark)) Fail("GeneralText wrote no number text", Quoted(text));
  try {
    if (!Within15Digits(NumberTexts(mark).TextValue(text), value)) {
      Fail("GeneralText read back", Quoted(text));
    }
  } catch (const EOverflow&) {
    if (!BeyondDoubleRange(text)) Fail("GeneralText read back overflowed", Quoted(text));
  }
}

// Returns the value when TextValue accepts the text.
std::optional<double> CheckTextValue(std::string_view text, char mark) {
  const Reading reading = ReadBySyntax(text, mark);
  const double expected =
      reading.kind == Syntax::Number ? std::strtod(reading.forStrtod.c_str(), nullptr) : 0;
  try {
    const double value = NumberTexts(mark).TextValue(text);
    if (!std::isfinite(value)) Fail("TextValue returned no finite value", Describe(text, value));
    if (reading.kind == Syntax::NoNumber) Fail("TextValue read no number", Quoted(text));
    if (reading.kind == Syntax::Number && !Adjacent(value, expected)) {
      Fail("TextValue off by more than one ulp", Describe(text, value));
    }
    CheckGeneralReadBack(value, mark);
    return value;
  } catch (const EConvertError& error) {
    if (reading.kind == Syntax::Number) Fail("TextValue refused a number", Quoted(text));
    if (error.Message() != EConvertError(text).Message()) {
      Fail("EConvertError does not quote the text", error.Message());
    }
  } catch (const EOverflow&) {
    if (reading.kind == Syntax::NoNumber) Fail("TextValue overflowed on no number", Quoted(text));
    // One ulp from strtod: its infinity is next to the largest double.
    const bool beyond = std::isinf(expected) || std::fabs(expected) == DBL_MAX;
    if (reading.kind == Syntax::Number && !beyond) {
      Fail("TextValue overflowed within the double range", Quoted(text));
    }
  } catch (const std::exception& error) {
    Fail("TextValue raised " + std::string(error.what()), Quoted(text));
  }
  return std::nullopt;
}

void CheckTextProduct(std::string_view text, double y, std::optional<double> value, char mark) {
  // The entry keys' texts and GeneralText's are read as their values.
  const bool plain =
      mark == '.' && value && std::isfinite(y) && (IsEntryText(text) || IsNumberText(text, mark));
  // The product as the calculator narrows it; tiny products lose digits.
  const Extended product = plain ? Extended{*value} * y : Extended{};
  const double narrowed = static_cast<double>(product);
  try {
    const std::string result = NumberTexts(mark).TextProduct(text, y).str();
    if (!std::isfinite(y)) return;
    // The next operator key or "=" reads the product's text with TextValue.
    try {
      const double back = NumberTexts(mark).TextValue(result);
      if (plain && !Within15Digits(back, narrowed)) {
        Fail("TextProduct wrote another value", Quoted(text) + " gave " + Quoted(result));
      }
    } catch (const EOverflow&) {
      if (!IsNumberText(result, mark) || !BeyondDoubleRange(result)) {
        Fail("TextProduct wrote a text that overflows", Quoted(result));
      }
    } catch (const EConvertError&) {
      Fail("TextProduct wrote a text that TextValue refuses", Quoted(result));
    }
  } catch (const EVariantError&) {
    if (plain) Fail("TextProduct refused a plain number", Quoted(text));
  } catch (const EOverflow&) {
    if (plain && Abs(product) < Extended{DBL_MAX * (1 - 1e-14)}) {
      Fail("TextProduct overflowed within the double range", Quoted(text));
    }
  } catch (const EInvalidOp&) {
    // Zero times an infinite factor; the calculator's factor is pi.
    if (std::isfinite(y)) Fail("TextProduct raised an invalid operation", Quoted(text));
  } catch (const std::exception& error) {
    Fail("TextProduct raised " + std::string(error.what()), Quoted(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setting = data[0];
  std::size_t textStart = 1;
  double y = kPi;
  if ((setting & 1) != 0 && size >= 9) {
    std::memcpy(&y, data + 1, sizeof y);
    textStart = 9;
  }
  const char mark = (setting & 2) != 0 ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data) + textStart, size - textStart);

  const std::optional<double> value = CheckTextValue(text, mark);
  CheckTextProduct(text, y, value, mark);
  if (!(CurrentFloatEnv() == CalculatorFloatEnv())) Fail("floating-point environment changed");
  return 0;
}
