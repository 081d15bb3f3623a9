/*
 * Lays out a decimal digit record as text in a buffer the caller provides. WriteGeneralForm
 * settles the special values and zero first, so WriteNumber can count on at least one digit when
 * it chooses between exponent and fixed form. The small writers each return the position after
 * their last byte, which lets the steps chain; the final length is the distance from the start,
 * and no terminator is written.
 */
#include "core/GeneralText.h"

#include <cstring>
#include <string_view>

#include "core/NumberText.h"

namespace dentaku {

namespace {

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* Copy(char* out, const char* digits, int count) {
  return Copy(out, {digits, static_cast<std::size_t>(count)});
}

char* Fill(char* out, char c, int count) {
  for (int i = 0; i < count; ++i) *out++ = c;
  return out;
}

// "E", then "-" for a negative power (never "+"), then the power without
// leading zeros.
char* WriteExponent(char* out, int power) {
  *out++ = 'E';
  unsigned magnitude = static_cast<unsigned>(power);
  if (power < 0) {
    *out++ = '-';
    // Negated as unsigned, because negating the smallest int would overflow; ten digits hold any
    // 32-bit magnitude.
    magnitude = 0U - magnitude;
  }
  char reversed[10];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (length > 0) *out++ = reversed[--length];
  return out;
}

char* WriteNumber(const DecimalRecord& record, char* out) {
  const char mark = DecimalMark();
  const int count = record.digitCount;
  const int exponent = record.exponent;
  if (record.negative) *out++ = '-';
  // The record's value is 0.d1d2... x 10^exponent, so 10^15 has exponent 16 and becomes "1E15",
  // while 0.0001 has exponent -3 and stays fixed.
  if (exponent > kLargestFixedExponent || exponent < kSmallestFixedExponent) {
    *out++ = record.digits[0];
    if (count > 1) {
      *out++ = mark;
      out = Copy(out, record.digits + 1, count - 1);
    }
    return WriteExponent(out, exponent - 1);
  }
  if (exponent >= 1) {
    // A whole number: 1200 has digits "12" and exponent 4, so two zeros are filled in.
    if (count <= exponent) {
      out = Copy(out, record.digits, count);
      return Fill(out, '0', exponent - count);
    }
    // 12.5 has digits "125" and exponent 2: "12", the mark, then "5".
    out = Copy(out, record.digits, exponent);
    *out++ = mark;
    return Copy(out, record.digits + exponent, count - exponent);
  }
  *out++ = '0';
  *out++ = mark;
  // For 0.0001 the exponent -3 gives three zeros before the digit "1".
  out = Fill(out, '0', -exponent);
  return Copy(out, record.digits, count);
}

}  // namespace

std::size_t WriteGeneralForm(const DecimalRecord& record, char* out) {
  char* end;
  if (record.special == DecimalRecord::Special::NaN) {
    end = Copy(out, "NAN");
  } else if (record.special == DecimalRecord::Special::Infinity) {
    end = Copy(out, record.negative ? "-INF" : "INF");
  } else if (record.digitCount == 0) {
    end = Copy(out, "0");  // also for -0
  } else {
    end = WriteNumber(record, out);
  }
  return static_cast<std::size_t>(end - out);
}

std::string GeneralText(double x) {
  char text[kNumberTextCapacity];
  const DecimalRecord record = DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals);
  return std::string(text, WriteGeneralForm(record, text));
}

}  // namespace dentaku
