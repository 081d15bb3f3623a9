// The 128-bit layer: the portable product and quotient against the
// compiler's own 128-bit integer where it has one, and on every target
// against the identities they must keep; the shifts and the rounding on
// their edge cases.
#include "core/extended/WideInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace dentaku::wide {
namespace {

constexpr uint64_t kTop = uint64_t{1} << 63;
constexpr uint64_t kAll = ~uint64_t{0};

// Operands with long runs of ones and zeros as well as plain random words:
// the carries and the quotient corrections live there.
std::vector<uint64_t> Words(std::mt19937_64& random, int count) {
  std::vector<uint64_t> words{
      0,        1,    2,        0xFFFFFFFF,         uint64_t{1} << 32,  kTop,
      kTop + 1, kAll, kAll - 1, 0xFFFFFFFF00000000, 0x00000000FFFFFFFF, 0x8000000080000000};
  for (int i = 0; i < count; ++i) {
    const uint64_t r = random();
    switch (i % 4) {
      case 0: words.push_back(r); break;
      case 1: words.push_back(r | kTop); break;
      case 2: words.push_back(kAll >> (r % 64)); break;
      default: words.push_back((kAll << (r % 64)) ^ (random() & 0xFF)); break;
    }
  }
  return words;
}

// The product's identities, which hold whatever computes it: its low word is
// the wrapped 64-bit product, and dividing it (plus a remainder below the
// divisor) by a normalized factor gives the other factor back.
TEST(WideInteger, ProductAndQuotientKeepTheirIdentities) {
  std::mt19937_64 random(0x128);
  const std::vector<uint64_t> words = Words(random, 600);
  for (const uint64_t a : words) {
    for (const uint64_t b : words) {
      const U128 p = Multiply(a, b);
      ASSERT_EQ(p.lo, a * b) << a << " x " << b;
      ASSERT_EQ(p, Multiply(b, a));
      const uint64_t d = b | kTop;
      const uint64_t r = a % d;
      const U128 n = MultiplyAdd(a, d, r);
      uint64_t remainder = 1;
      ASSERT_EQ(Divide(n, d, remainder), a) << a << " x " << d << " + " << r;
      ASSERT_EQ(remainder, r);
      ASSERT_EQ(portable::Divide(n, d, remainder), a);
      ASSERT_EQ(remainder, r);
    }
  }
}

#if defined(__SIZEOF_INT128__)
TEST(WideInteger, PortableFormsGiveWhatTheCompilersIntegerGives) {
  static_assert(kNative);
  std::mt19937_64 random(0x3264);
  const std::vector<uint64_t> words = Words(random, 600);
  for (const uint64_t a : words) {
    for (const uint64_t b : words) {
      ASSERT_EQ(portable::Multiply(a, b), native::Multiply(a, b)) << a << " x " << b;
      // Every numerator below d x 2^64 that these words make, against d.
      const uint64_t d = b | kTop;
      const U128 n{a % d, b ^ a};
      uint64_t expected = 0, got = 0;
      ASSERT_EQ(portable::Divide(n, d, got), native::Divide(n, d, expected)) << a << ", " << b;
      ASSERT_EQ(got, expected);
    }
  }
}
#else
TEST(WideInteger, TheCompilerHasNo128BitIntegerSoThePortableFormsAreUsed) {
  static_assert(!kNative);
  EXPECT_EQ(Multiply(kAll, kAll), portable::Multiply(kAll, kAll));
}
#endif

TEST(WideInteger, LargestOperands) {
  EXPECT_EQ(Multiply(kAll, kAll), (U128{kAll - 1, 1}));
  EXPECT_EQ(MultiplyAdd(kAll, kAll, kAll), (U128{kAll, 0}));
  uint64_t remainder = 0;
  // The largest quotient: (d - 1) x 2^64 + (2^64 - 1) over d = 2^64 - 1.
  EXPECT_EQ(Divide({kAll - 1, kAll}, kAll, remainder), kAll);
  EXPECT_EQ(remainder, kAll - 1);
  EXPECT_EQ(Divide({kTop - 1, kAll}, kTop, remainder), kAll);
  EXPECT_EQ(remainder, kTop - 1);
}

TEST(WideInteger, ShiftsKeepWhatIsShiftedOutAsTheStickyBit) {
  struct Case {
    U128 x;
    unsigned s;
    U128 jammed;
  };
  const Case cases[] = {
      {{1, 0}, 0, {1, 0}},      {{0, 1}, 1, {0, 1}},  // all lost: sticky
      {{0, 2}, 1, {0, 1}},                            // exact
      {{0, 3}, 1, {0, 1}},      {{1, 0}, 64, {0, 1}},     {{1, 1}, 64, {0, 1}},
      {{2, 1}, 64, {0, 3}},     {{kTop, 0}, 127, {0, 1}}, {{kTop, 1}, 127, {0, 1}},
      {{kTop, 0}, 126, {0, 2}}, {{kTop, 0}, 128, {0, 1}}, {{0, 0}, 200, {0, 0}},
      {{0, kAll}, 63, {0, 1}},  {{1, kAll}, 63, {0, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftRightJam(c.x, c.s), c.jammed) << c.x.hi << ":" << c.x.lo << " >> " << c.s;
  }
  EXPECT_EQ(ShiftLeft({0, kAll}, 1), (U128{1, kAll - 1}));
  EXPECT_EQ(ShiftLeft({0, kAll}, 64), (U128{kAll, 0}));
  EXPECT_EQ(ShiftLeft({1, 1}, 0), (U128{1, 1}));
  EXPECT_EQ(CountLeadingZeros({0, 1}), 127);
  EXPECT_EQ(CountLeadingZeros({1, 0}), 63);
}

// x.hi + x.lo / 2^64 to the nearest integer, ties to the even one.
TEST(WideInteger, RoundsHalfToEven) {
  struct Case {
    U128 x;
    unsigned s;
    uint64_t rounded;
  };
  const Case cases[] = {
      {{4, kTop}, 0, 4},            // half, even: stays
      {{5, kTop}, 0, 6},            // half, odd: up
      {{4, kTop + 1}, 0, 5},        // above half
      {{4, kTop - 1}, 0, 4},        // below half
      {{0, 0x5}, 2, 0},             // 0 + 5/4 / 2^64: far below half
      {{5, 0}, 1, 2},               // 2.5: to the even 2
      {{7, 0}, 1, 4},               // 3.5: to the even 4
      {{5, 1}, 1, 3},               // 2.5 and a hair: up
      {{kAll, kTop}, 0, 0},         // odd at the top, half: wraps
      {{kAll, kTop - 1}, 0, kAll},  // just below half stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftRightRoundEven(c.x, c.s), c.rounded) << c.x.hi << ":" << c.x.lo << " >> " << c.s;
  }
}

}  // namespace
}  // namespace dentaku::wide
