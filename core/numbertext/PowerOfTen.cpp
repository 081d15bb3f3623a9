#include "core/numbertext/PowerOfTen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/extended/MultiWord.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

constexpr int kSmallPowers = kSmallPowerCount;                  // 10^0 .. 10^31
constexpr int kMiddleStep = kSmallPowers;                       // 10^(32b)
constexpr int kMiddlePowers = 16;                               // b < 16
constexpr int kLargeStep = kMiddleStep * kMiddlePowers;         // 10^(512c)
constexpr int kLargePowers = 10;                                // c < 10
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
    const std::uint64_t carry = multiword::MultiplyByWord(std::span(words).first(used), factor);
    if (carry != 0) words[used++] = carry;
    done += step;
  }
  const int totalBits = multiword::BitLength(words);
  if (totalBits <= 64) {
    const int shift = 64 - totalBits;
    return {words[0] << shift, -shift};
  }
  // The 64 bits from the highest one down, rounded on all that lies below.
  const int dropped = totalBits - 64;
  const std::uint64_t significand = multiword::ShiftRightRoundEven(words, dropped);
  // Rounded up to 2^64: 2^63 of the next binade.
  if (significand == 0) return {std::uint64_t{1} << 63, dropped + 1};
  return {significand, dropped};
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

constinit const std::array<Extended, kSmallPowerCount> kSmallPowersOfTen = kSmall;

Extended ScaleByLargePowerOfTen(Extended v, std::int64_t k) {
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
