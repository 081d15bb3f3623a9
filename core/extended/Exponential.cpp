#include "core/extended/Exponential.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/extended/MultiWord.h"
#include "core/extended/WideInteger.h"

// How it works. A double x is m 2^e exactly, with m < 2^53. Write
// x = n ln2 / 2^p + r with n = floor(x 2^p / ln2), so 0 <= r < ln2 / 2^p and
// e^x = 2^(n / 2^p) e^r. Both evaluations work in binary fixed point on
// unsigned 64-bit words, truncating at every step, and carry an error bound in
// units of their last place. The answer is taken only when every value within
// that bound of the approximation rounds to the same 64-bit significand
// (Ziv's test); otherwise the work is redone with more words. That loop ends:
// e^x is transcendental for rational x != 0, so it is never a rounding
// boundary, and a precise enough approximation lies strictly on one side.
//
// The fast evaluation (p = 12) reads 2^(n / 2^12) from two 64-entry tables and
// sums e^r - 1 to degree 8 in 128-bit words; its bound is 16 units of 2^-127
// on a result in [1, 2), so it defers only when e^x lies within 2^-59 ulp of a
// halfway point or of a power of two. The careful evaluation (p = 0) halves r
// s times, sums the series and squares s times, with as many words as asked
// for.
//
// Every constant (ln 2, 1/ln 2, the tables, 1/k!) is computed below at compile
// time from the series ln 2 = 2 atanh(1/3), so none is typed in.

namespace dentaku {
namespace {

using multiword::Add;
using multiword::AddWord;
using multiword::ConstWords;
using multiword::DivideSmall;
using multiword::IsZero;
using multiword::Less;
using multiword::Multiply;
using multiword::Negate;
using multiword::ShiftLeftInto;
using multiword::ShiftRightInto;
using multiword::Subtract;
using multiword::SubtractWord;
using multiword::Word;
using multiword::Words;

// ---- Fixed point: n words hold a value in [0, 4) with 64n - 2 fraction bits.

constexpr int FractionBits(std::size_t words) { return static_cast<int>(64 * words) - 2; }

constexpr void SetOne(Words a) {
  std::fill(a.begin(), a.end(), Word{0});
  a.back() = Word{1} << 62;
}

// out = floor(a b); scratch has twice out's words; out may be a or b.
constexpr void MultiplyFixed(ConstWords a, ConstWords b, Words out, Words scratch) {
  Multiply(a, b, scratch);
  ShiftRightInto(scratch, FractionBits(out.size()), out);
}

// ln 2 = 2 atanh(1/3) = sum over k >= 0 of 2 / ((2k + 1) 3^(2k+1)), each term
// truncated. The running power 2 / 3^(2k+1) is within 1 + 1/9 + ... < 1.125
// units below its true value, each term within 1.125 + 1 units, and once the
// power is zero the rest of the series is below 1.125 (1 + 1/9 + ...) < 1.27.
// So with K terms: ln 2 - (2.125 K + 1.27) units < out <= ln 2.
constexpr void ComputeLn2(Words out, Words power, Words term) {
  std::fill(out.begin(), out.end(), Word{0});
  std::fill(power.begin(), power.end(), Word{0});
  power.back() = Word{1} << 63;  // 2 in the fixed-point format
  DivideSmall(power, 3);
  for (std::uint32_t odd = 1; !IsZero(power); odd += 2) {
    std::copy(power.begin(), power.end(), term.begin());
    DivideSmall(term, odd);
    Add(out, term);
    DivideSmall(power, 9);
  }
}

// sum = e^y for 0 <= y <= 1/2 by its Taylor series; returns K, the number of
// terms formed. Term k is floor(floor(term_{k-1} y) / k): term 1 is exact and
// the truncation of term k stays below 2 units by induction ((2 + 1)/k + 1 <= 2
// for k >= 3, 1.5 for k = 2). The loop stops at the first term that truncates
// to zero, whose true value is then below 2, so the neglected tail is below
// 2 / (1 - y) <= 4. So e^y - (2K + 4) units < sum <= e^y.
constexpr int ExpSeries(ConstWords y, Words sum, Words term, Words scratch) {
  SetOne(term);
  SetOne(sum);
  for (int k = 1;; ++k) {
    MultiplyFixed(term, y, term, scratch);
    DivideSmall(term, static_cast<std::uint32_t>(k));
    if (IsZero(term)) return k;
    Add(sum, term);
  }
}

// ---- Constants of the fast evaluation, all computed at compile time.

using Fixed2 = std::array<Word, 2>;  // 128-bit fixed point

constexpr int kTableBits = 12;  // n counts steps of ln2 / 2^12
constexpr int kHalfTableBits = kTableBits / 2;
constexpr std::size_t kHalfTableSize = std::size_t{1} << kHalfTableBits;
constexpr int kDegree = 8;

struct FastConstants {
  // ln 2 2^192 to nearest; the 254-bit value below it is within 2.125 * 82 + 1.27
  // units of 2^-254, so this one is within 0.5 + 2^-53 units of 2^-192.
  std::array<Word, 3> ln2;
  // floor(2^127 / ln2[2]), 2^63 / ln 2 to about 63 bits: only for a first
  // guess of n, which the reduction then corrects.
  Word inverseLn2;
  // 2^(j / 64) and 2^(j / 4096) with 127 fraction bits, to nearest: each is
  // built as a product of j copies of one 254-bit e^(ln2 / 64) (e^(ln2 / 4096)),
  // whose error is below 70 units of 2^-254 (series bound 2K + 4 with K < 30
  // terms, plus 4 units for ln 2 / 64 itself); 64 of them and 64 truncations
  // stay below 2^-241 relative, so each entry is within 0.51 units of 2^-127.
  std::array<Fixed2, kHalfTableSize> coarse;
  std::array<Fixed2, kHalfTableSize> fine;
  // floor(2^128 / k!) for k = 2..8 (index k), within 1 unit of 2^-128.
  std::array<Fixed2, kDegree + 1> inverseFactorial;
  // The reduction step: ln2 / 2^12 with 128 fraction bits, as the fast
  // reduction computes it.
  Fixed2 ln2Step;
};

// n ln2 / 2^12 with 128 fraction bits, modulo 2^128: floor(|n| ln2_192 / 2^76)
// with n's sign. For |n| < 2^27 it is within 1 + 2^27 0.51 / 2^76 < 1 + 2^-49
// units of 2^-128 of the true multiple.
constexpr Fixed2 FastReductionStep(std::int64_t n, const std::array<Word, 3>& ln2) {
  const Word magnitude = n < 0 ? Word{0} - static_cast<Word>(n) : static_cast<Word>(n);
  std::array<Word, 4> product{};
  Multiply(ConstWords(&magnitude, 1), ln2, product);
  Fixed2 step{};
  ShiftRightInto(product, 64 + kTableBits, step);
  if (n < 0) Negate(step);
  return step;
}

// A table of 2^(j / 2^bits), j = 0..63.
constexpr std::array<Fixed2, kHalfTableSize> PowersOfTwo(const std::array<Word, 4>& ln2, int bits) {
  std::array<Word, 4> y{}, base{}, term{}, power{};
  std::array<Word, 8> scratch{};
  ShiftRightInto(ln2, bits, y);
  ExpSeries(y, base, term, scratch);
  SetOne(power);
  std::array<Fixed2, kHalfTableSize> table{};
  for (Fixed2& entry : table) {
    // Round 254 fraction bits to 127: add half of the last kept bit, then cut.
    std::array<Word, 4> rounded = power;
    AddWord(Words(rounded).subspan(1), Word{1} << 62);
    ShiftRightInto(rounded, 127, entry);
    MultiplyFixed(power, base, power, scratch);
  }
  return table;
}

constexpr FastConstants MakeFastConstants() {
  FastConstants c{};
  std::array<Word, 4> ln2{}, power{}, term{};
  ComputeLn2(ln2, power, term);
  std::array<Word, 4> rounded = ln2;  // 254 fraction bits to 192, to nearest
  AddWord(rounded, Word{1} << 61);
  ShiftRightInto(rounded, 62, c.ln2);
  Word remainder = 0;  // 2^127 = 2^63 2^64, and ln2[2] > 2^63 keeps the quotient in a word
  c.inverseLn2 = wide::Divide({Word{1} << 63, 0}, c.ln2[2], remainder);
  c.coarse = PowersOfTwo(ln2, kHalfTableBits);
  c.fine = PowersOfTwo(ln2, kTableBits);
  std::uint32_t factorial = 1;
  for (int k = 2; k <= kDegree; ++k) {
    factorial *= static_cast<std::uint32_t>(k);
    std::array<Word, 3> twoTo128{0, 0, 1};
    DivideSmall(twoTo128, factorial);
    c.inverseFactorial[k] = {twoTo128[0], twoTo128[1]};
  }
  c.ln2Step = FastReductionStep(1, c.ln2);
  return c;
}

constexpr FastConstants kFast = MakeFastConstants();

// ---- Shared pieces.

struct Decoded {
  bool negative;
  Word significand;  // 2^52 <= significand < 2^53
  int exponent;      // |x| = significand 2^exponent
};

// For 2^-74 <= |x| < 2^14, so x is normal and -126 <= exponent <= -39.
Decoded Decode(double x) {
  const Word bits = std::bit_cast<Word>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  return {(bits >> 63) != 0, (bits & ((Word{1} << 52) - 1)) | (Word{1} << 52), biased - 1075};
}

[[maybe_unused]] bool InDomain(double x) {
  return (x >= 0x1p-74 || x <= -0x1p-74) && x > kExpLowest && x < kExpHighest;
}

// floor(x 2^scale / ln 2), or one off: |x| 2^scale / ln 2 = m c 2^(exponent + scale - 63)
// with c = inverseLn2, and the shift is at least 102 - scale >= 64.
std::int64_t EstimateQuotient(const Decoded& d, int scale) {
  const wide::U128 product = wide::Multiply(d.significand, kFast.inverseLn2);
  const int shift = 63 - d.exponent - scale - 64;
  assert(shift >= 0);
  const auto magnitude = static_cast<std::int64_t>(shift < 64 ? product.hi >> shift : 0);
  // x is never a multiple of ln 2, so floor(-y) = -floor(y) - 1.
  return d.negative ? -magnitude - 1 : magnitude;
}

// Settles n, starting from its estimate, so that r = scaledX - step(n) lies in
// [0, limit], all modulo the width of the fixed-point numbers; step(n, out)
// writes n times the evaluation's ln 2 (scaled) into out. Both evaluations
// reduce their argument this way.
template <typename Fixed, typename Step>
std::int64_t SettleReduction(const Fixed& scaledX, ConstWords limit, std::int64_t n, Step step,
                             Fixed& reduction, Fixed& r) {
  for (;;) {
    r = scaledX;
    step(n, reduction);
    Subtract(r, reduction);
    if ((r.back() >> 63) != 0) {
      --n;
    } else if (Less(limit, r)) {
      ++n;
    } else {
      return n;
    }
  }
}

// The result from a significand rounded to nearest, `carried` when the
// rounding reached 2^64.
ExtendedParts Assemble(Word significand, bool carried, std::int64_t powerOfTwo) {
  // The significand rounded up to 2^64 is 2^63 of the next binade.
  if (carried) return {Word{1} << 63, static_cast<int>(powerOfTwo) - 62};
  return {significand, static_cast<int>(powerOfTwo) - 63};
}

// ---- The fast evaluation.

// floor(a b / 2^shift) modulo 2^128, for 64 < shift <= 128; the generic
// Multiply written out for two words, which compilers schedule better.
inline Fixed2 MultiplyShift(const Fixed2& a, const Fixed2& b, int shift) {
  const wide::U128 ll = wide::Multiply(a[0], b[0]), lh = wide::Multiply(a[0], b[1]);
  const wide::U128 hl = wide::Multiply(a[1], b[0]), hh = wide::Multiply(a[1], b[1]);
  // Column sums of the 256-bit product, each with the carries it produces.
  Word word1 = ll.hi + lh.lo;
  Word carry = word1 < lh.lo;
  word1 += hl.lo;
  carry += word1 < hl.lo;
  Word word2 = hh.lo + carry;
  Word word3 = hh.hi + (word2 < carry);
  word2 += lh.hi;
  word3 += word2 < lh.hi;
  word2 += hl.hi;
  word3 += word2 < hl.hi;
  const std::array<Word, 4> product{ll.lo, word1, word2, word3};
  Fixed2 result;
  ShiftRightInto(product, shift, result);
  return result;
}

// Error bound of the fast estimate in units of 2^-127, rounded up generously
// from the 5.7 worked out in FastEstimate.
constexpr Word kFastErrorUnits = 16;

struct FastResult {
  Fixed2 value;  // e^x / 2^powerOfTwo with 127 fraction bits
  std::int64_t powerOfTwo;
  bool overflowed;  // the value reached 2^128
};

FastResult FastEstimate(double x) {
  const Decoded d = Decode(x);
  // x 2^128 modulo 2^128, exact since the lowest bit of x is at least 2^-126.
  // Only r = x - n ln2 / 2^12 matters, and |r| < 1/2, so the integer part of x
  // (and of n ln2 / 2^12) can be dropped: the difference modulo 2^128 is r.
  Fixed2 scaledX;
  ShiftLeftInto(d.significand, d.exponent + 128, scaledX);
  if (d.negative) Negate(scaledX);

  // Settle n so that the computed r is in [0, step + 2 units]; the slack keeps
  // one truncation unit from moving n back and forth. Then the true r, within
  // 1 + 2^-49 units of it, has |r| < ln2 / 2^12 + 2^-125 < 2^-12.5.
  Fixed2 limit = kFast.ln2Step;
  AddWord(limit, 2);
  Fixed2 reduction, r;
  const std::int64_t n = SettleReduction(
      scaledX, limit, EstimateQuotient(d, kTableBits),
      [](std::int64_t k, Fixed2& out) { out = FastReductionStep(k, kFast.ln2); }, reduction, r);

  // e^r - 1 = r + r^2 (1/2! + r (1/3! + ... + r / 8!)) in units of 2^-128,
  // evaluated by Horner's rule from the inner term out. With rho the computed
  // r (below 2^-12.5): each Horner value is within 1 (constant) + 1 (truncation)
  // + rho (previous) < 2.001 units, r times it within 1.001, r^2 times it
  // within 1.001; the terms beyond degree 8 add below rho^9 / 9! < 0.13. So the
  // sum is within 1.14 units of e^rho - 1 and, with |r - rho| < 1.0001 units,
  // within 2.15 units of e^r - 1.
  Fixed2 horner = kFast.inverseFactorial[kDegree];
  for (int k = kDegree - 1; k >= 2; --k) {
    horner = MultiplyShift(r, horner, 128);
    Add(horner, kFast.inverseFactorial[k]);
  }
  Fixed2 expMinusOne = MultiplyShift(r, MultiplyShift(r, horner, 128), 128);
  Add(expMinusOne, r);

  // 2^(j / 2^12) = 2^(j1 / 64) 2^(j2 / 4096) in units of 2^-127: the two
  // entries' 0.51 units each, weighed by the other factor (< 2 and < 1.011),
  // and one truncation give 2.54 units. Then
  // e^x / 2^q = z (1 + (e^r - 1)): 2.54 (1 + 2^-12) for z, 2.15 units of 2^-128
  // times z < 2 for e^r - 1, and one truncation: below 5.7 units of 2^-127.
  const std::int64_t q = n >> kTableBits;  // floor division
  const auto j = static_cast<std::size_t>(n & ((std::int64_t{1} << kTableBits) - 1));
  const Fixed2 z =
      MultiplyShift(kFast.coarse[j >> kHalfTableBits], kFast.fine[j & (kHalfTableSize - 1)], 127);
  Fixed2 value = MultiplyShift(z, expMinusOne, 128);
  const bool overflowed = Add(value, z);
  return {value, q, overflowed};
}

// ---- The careful evaluation.

struct MultiwordResult {
  std::vector<Word> value;  // e^x / 2^powerOfTwo in fixed point, 64 words - 2 fraction bits
  std::int64_t powerOfTwo;
  Word errorUnits;  // |value - e^x / 2^powerOfTwo| in units of the last place
};

MultiwordResult MultiwordEstimate(double x, std::size_t words) {
  const Decoded d = Decode(x);
  const int fractionBits = FractionBits(words);

  // ln 2 with 64 more fraction bits, below it by at most 2.125 K + 1.27 units
  // with K < 21 (words + 1) terms; times |n| < 2^15 and cut to the working
  // precision, the reduction step is off by less than 1 + 2^-40 units.
  std::vector<Word> ln2(words + 1), spare1(words + 1), spare2(words + 1);
  ComputeLn2(ln2, spare1, spare2);
  std::vector<Word> product(words + 2);
  auto step = [&](std::int64_t n, Words out) {
    const Word magnitude = n < 0 ? Word{0} - static_cast<Word>(n) : static_cast<Word>(n);
    Multiply(ConstWords(&magnitude, 1), ln2, product);
    ShiftRightInto(product, 64, out);
    if (n < 0) Negate(out);
  };

  // As in the fast evaluation, modulo 2^(64 words), now with r in [0, ln 2].
  std::vector<Word> scaledX(words);
  ShiftLeftInto(d.significand, d.exponent + fractionBits, scaledX);
  if (d.negative) Negate(scaledX);
  std::vector<Word> limit(words), reduction(words), r(words);
  step(1, limit);
  AddWord(limit, 2);
  const std::int64_t n =
      SettleReduction(scaledX, limit, EstimateQuotient(d, 0), step, reduction, r);

  // e^r = (e^(r / 2^s))^(2^s). The relative error of the series, with K terms,
  // is below (2K + 4) units; cutting r / 2^s to the format adds 1 unit there,
  // and r's own error 1 more. Each squaring doubles the relative error (plus a
  // negligible square) and adds one unit of truncation, so after s squarings
  // it is below 2^s (2K + 7) units, and the absolute error on a value below 2
  // is below 2^(s+2) (K + 4) units.
  // s about the square root of the bits keeps the squarings and the series
  // terms in balance; the cap keeps the bound in a word.
  const int halvings = std::min(12 + static_cast<int>(words), 40);
  std::vector<Word> y(words), sum(words), term(words), scratch(2 * words);
  ShiftRightInto(r, halvings, y);
  const int terms = ExpSeries(y, sum, term, scratch);
  for (int i = 0; i < halvings; ++i) MultiplyFixed(sum, sum, sum, scratch);
  return {std::move(sum), n, (Word{1} << (halvings + 2)) * static_cast<Word>(terms + 4)};
}

}  // namespace

namespace detail {

bool ExpFast(double x, ExtendedParts& result) {
  assert(InDomain(x));
  const FastResult estimate = FastEstimate(x);
  if (estimate.overflowed) return false;
  // Both ends of the error interval must lie in [2^127, 2^128) (so the
  // binade is certain) and round the same way.
  Fixed2 low = estimate.value, high = estimate.value;
  if (SubtractWord(low, kFastErrorUnits) || (low[1] >> 63) == 0) return false;
  if (AddWord(high, kFastErrorUnits)) return false;
  const Word lowUp = low[0] >> 63, highUp = high[0] >> 63;
  const bool lowCarried = lowUp != 0 && low[1] == ~Word{0};
  const bool highCarried = highUp != 0 && high[1] == ~Word{0};
  const Word lowRounded = low[1] + lowUp, highRounded = high[1] + highUp;
  if (lowRounded != highRounded || lowCarried != highCarried) return false;
  result = Assemble(lowRounded, lowCarried, estimate.powerOfTwo);
  return true;
}

bool ExpMultiword(double x, int words, ExtendedParts& result) {
  assert(InDomain(x) && words >= 2);
  const auto size = static_cast<std::size_t>(words);
  const MultiwordResult estimate = MultiwordEstimate(x, size);
  const int fractionBits = FractionBits(size);
  std::vector<Word> low = estimate.value, high = estimate.value;
  SubtractWord(low, estimate.errorUnits);
  AddWord(high, estimate.errorUnits);
  // The value is below 4, so neither end wraps; both must be in [1, 2).
  if ((low.back() >> 62) != 1 || (high.back() >> 62) != 1) return false;
  // To nearest: add half of the significand's last bit, then read 65 bits
  // (the 65th is the carry into 2^64).
  std::vector<Word> halfBit(size);
  ShiftLeftInto(1, fractionBits - 64, halfBit);
  Add(low, halfBit);
  Add(high, halfBit);
  std::array<Word, 2> lowRounded{}, highRounded{};
  ShiftRightInto(low, fractionBits - 63, lowRounded);
  ShiftRightInto(high, fractionBits - 63, highRounded);
  if (lowRounded != highRounded) return false;
  result = Assemble(lowRounded[0], lowRounded[1] != 0, estimate.powerOfTwo);
  return true;
}

}  // namespace detail

ExtendedParts ExpCorrectlyRounded(double x) {
  assert(x > kExpLowest && x < kExpHighest);
  // For |x| < 2^-65 the answer is 1 without computing: if x > 0,
  // 1 < e^x < 1 + x + x^2 < 1 + 2^-64, the midpoint between 1 and 1 + 2^-63;
  // if x < 0, 1 > e^x > 1 + x > 1 - 2^-65, the midpoint between 1 - 2^-64 and
  // 1. Below 2^-65 the lowest bit of x can be as low as 2^-1074, beyond the
  // fixed-point formats; from there on it is at least 2^-117.
  constexpr int kBiasedTwoToMinus65 = 1023 - 65;
  if (static_cast<int>((std::bit_cast<Word>(x) >> 52) & 0x7FF) < kBiasedTwoToMinus65) {
    return {Word{1} << 63, -63};
  }
  ExtendedParts result{};
  if (detail::ExpFast(x, result)) return result;
  for (int words = 4;; words *= 2) {
    if (detail::ExpMultiword(x, words, result)) return result;
  }
}

}  // namespace dentaku
