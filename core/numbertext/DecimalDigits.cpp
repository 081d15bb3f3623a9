/*
 * Turns an extended value into decimal digits and a power of ten. The magnitude is first scaled to
 * an integer of 18 digits, with the exponent corrected in step. That integer is then rounded to
 * the digits asked for, stripped of trailing zeros and written out as ASCII.
 */
#include "core/numbertext/DecimalDigits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/numbertext/PowerOfTen.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1'000ULL,
    10'000ULL,
    100'000ULL,
    1'000'000ULL,
    10'000'000ULL,
    100'000'000ULL,
    1'000'000'000ULL,
    10'000'000'000ULL,
    100'000'000'000ULL,
    1'000'000'000'000ULL,
    10'000'000'000'000ULL,
    100'000'000'000'000ULL,
    1'000'000'000'000'000ULL,
    10'000'000'000'000'000ULL,
    100'000'000'000'000'000ULL,
    1'000'000'000'000'000'000ULL,
};
constexpr std::uint64_t kLowest18Digits = kPowersOfTen[kMaxSignificantDigits - 1];
constexpr std::uint64_t kAbove18Digits = kPowersOfTen[kMaxSignificantDigits];

int BiasedExponent(ExtendedBits bits) { return bits.signExponent & kExtendedMaxExponent; }

// e with 2^e <= |x| < 2^(e+1), for a finite nonzero x (denormals included).
int BinaryExponent(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  const int biased = BiasedExponent(bits);
  // A denormal has a biased exponent of zero, so its highest set bit gives the exponent:
  // significand 1 yields -(kExtendedBias + 62).
  if (biased != 0) return biased - kExtendedBias;
  return 63 - std::countl_zero(bits.significand) - (kExtendedBias - 1 + 63);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` decimal digits of q (leading zeros included) into out.
void WriteDigits(std::uint64_t q, int count, char* out) {
  // Fills from the right, two digits per division; 123 with count 3 writes "23", then "1".
  char* p = out + count;
  while (count >= 2) {
    const std::uint64_t pair = q % 100;
    q /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
    count -= 2;
  }
  if (count == 1) *--p = static_cast<char>('0' + q);
}

}  // namespace

DecimalRecord DecimalDigits(Extended x, int maxDigits, int maxDecimals) {
  DecimalRecord record;
  if (IsNaN(x)) {
    record.special = DecimalRecord::Special::NaN;
    return record;
  }
  if (IsInf(x)) {
    record.special = DecimalRecord::Special::Infinity;
    record.negative = x < 0;
    return record;
  }
  if (x == 0) return record;

  const Extended magnitude = Abs(x);
  // E estimates the decimal exponent from the binary one (19728 / 2^16 is
  // just below log10 2); the loop corrects it by one where needed.
  int exponent = ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
  std::uint64_t scaled;
  for (;;) {
    scaled = RoundToUint64(ScaleByPowerOfTen(magnitude, kMaxSignificantDigits - exponent));
    if (scaled >= kLowest18Digits) break;
    --exponent;
  }
  // The estimate can be one too low: 10 has binary exponent 3, so E starts at 1 and scaled is
  // 10^18. One division gives 10^17 and E becomes 2.
  while (scaled >= kAbove18Digits) {
    scaled = RoundToUint64(ExtendedFromUint64(scaled) / ExtendedFromUint64(10));
    ++exponent;
  }

  // Digits that fit before the decimal limit: 0.00123 has exponent -2, so four decimals keep two
  // digits, 12.
  long long kept = static_cast<long long>(exponent) + maxDecimals;
  if (kept < 0) return record;  // too small for the decimals asked
  if (kept > maxDigits) kept = maxDigits;
  std::uint64_t digits = scaled;
  int count = kMaxSignificantDigits;
  if (kept < kMaxSignificantDigits) {
    // Half up on the 18-digit string.
    count = static_cast<int>(kept);
    const std::uint64_t unit = kPowersOfTen[kMaxSignificantDigits - count];
    digits = scaled / unit;
    // A carry out of the top digit leaves a power of ten: 9.96 to two digits goes from 99 to 100,
    // stored as digit 1 with exponent 2. It also covers count 0: 0.06 to one decimal becomes 0.1.
    if (scaled % unit >= unit / 2 && ++digits == kPowersOfTen[count]) {
      digits = 1;
      count = 1;
      ++exponent;
    }
  }
  while (count > 0 && digits % 10 == 0) {
    digits /= 10;
    --count;
  }
  if (count == 0) return record;  // rounded to zero

  WriteDigits(digits, count, record.digits);
  record.digitCount = count;
  record.exponent = exponent;
  // Set after the zero returns, so a negative value that rounds to zero carries no sign.
  record.negative = x < 0;
  return record;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
