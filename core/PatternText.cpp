#include <cstring>

#include "core/GeneralText.h"
#include "core/NumberText.h"

namespace dentaku {

namespace {

constexpr int kPatternDecimals = 12;

}  // namespace

// "0.############": at least one digit before the mark, at most twelve
// significant decimals after it, no grouping, no exponent; 10^18 and beyond
// and the special values fall back to the general layout.
std::string PatternText(Extended x) {
  char text[kNumberTextCapacity];
  const DecimalRecord record = DecimalDigits(x, kMaxSignificantDigits, kPatternDecimals);
  if (record.special != DecimalRecord::Special::None || record.exponent > kMaxSignificantDigits) {
    const std::size_t length =
        WriteGeneralForm(DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals), text);
    return std::string(text, length);
  }
  if (record.digitCount == 0) return "0";  // also for values rounded to zero: never "-0"

  char* p = text;
  const int count = record.digitCount;
  const int exponent = record.exponent;
  if (record.negative) *p++ = '-';
  int used = 0;  // digits written before the mark
  if (exponent >= 1) {
    used = count < exponent ? count : exponent;
    std::memcpy(p, record.digits, static_cast<std::size_t>(used));
    p += used;
    for (int i = used; i < exponent; ++i) *p++ = '0';
  } else {
    *p++ = '0';
  }
  if (used < count) {
    *p++ = DecimalMark();
    for (int i = exponent; i < 0; ++i) *p++ = '0';
    std::memcpy(p, record.digits + used, static_cast<std::size_t>(count - used));
    p += count - used;
  }
  return std::string(text, static_cast<std::size_t>(p - text));
}

}  // namespace dentaku
