#include "core/numbertext/NumberTexts.h"

#include <cmath>
#include <cstdint>

#include "core/Errors.h"
#include "core/extended/Extended.h"
#include "core/numbertext/PowerOfTen.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

// The exponent is read one digit at a time until it reaches this.
constexpr int kExponentReadLimit = 500;

// While v stays at most this, v * 10 + digit fits 64 bits and is exact, as it
// is in extended; beyond it every step is rounded in extended.
constexpr std::uint64_t kExactAccumulatorLimit = (UINT64_MAX - 9) / 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The mantissa digits as one integer, accumulated left to right.
class Accumulator {
 public:
  void Add(char c) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (!wide_) {
      if (exact_ <= kExactAccumulatorLimit) {
        exact_ = exact_ * 10 + digit;
        return;
      }
      wide_ = true;
      value_ = ExtendedFromUint64(exact_);
    }
    if (overflowed_) return;  // no digit brings it back
    value_ = value_ * ExtendedFromUint64(10);
    value_ = value_ + ExtendedFromUint64(digit);
    overflowed_ = IsInf(value_);
  }

  bool IsZero() const { return !wide_ && exact_ == 0; }
  Extended Value() const { return wide_ ? value_ : ExtendedFromUint64(exact_); }

 private:
  std::uint64_t exact_ = 0;
  Extended value_{};
  bool wide_ = false;
  bool overflowed_ = false;
};

}  // namespace

double NumberTexts::TextValue(std::string_view text) const {
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  const char* const mantissa = p;
  Accumulator accumulator;
  while (p != end && IsDigit(*p)) accumulator.Add(*p++);
  std::int64_t decimals = 0;
  if (p != end && *p == mark_) {
    ++p;
    const char* const fraction = p;
    while (p != end && IsDigit(*p)) accumulator.Add(*p++);
    decimals = p - fraction;
  }
  if (p == mantissa) throw EConvertError(text);  // neither a digit nor the mark

  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    // A digit left over once the limit is reached is a stray character.
    while (p != end && IsDigit(*p) && exponent < kExponentReadLimit) {
      exponent = exponent * 10 + (*p++ - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) throw EConvertError(text);

  // A zero mantissa is zero whatever the exponent.
  if (accumulator.IsZero()) return negative ? -0.0 : 0.0;
  const Extended value = ScaleByPowerOfTen(accumulator.Value(), exponent - decimals);
  // Narrowed as Narrow does, but the extended value is looked at only when
  // no double holds it. The sign goes on the double: rounding to nearest
  // is the same on both sides of zero.
  const double magnitude = static_cast<double>(value);
  if (std::isinf(magnitude)) {
    if (IsInf(value)) throw EConvertError(text);  // beyond the extended range
    RaiseNarrowingOverflow();
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
