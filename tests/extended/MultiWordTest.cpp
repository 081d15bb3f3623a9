// The multiword layer against an exact reference of its own, which works on
// 32-bit halves with nothing wider than a 64-bit product, on operands of one
// to five words full of carries and borrows; and on hand-worked edge cases,
// also at compile time, where the exponential and the powers of ten use it.
#include "core/extended/MultiWord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace dentaku::multiword {
namespace {

using Number = std::vector<Word>;

constexpr Word kTop = Word{1} << 63;
constexpr Word kAll = ~Word{0};

// ---- The reference: a number as its 32-bit halves, least significant first.

using Halves = std::vector<std::uint64_t>;  // each below 2^32

Halves ToHalves(const Number& a, std::size_t words) {
  Halves h(2 * words, 0);
  for (std::size_t i = 0; i < a.size() && i < words; ++i) {
    h[2 * i] = a[i] & 0xFFFFFFFF;
    h[2 * i + 1] = a[i] >> 32;
  }
  return h;
}

Number FromHalves(const Halves& h) {
  Number a(h.size() / 2);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = h[2 * i] | (h[2 * i + 1] << 32);
  return a;
}

int Bit(const Halves& h, std::size_t i) {
  return i / 32 < h.size() ? static_cast<int>((h[i / 32] >> (i % 32)) & 1) : 0;
}

// a + b (sign 1) or a - b (sign -1) in a's words; the carry or borrow out.
Number AddOrSubtract(const Number& a, const Number& b, int sign, bool& out) {
  Halves x = ToHalves(a, a.size());
  const Halves y = ToHalves(b, a.size());
  std::int64_t carry = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const auto xi = static_cast<std::int64_t>(x[i]), yi = static_cast<std::int64_t>(y[i]);
    const std::int64_t v = xi + sign * yi + carry;
    carry = v < 0 ? -1 : v >> 32;
    x[i] = static_cast<std::uint64_t>(v) & 0xFFFFFFFF;
  }
  out = carry != 0;
  return FromHalves(x);
}

Number Product(const Number& a, const Number& b) {
  const Halves x = ToHalves(a, a.size()), y = ToHalves(b, b.size());
  Halves p(x.size() + y.size(), 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < y.size(); ++j) {
      const std::uint64_t t = x[i] * y[j] + p[i + j] + carry;  // below 2^64
      p[i + j] = t & 0xFFFFFFFF;
      carry = t >> 32;
    }
    p[i + y.size()] = carry;
  }
  return FromHalves(p);
}

// floor(a 2^left / 2^right) in `words` words, bit by bit; `lost` tells
// whether a one was shifted out below.
Number Shifted(const Number& a, int left, int right, std::size_t words, bool& lost) {
  const Halves x = ToHalves(a, a.size());
  Halves r(2 * words, 0);
  lost = false;
  for (std::size_t i = 0; i < 64 * a.size(); ++i) {
    if (Bit(x, i) == 0) continue;
    const long target = static_cast<long>(i) + left - right;
    if (target < 0) {
      lost = true;
    } else if (static_cast<std::size_t>(target) < 64 * words) {
      r[static_cast<std::size_t>(target) / 32] |= std::uint64_t{1} << (target % 32);
    }
  }
  return FromHalves(r);
}

Number Quotient(const Number& a, std::uint32_t d) {
  Halves x = ToHalves(a, a.size());
  std::uint64_t remainder = 0;
  for (std::size_t i = x.size(); i-- > 0;) {
    const std::uint64_t n = (remainder << 32) | x[i];
    x[i] = n / d;
    remainder = n % d;
  }
  return FromHalves(x);
}

int Compare(const Number& a, const Number& b) {
  const Halves x = ToHalves(a, a.size()), y = ToHalves(b, b.size());
  for (std::size_t i = x.size(); i-- > 0;) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

int Length(const Number& a) {
  const Halves x = ToHalves(a, a.size());
  for (std::size_t i = 64 * a.size(); i-- > 0;) {
    if (Bit(x, i) != 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

// a / 2^bits to nearest, ties to even, modulo 2^64.
Word Rounded(const Number& a, int bits) {
  bool lost = false;
  const Word q = Shifted(a, 0, bits, 1, lost)[0];
  if (bits == 0) return q;
  const Halves x = ToHalves(a, a.size());
  const bool half = Bit(x, static_cast<std::size_t>(bits - 1)) != 0;
  bool below = false;
  for (int i = 0; i < bits - 1; ++i) below = below || Bit(x, static_cast<std::size_t>(i)) != 0;
  return q + (half && (below || (q & 1) != 0) ? 1 : 0);
}

// ---- Operands: long runs of ones and zeros as well as plain random words.

Number Operand(std::mt19937_64& random, std::size_t words) {
  Number a(words);
  const int kind = static_cast<int>(random() % 5);
  for (Word& w : a) {
    const Word r = random();
    switch (kind) {
      case 0: w = r; break;
      case 1: w = kAll; break;
      case 2: w = r % 3 == 0 ? 0 : kAll >> (r % 64); break;
      case 3: w = r % 4 == 0 ? r : 0; break;
      default: w = (kAll << (r % 64)) ^ (random() & 0xFF); break;
    }
  }
  return a;
}

std::string Hex(const Number& a) {
  std::string s;
  char buffer[20];
  for (std::size_t i = a.size(); i-- > 0;) {
    std::snprintf(buffer, sizeof buffer, "%016llx ", static_cast<unsigned long long>(a[i]));
    s += buffer;
  }
  return s;
}

TEST(MultiWord, SumsDifferencesAndComparisonsAgreeWithTheReference) {
  std::mt19937_64 random(0x5eed);
  for (int trial = 0; trial < 4000; ++trial) {
    const std::size_t size = 1 + trial % 5;
    const Number a = Operand(random, size);
    const Number b = Operand(random, 1 + random() % size);  // shorter operands zero-extend
    bool expectedCarry = false, expectedBorrow = false;
    const Number sum = AddOrSubtract(a, b, 1, expectedCarry);
    const Number difference = AddOrSubtract(a, b, -1, expectedBorrow);

    Number got = a;
    ASSERT_EQ(Add(got, b), expectedCarry) << Hex(a) << "+ " << Hex(b);
    ASSERT_EQ(got, sum) << Hex(a) << "+ " << Hex(b);
    got = a;
    ASSERT_EQ(Subtract(got, b), expectedBorrow) << Hex(a) << "- " << Hex(b);
    ASSERT_EQ(got, difference) << Hex(a) << "- " << Hex(b);

    const Word w = b[0];
    got = a;
    const bool wordCarry = AddWord(got, w);
    ASSERT_EQ(got, AddOrSubtract(a, {w}, 1, expectedCarry)) << Hex(a) << "+ " << w;
    ASSERT_EQ(wordCarry, expectedCarry);
    got = a;
    const bool wordBorrow = SubtractWord(got, w);
    ASSERT_EQ(got, AddOrSubtract(a, {w}, -1, expectedBorrow)) << Hex(a) << "- " << w;
    ASSERT_EQ(wordBorrow, expectedBorrow);
    got = a;
    Negate(got);
    ASSERT_EQ(got, AddOrSubtract(Number(size, 0), a, -1, expectedBorrow)) << Hex(a);

    Number c = Operand(random, size);
    if (trial % 7 == 0) c = a;
    ASSERT_EQ(Less(a, c), Compare(a, c) < 0) << Hex(a) << "< " << Hex(c);
    ASSERT_EQ(IsZero(a), Compare(a, Number(size, 0)) == 0) << Hex(a);
    ASSERT_EQ(BitLength(a), Length(a)) << Hex(a);
  }
}

TEST(MultiWord, ProductsAndQuotientsAgreeWithTheReference) {
  std::mt19937_64 random(0x9a0d);
  const std::uint32_t divisors[] = {1, 2, 3, 9, 10, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
  for (int trial = 0; trial < 4000; ++trial) {
    const Number a = Operand(random, 1 + trial % 5);
    const Number b = Operand(random, 1 + random() % 4);
    Number product(a.size() + b.size(), 0xBAD);  // cleared before use
    Multiply(a, b, product);
    ASSERT_EQ(product, Product(a, b)) << Hex(a) << "x " << Hex(b);

    Number got = a;
    const Word carry = MultiplyByWord(got, b[0]);
    Number expected = Product(a, {b[0]});
    ASSERT_EQ(carry, expected.back()) << Hex(a) << "x " << b[0];
    expected.pop_back();
    ASSERT_EQ(got, expected) << Hex(a) << "x " << b[0];

    const std::uint32_t d = trial % 2 == 0 ? divisors[trial / 2 % std::size(divisors)]
                                           : static_cast<std::uint32_t>(random() | 1);
    got = a;
    DivideSmall(got, d);
    ASSERT_EQ(got, Quotient(a, d)) << Hex(a) << "/ " << d;
  }
}

TEST(MultiWord, ShiftsAndRoundingAgreeWithTheReference) {
  std::mt19937_64 random(0x5417);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::size_t size = 1 + trial % 5;
    const Number a = Operand(random, size);
    const std::size_t into = 1 + random() % 5;
    // Every boundary of a word and of the operand, and past them.
    const int boundary = static_cast<int>(64 * (random() % (size + 1)));
    const int s = trial % 3 == 0 ? static_cast<int>(random() % (64 * size + 70))
                                 : std::max(0, boundary + static_cast<int>(random() % 3) - 1);
    bool lost = false;
    const Number shifted = Shifted(a, 0, s, into, lost);

    Number got(into, 0xBAD);
    ShiftRightInto(a, s, got);
    ASSERT_EQ(got, shifted) << Hex(a) << ">> " << s;
    ShiftRightJamInto(a, s, got);
    Number jammed = shifted;
    jammed[0] |= lost ? 1 : 0;
    ASSERT_EQ(got, jammed) << Hex(a) << ">> " << s << " jammed";

    ShiftLeftInto(a[0], s, got);
    ASSERT_EQ(got, Shifted({a[0]}, s, 0, into, lost)) << a[0] << " << " << s;

    // The rounding needs a quotient that fits a word.
    const int fit = Length(a) > 64 + s ? Length(a) - 64 : s;
    ASSERT_EQ(ShiftRightRoundEven(a, fit), Rounded(a, fit)) << Hex(a) << ">> " << fit << " rounded";
  }
}

// Worked by hand, so that a fault shared by the layer and the reference
// would still show.
TEST(MultiWord, EdgeCases) {
  Number a{kAll, kAll, kAll};
  EXPECT_TRUE(AddWord(a, 1));  // the carry runs through every word
  EXPECT_EQ(a, (Number{0, 0, 0}));
  EXPECT_TRUE(SubtractWord(a, 1));
  EXPECT_EQ(a, (Number{kAll, kAll, kAll}));
  a = {0, 0, kTop};
  Negate(a);
  EXPECT_EQ(a, (Number{0, 0, kTop}));  // -2^191 is itself modulo 2^192

  Number product(4);
  Multiply(Number{kAll, kAll}, Number{kAll, kAll}, product);  // (2^128 - 1)^2
  EXPECT_EQ(product, (Number{1, 0, kAll - 1, kAll}));
  a = {kAll, kAll};
  EXPECT_EQ(MultiplyByWord(a, kAll), kAll - 1);  // (2^128 - 1)(2^64 - 1)
  EXPECT_EQ(a, (Number{1, kAll}));
  a = {0, 0, 1};  // 2^128 / 3
  DivideSmall(a, 3);
  EXPECT_EQ(a, (Number{0x5555555555555555, 0x5555555555555555, 0}));

  struct Rounding {
    Number a;
    int bits;
    Word rounded;
  };
  const Rounding cases[] = {
      {{5}, 1, 2},                        // 2.5: to the even 2
      {{7}, 1, 4},                        // 3.5: to the even 4
      {{0, 0, kTop | 1}, 128, kTop | 1},  // exact
      {{0, kTop, 5}, 128, 6},             // half, odd: up
      {{0, kTop, 4}, 128, 4},             // half, even: stays
      {{1, kTop, 4}, 128, 5},             // half and a one far below: up
      {{kAll, kTop - 1, 4}, 128, 4},      // just below half
      {{0, kTop, kAll}, 128, 0},          // odd at the top, half: wraps
      {{kAll, kAll}, 64, 0},              // wraps as well
      {{kAll, kAll >> 1}, 63, 0},         // within two words
      {{kAll}, 0, kAll},                  // nothing to round
  };
  for (const Rounding& c : cases) {
    EXPECT_EQ(ShiftRightRoundEven(c.a, c.bits), c.rounded) << Hex(c.a) << ">> " << c.bits;
  }
  EXPECT_EQ(BitLength(Number{0, 0, 0}), 0);
  EXPECT_EQ(BitLength(Number{0, 1, 0}), 65);
  EXPECT_FALSE(Less(Number{1, 2}, Number{1, 2}));
  EXPECT_TRUE(Less(Number{kAll, 1}, Number{0, 2}));  // the top word decides
}

// The exponential's and the powers of ten's constants are computed with the
// layer at compile time.
constexpr std::array<Word, 3> CompileTimeWork() {
  std::array<Word, 3> a{kAll, kAll, 0};
  AddWord(a, 1);                    // 2^128
  MultiplyByWord(a, 10);            // 10 2^128
  DivideSmall(a, 5);                // 2^129
  AddWord(Words(a).subspan(1), 6);  // 2^129 + 3 2^65
  std::array<Word, 3> b{};
  ShiftRightJamInto(a, 67, b);        // 2^62 + 3/4: 2^62 and the sticky bit
  b[2] = ShiftRightRoundEven(a, 66);  // 2^63 + 3/2: the tie to the even 2^63 + 2
  return b;
}
static_assert(CompileTimeWork() == std::array<Word, 3>{(kTop >> 1) | 1, 0, kTop + 2});

}  // namespace
}  // namespace dentaku::multiword
