/*
 * Lays out a digit record as text. WriteGeneralForm settles the special values and zero first,
 * since these have no digits to lay out, then hands middling exponents to WriteFixedForm and
 * writes the rest with an exponent.
 */
#include "core/numbertext/DigitLayout.h"

#include <cassert>
#include <string_view>

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

std::string_view Digits(const DecimalRecord& record, int from, int to) {
  return {record.digits + from, static_cast<std::size_t>(to - from)};
}

// "E", then "-" for a negative power, then the power without leading zeros.
void WriteExponent(int power, NumberText& out) {
  out.Put('E');
  // Negating as unsigned is defined for every int, the lowest included, and ten digits hold any
  // 32-bit magnitude.
  unsigned magnitude = static_cast<unsigned>(power);
  if (power < 0) {
    out.Put('-');
    magnitude = 0U - magnitude;
  }
  char reversed[10];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (length > 0) out.Put(reversed[--length]);
}

}  // namespace

void WriteFixedForm(const DecimalRecord& record, char mark, NumberText& out) {
  assert(record.special == DecimalRecord::Special::None && record.digitCount > 0);
  const int count = record.digitCount;
  const int exponent = record.exponent;
  if (record.negative) out.Put('-');
  int before = 0;  // digits written before the mark
  if (exponent >= 1) {
    before = count < exponent ? count : exponent;
    out.Put(Digits(record, 0, before));
    out.Fill('0', exponent - before);
  } else {
    out.Put('0');
  }
  // Digits left over are the decimals: 12345 with exponent 3 puts 123 before the mark and 45 after
  // it. With none left, no mark is written.
  if (before < count) {
    out.Put(mark);
    out.Fill('0', -exponent);
    out.Put(Digits(record, before, count));
  }
}

void WriteGeneralForm(const DecimalRecord& record, char mark, NumberText& out) {
  if (record.special == DecimalRecord::Special::NaN) return out.Put("NAN");
  if (record.special == DecimalRecord::Special::Infinity) {
    return out.Put(record.negative ? "-INF" : "INF");
  }
  if (record.digitCount == 0) return out.Put('0');
  const int exponent = record.exponent;
  if (exponent <= kLargestFixedExponent && exponent >= kSmallestFixedExponent) {
    return WriteFixedForm(record, mark, out);
  }
  if (record.negative) out.Put('-');
  out.Put(record.digits[0]);
  if (record.digitCount > 1) {
    out.Put(mark);
    out.Put(Digits(record, 1, record.digitCount));
  }
  // The record counts from 0.d1d2, this form from d1.d2, hence one less: digits 15 with exponent
  // -6 give "1.5E-7".
  WriteExponent(exponent - 1, out);
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
