#include "core/numbertext/NumberTexts.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// A run of up to eight digits read at once is added to an accumulator
// below this in one step: the result stays below 10^19, as every step of
// the digit-by-digit way does, so both give the same integer.
constexpr std::uint64_t kExactRunLimit = 100'000'000'000ULL;

constexpr std::uint64_t kRunPowers[] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
};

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

  // The `count` digits at `digits`, whose value is `value`.
  void AddRun(const char* digits, int count, std::uint64_t value) {
    if (!wide_ && exact_ < kExactRunLimit) {
      exact_ = exact_ * kRunPowers[count] + value;
      return;
    }
    for (int i = 0; i < count; ++i) Add(digits[i]);
  }

  bool IsZero() const { return !wide_ && exact_ == 0; }
  Extended Value() const { return wide_ ? value_ : ExtendedFromUint64(exact_); }

 private:
  std::uint64_t exact_ = 0;
  Extended value_{};
  bool wide_ = false;
  bool overflowed_ = false;
};

// Eight characters, the first in the lowest byte.
std::uint64_t LoadEight(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The byte b in each of the eight bytes.
constexpr std::uint64_t EveryByte(std::uint8_t b) { return b * 0x0101010101010101ULL; }

// How many of the word's characters, from the first, are digits.
int LeadingDigits(std::uint64_t word) {
  // A digit's high nibble is 3, and its low nibble plus 6 stays below 16.
  // No byte's sum carries into the next byte.
  const std::uint64_t notDigit = ((word ^ EveryByte('0')) & EveryByte(0xF0)) |
                                 (((word & EveryByte(0x0F)) + EveryByte(0x06)) & EveryByte(0x10));
  return std::countr_zero(notDigit) / 8;
}

// The value of the word's first `count` digits (1 to 8). They are moved to
// the top, with zeros before them, and the eight digits are combined into
// pairs, fours and the whole in three multiplications.
std::uint64_t RunValue(std::uint64_t word, int count) {
  std::uint64_t v = (word & EveryByte(0x0F)) << (8 * (8 - count));
  v = (v * (10 * 256 + 1)) >> 8;                                             // 10a + b
  v = ((v & 0x00FF00FF00FF00FFULL) * (100 * 65536 + 1)) >> 16;               // 100ab + cd
  return ((v & 0x0000FFFF0000FFFFULL) * (10'000 * (1ULL << 32) + 1)) >> 32;  // 10^4 abcd + efgh
}

// Reads the run of digits from p on into the accumulator, up to eight at a
// time; returns where the run ends. `begin` is where the text begins: near
// its end the last eight characters are read and the ones before p dropped.
// Inlined at both its calls, so that the accumulator stays in registers.
[[gnu::always_inline]] inline const char* ReadDigits(const char* p, const char* begin,
                                                     const char* end, Accumulator& accumulator) {
  for (;;) {
    const auto left = end - p;
    std::uint64_t word;
    if (left >= 8) {
      word = LoadEight(p);
    } else if (end - begin >= 8) {
      if (left == 0) return p;
      word = LoadEight(end - 8) >> (8 * (8 - left));  // zeros past the end: no digits
    } else {
      while (p != end && IsDigit(*p)) accumulator.Add(*p++);
      return p;
    }
    const int count = LeadingDigits(word);
    if (count == 0) return p;
    accumulator.AddRun(p, count, RunValue(word, count));
    p += count;
    if (count < 8) return p;
  }
}

}  // namespace

double NumberTexts::TextValue(std::string_view text) const {
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  const char* const mantissa = p;
  Accumulator accumulator;
  p = ReadDigits(p, text.data(), end, accumulator);
  std::int64_t decimals = 0;
  if (p != end && *p == mark_) {
    ++p;
    const char* const fraction = p;
    p = ReadDigits(p, text.data(), end, accumulator);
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
