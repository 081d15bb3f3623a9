#pragma once
// Unsigned 128-bit arithmetic on two 64-bit words, for the extended format
// in software, the powers of ten and the exponential.
//
// Where the compiler has a 128-bit integer (64-bit targets) the product and
// the quotient use it; elsewhere (32-bit targets) they are built from 32-bit
// halves. The choice is the compiler's, made once below. The portable forms
// are compiled everywhere, so that a 64-bit build tests them against the
// compiler's own.
#include <bit>
#include <cassert>
#include <cstdint>

namespace dentaku::wide {

using std::uint64_t;

struct U128 {
  uint64_t hi;
  uint64_t lo;
  friend constexpr bool operator==(U128, U128) = default;
};

namespace portable {

inline constexpr uint64_t kLow32 = 0xFFFFFFFF;

constexpr U128 Multiply(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);  // < 3 * 2^32
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// Long division in base 2^32, two quotient digits. Each digit is estimated
// from the divisor's top digit and corrected (at most twice) against its
// second one.
constexpr uint64_t Divide(U128 n, uint64_t d, uint64_t& remainder) {
  const uint64_t d1 = d >> 32, d0 = d & kLow32;
  const uint64_t n1 = n.lo >> 32, n0 = n.lo & kLow32;

  uint64_t q1 = n.hi / d1;
  uint64_t r = n.hi - q1 * d1;
  while ((q1 >> 32) != 0 || q1 * d0 > ((r << 32) | n1)) {
    --q1;
    r += d1;
    if ((r >> 32) != 0) break;
  }
  // The true partial remainder is below d, so its low 64 bits are all of it.
  const uint64_t partial = ((n.hi << 32) | n1) - q1 * d;

  uint64_t q0 = partial / d1;
  r = partial - q0 * d1;
  while ((q0 >> 32) != 0 || q0 * d0 > ((r << 32) | n0)) {
    --q0;
    r += d1;
    if ((r >> 32) != 0) break;
  }
  remainder = ((partial << 32) | n0) - q0 * d;
  return (q1 << 32) | q0;
}

}  // namespace portable

#if defined(__SIZEOF_INT128__)
namespace native {

__extension__ typedef unsigned __int128 Int;

constexpr U128 Multiply(uint64_t a, uint64_t b) {
  const Int p = static_cast<Int>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
}

constexpr uint64_t Divide(U128 n, uint64_t d, uint64_t& remainder) {
  const Int numerator = (static_cast<Int>(n.hi) << 64) | n.lo;
  const auto q = static_cast<uint64_t>(numerator / d);
  remainder = n.lo - q * d;
  return q;
}

}  // namespace native
#endif

// What depends on the choice lives in a namespace named for it, so that code
// built with and without the compiler's integer (a test of the portable path
// on a 64-bit machine) links into one program without mixing the two.
#if defined(__SIZEOF_INT128__)
#define DENTAKU_WIDE_PATH with_int128
#else
#define DENTAKU_WIDE_PATH without_int128
#endif
inline namespace DENTAKU_WIDE_PATH {

#if defined(__SIZEOF_INT128__)
inline constexpr bool kNative = true;
namespace chosen = native;
#else
inline constexpr bool kNative = false;
namespace chosen = portable;
#endif

// a x b, exactly.
constexpr U128 Multiply(uint64_t a, uint64_t b) { return chosen::Multiply(a, b); }

// n / d for a divisor with its top bit set and n.hi < d, so that the quotient
// fits 64 bits; `remainder` gets n - quotient x d (< d).
constexpr uint64_t Divide(U128 n, uint64_t d, uint64_t& remainder) {
  assert((d >> 63) != 0 && n.hi < d);
  return chosen::Divide(n, d, remainder);
}

// a x b + c, exactly: it never exceeds 2^128 - 1.
constexpr U128 MultiplyAdd(uint64_t a, uint64_t b, uint64_t c) {
  const U128 p = Multiply(a, b);
  const uint64_t lo = p.lo + c;
  return {p.hi + (lo < c ? 1 : 0), lo};
}

}  // namespace DENTAKU_WIDE_PATH
#undef DENTAKU_WIDE_PATH

constexpr bool IsZero(U128 x) { return (x.hi | x.lo) == 0; }
constexpr bool Less(U128 a, U128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

// a + b modulo 2^128; `carry` tells whether it wrapped.
constexpr U128 Add(U128 a, U128 b, bool& carry) {
  const uint64_t lo = a.lo + b.lo;
  const uint64_t hi = a.hi + b.hi + (lo < a.lo ? 1 : 0);
  carry = hi < a.hi || (hi == a.hi && lo < a.lo);
  return {hi, lo};
}

// a - b modulo 2^128.
constexpr U128 Subtract(U128 a, U128 b) {
  return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

constexpr int CountLeadingZeros(U128 x) {
  return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

// s < 128. Below 64 without a branch (lo >> 1 >> (63 - s) is lo >> (64 - s)
// that also works for s = 0): normalization shifts are data, not patterns a
// branch predictor could learn.
constexpr U128 ShiftLeft(U128 x, int s) {
  assert(s >= 0 && s < 128);
  if (s >= 64) return {x.lo << (s - 64), 0};
  return {(x.hi << s) | (x.lo >> 1 >> (63 - s)), x.lo << s};
}

// Shifts right, ORing every bit shifted out into bit 0 (the sticky bit), so
// that a rounding later still knows the value was not exact.
constexpr U128 ShiftRightJam(U128 x, unsigned s) {
  if (s == 0) return x;
  if (s < 64) {
    const uint64_t lost = x.lo << (64 - s);
    return {x.hi >> s, (x.hi << (64 - s)) | (x.lo >> s) | (lost != 0 ? 1 : 0)};
  }
  if (s == 64) return {0, x.hi | (x.lo != 0 ? 1 : 0)};
  if (s < 128) {
    const uint64_t lost = (x.hi << (128 - s)) | x.lo;
    return {0, (x.hi >> (s - 64)) | (lost != 0 ? 1 : 0)};
  }
  return {0, IsZero(x) ? 0u : 1u};
}

// For x read as x.hi + x.lo / 2^64: 1 where rounding it to an integer, to
// nearest with ties to even, goes up, else 0. Computed, not branched on, as
// it is random in the data.
constexpr uint64_t RoundsUp(U128 x) {
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  return static_cast<uint64_t>(x.lo > kHalf) | (static_cast<uint64_t>(x.lo == kHalf) & x.hi);
}

// x / 2^s read as above, rounded to nearest with ties to even: the bits
// shifted out still count towards the rounding. The result wraps to 0 where
// it carries out of 64 bits (x.hi all ones, rounding up).
constexpr uint64_t ShiftRightRoundEven(U128 x, unsigned s) {
  const U128 shifted = ShiftRightJam(x, s);
  return shifted.hi + RoundsUp(shifted);
}

}  // namespace dentaku::wide
