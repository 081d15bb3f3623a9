#include "core/numbertext/PowerOfTen.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>

#include "core/extended/WideInteger.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

constexpr int kSmallPowers = 32;                          // 10^0 .. 10^31
constexpr int kMiddleStep = kSmallPowers;                  // 10^(32b)
constexpr int kMiddlePowers = 16;                          // b < 16
constexpr int kLargeStep = kMiddleStep * kMiddlePowers;    // 10^(512c)
constexpr int kLargePowers = 10;                           // c < 10
constexpr int kLargestPower = kLargeStep * (kLargePowers - 1);  // 10^4608
static_assert(kLargestPower == 4608);

// Words of the big integer 10^kLargestPower: 3322/1000 is just above log2 10,
// and one word more takes the carry of the last step.
constexpr std::size_t kPowerWords = kLargestPower * 3322 / 1000 / 64 + 2;

// 10^n as a big integer, rounded to a 64-bit significand (to nearest, ties to
// even), computed exactly at compile time so that no digit depends on a
// library's conversion.
constexpr ExtendedParts RoundPowerOfTen(int n) {
  std::array<std::uint64_t, kPowerWords> words{};
  std::size_t used = 1;
  words[0] = 1;
  constexpr std::uint64_t kTen19 = 10'000'000'000'000'000'000ULL;
  for (int done = 0; done < n;) {
    std::uint64_t factor = 1;
    int step = 0;
    while (step < 19 && done + step < n) {
      factor *= 10;
      ++step;
    }
    if (step == 19) factor = kTen19;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < used; ++i) {
      const wide::U128 product = wide::MultiplyAdd(words[i], factor, carry);
      words[i] = product.lo;
      carry = product.hi;
    }
    if (carry != 0) words[used++] = carry;
    done += step;
  }
  const std::uint64_t top = words[used - 1];
  const int topBits = 64 - std::countl_zero(top);
  const int totalBits = static_cast<int>(used - 1) * 64 + topBits;
  if (totalBits <= 64) {
    const int shift = 64 - totalBits;
    return {top << shift, -shift};
  }
  // The 64 bits below and including the highest one, and what lies below.
  const int dropped = totalBits - 64;
  auto bitAt = [&](int i) { return (words[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1U; };
  std::uint64_t significand = 0;
  for (int i = totalBits - 1; i >= dropped; --i) significand = (significand << 1) | bitAt(i);
  const bool half = bitAt(dropped - 1) != 0;
  bool belowHalf = false;
  for (int i = dropped - 2; i >= 0 && !belowHalf; --i) belowHalf = bitAt(i) != 0;
  int exponent = dropped;
  if (half && (belowHalf || (significand & 1U) != 0)) {
    if (++significand == 0) {
      significand = 1ULL << 63;
      ++exponent;
    }
  }
  return {significand, exponent};
}

constexpr Extended PowerOfTen(int n) { return ExtendedFromParts(RoundPowerOfTen(n)); }

template <int Count, int Step>
constexpr std::array<Extended, Count> PowerTable() {
  std::array<Extended, Count> table{};
  for (int i = 0; i < Count; ++i) table[static_cast<std::size_t>(i)] = PowerOfTen(i * Step);
  return table;
}

constexpr auto kSmall = PowerTable<kSmallPowers, 1>();
constexpr auto kMiddle = PowerTable<kMiddlePowers, kMiddleStep>();
constexpr auto kLarge = PowerTable<kLargePowers, kLargeStep>();

static_assert(SignificandOf(kSmall[27]) == 0xCECB8F27F4200F3AULL &&
              SignExponentOf(kSmall[27]) == kExtendedBias + 89,
              "10^27 = 0xCECB8F27F4200F3A x 2^26 exactly");

}  // namespace

Extended ScaleByPowerOfTen(Extended v, std::int64_t k) {
  if (k == 0) return v;
  const bool up = k > 0;
  const std::uint64_t m = up ? static_cast<std::uint64_t>(k) : 0 - static_cast<std::uint64_t>(k);
  const std::size_t a = m % kSmallPowers;
  const std::size_t b = (m / kMiddleStep) % kMiddlePowers;
  std::uint64_t c = m / kLargeStep;
  auto apply = [&](Extended factor) { v = up ? v * factor : v / factor; };
  apply(kSmall[a]);
  if (b > 0) apply(kMiddle[b]);
  // A text of any length can ask for more than the table holds. Once the
  // value is zero, infinite or NaN no further factor changes it.
  while (c >= kLargePowers) {
    if (v == Extended{} || !IsFinite(v)) return v;
    apply(kLarge[kLargePowers - 1]);
    c -= kLargePowers - 1;
  }
  if (c > 0) apply(kLarge[c]);
  return v;
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
