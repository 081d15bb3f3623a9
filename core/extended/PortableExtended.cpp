#include "core/extended/PortableExtended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/extended/WideInteger.h"

// The rounding and the cores for two normal operands sit on every
// operation's common path and are kept free of calls; the rare cases stay
// out of line, so that the common path saves few registers.
#if defined(__GNUC__)
#define DENTAKU_EXTENDED_INLINE [[gnu::always_inline]] inline
#define DENTAKU_EXTENDED_RARE [[gnu::noinline]]
#else
#define DENTAKU_EXTENDED_INLINE inline
#define DENTAKU_EXTENDED_RARE
#endif

namespace dentaku {

namespace {

using std::uint16_t;
using std::uint64_t;
using Ext = PortableExtended;

constexpr int kBias = Ext::kBias;
constexpr int kMaxBiased = Ext::kMaxExponent;
constexpr uint64_t kIntegerBit = Ext::kIntegerBit;
constexpr uint64_t kQuietBit = Ext::kQuietBit;
// In a word of bits below the last significand bit: exactly half an ulp.
constexpr uint64_t kHalf = uint64_t{1} << 63;

// What the x87 makes of the default NaN of an invalid operation.
constexpr Ext kIndefinite =
    Ext::FromBits(Ext::kSignBit | Ext::kMaxExponent, Ext::kIndefiniteSignificand);

// The wide intermediate: a 128-bit unsigned value as hi:lo.
using Wide = wide::U128;
using wide::CountLeadingZeros;
using wide::IsZero;
using wide::Less;
using wide::ShiftLeft;
using wide::ShiftRightJam;

// ---- Encodings ----

// What an operand is to the x87. "Refused": unnormals, pseudo-infinities and
// pseudo-NaNs, which it treats as an invalid operation.
enum class Kind : unsigned char { Zero, Finite, Infinity, NaN, Refused };

inline bool Negative(Ext x) { return (x.SignExponent() & Ext::kSignBit) != 0; }
inline unsigned BiasedExponent(Ext x) { return x.SignExponent() & Ext::kMaxExponent; }

inline Kind Classify(Ext x) {
  const unsigned e = BiasedExponent(x);
  const uint64_t m = x.Significand();
  if (e == 0) return m == 0 ? Kind::Zero : Kind::Finite;
  if ((m & kIntegerBit) == 0) return Kind::Refused;
  if (e != kMaxBiased) return Kind::Finite;
  return (m << 1) == 0 ? Kind::Infinity : Kind::NaN;
}

inline uint16_t SignField(bool negative) { return negative ? Ext::kSignBit : 0; }
inline Ext Zero(bool negative) { return Ext::FromBits(SignField(negative), 0); }
inline Ext Infinity(bool negative) {
  return Ext::FromBits(static_cast<uint16_t>(SignField(negative) | kMaxBiased), kIntegerBit);
}
inline Ext Quiet(Ext nan) {
  return Ext::FromBits(nan.SignExponent(), nan.Significand() | kQuietBit);
}

// A finite nonzero value as significand x 2^(exponent - 63), the significand
// normalized (top bit set) even for denormals, whose exponent is far below
// the format's.
struct Finite {
  bool negative;
  int exponent;
  uint64_t significand;
};

// A normal operand, the common case, known without classifying.
inline bool IsNormal(Ext x) {
  return BiasedExponent(x) - 1u < kMaxBiased - 1u && (x.Significand() & kIntegerBit) != 0;
}

inline Finite UnpackNormal(Ext x) {
  return {Negative(x), static_cast<int>(BiasedExponent(x)) - kBias, x.Significand()};
}

inline Finite Unpack(Ext x) {
  const unsigned e = BiasedExponent(x);
  const uint64_t m = x.Significand();
  if (e != 0) return {Negative(x), static_cast<int>(e) - kBias, m};
  // Denormals and pseudo-denormals both scale as exponent 1.
  const int shift = std::countl_zero(m);
  return {Negative(x), 1 - kBias - shift, m << shift};
}

// Whether to add one ulp: above half, or exactly half with an odd last bit.
inline uint64_t RoundsUp(uint64_t significand, uint64_t rest) {
  return wide::RoundsUp({significand, rest});
}

// The rare ends of Round: overflow, and results below the normal range.
DENTAKU_EXTENDED_RARE Ext RoundOutside(bool negative, int biased, uint64_t significand,
                                       uint64_t rest) {
  if (biased >= kMaxBiased) return Infinity(negative);
  // Rounding up may carry into the integer bit: the smallest normal.
  const uint64_t rounded =
      wide::ShiftRightRoundEven({significand, rest}, static_cast<unsigned>(1 - biased));
  return Ext::FromBits(static_cast<uint16_t>(SignField(negative) | (rounded >> 63)), rounded);
}

// (significand + rest / 2^64) x 2^(exponent - 63), significand normalized,
// rounded once to nearest-even. A result below the normal range is rounded
// straight to the denormal precision, as the x87 does with underflow masked.
DENTAKU_EXTENDED_INLINE Ext Round(bool negative, int exponent, uint64_t significand,
                                  uint64_t rest) {
  int biased = exponent + kBias;
  if (biased <= 0 || biased >= kMaxBiased) return RoundOutside(negative, biased, significand, rest);
  significand += RoundsUp(significand, rest);
  // Carried out of the top bit; at the top of the range this makes the infinity.
  if (significand == 0) {
    significand = kIntegerBit;
    ++biased;
  }
  return Ext::FromBits(static_cast<uint16_t>(SignField(negative) | biased), significand);
}

inline Ext Exact(Finite x) { return Round(x.negative, x.exponent, x.significand, 0); }

// The x87's choice for an operation with a NaN operand (no refused one): a
// NaN beats a number, a quiet NaN a signalling one, the larger significand
// the smaller, and on equal significands the positive sign wins; the result
// is always quiet.
Ext PickNaN(Ext a, Kind ka, Ext b, Kind kb) {
  if (kb != Kind::NaN) return Quiet(a);
  if (ka != Kind::NaN) return Quiet(b);
  // The quiet bit is the top fraction bit, so a larger significand also
  // makes a quiet NaN beat a signalling one.
  if (a.Significand() != b.Significand()) return Quiet(a.Significand() > b.Significand() ? a : b);
  return Quiet(Negative(a) ? b : a);
}

// ---- Operations ----

DENTAKU_EXTENDED_INLINE Ext AddFinite(Finite a, Finite b) {
  // The larger magnitude first.
  const bool swap =
      a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
  const Finite larger = swap ? b : a;
  b = swap ? a : b;
  a = larger;
  const auto distance = static_cast<unsigned>(a.exponent - b.exponent);
  const Wide big{a.significand, 0};
  // Exact up to a distance of 64; beyond, the jammed sticky bit stays far
  // below the round bit, which keeps the rounding of the sum exact too.
  const Wide small = ShiftRightJam({b.significand, 0}, distance);
  const int exponent = a.exponent;
  if (a.negative == b.negative) {
    bool carried = false;
    const Wide sum = wide::Add(big, small, carried);
    // A carry out shifts the sum right by one, its last bit kept sticky.
    const uint64_t carry = carried ? 1 : 0;
    const uint64_t hi = (sum.hi >> carry) | (carry << 63);
    const uint64_t lo = (sum.lo >> carry) | (sum.lo & carry) | ((sum.hi << 63) & (0 - carry));
    return Round(a.negative, exponent + static_cast<int>(carry), hi, lo);
  }
  Wide difference = wide::Subtract(big, small);
  if (IsZero(difference)) return Zero(false);  // x - x is +0 when rounding to nearest
  const int shift = CountLeadingZeros(difference);
  difference = ShiftLeft(difference, shift);
  return Round(a.negative, exponent - shift, difference.hi, difference.lo);
}

Ext AddSpecial(Ext a, Kind ka, Ext b, Kind kb, bool negativeB) {
  if (ka == Kind::Refused || kb == Kind::Refused) return kIndefinite;
  if (ka == Kind::NaN || kb == Kind::NaN) return PickNaN(a, ka, b, kb);
  const bool negativeA = Negative(a);
  if (ka == Kind::Infinity)
    return kb == Kind::Infinity && negativeA != negativeB ? kIndefinite : Infinity(negativeA);
  if (kb == Kind::Infinity) return Infinity(negativeB);
  if (ka == Kind::Zero && kb == Kind::Zero) return Zero(negativeA && negativeB);
  // x + 0 is x, but in its canonical encoding: a pseudo-denormal comes out normal.
  if (ka == Kind::Zero) {
    Finite x = Unpack(b);
    x.negative = negativeB;
    return Exact(x);
  }
  return Exact(Unpack(a));
}

// Operands other than two normals: denormals, zeros and the specials.
DENTAKU_EXTENDED_RARE Ext AddOther(Ext a, Ext b, bool flipB) {
  const Kind ka = Classify(a), kb = Classify(b);
  const bool negativeB = Negative(b) != flipB;
  if (ka != Kind::Finite || kb != Kind::Finite) return AddSpecial(a, ka, b, kb, negativeB);
  Finite y = Unpack(b);
  y.negative = negativeB;
  return AddFinite(Unpack(a), y);
}

DENTAKU_EXTENDED_INLINE Ext AddSigned(Ext a, Ext b, bool flipB) {
  if (IsNormal(a) && IsNormal(b)) {
    Finite y = UnpackNormal(b);
    y.negative = y.negative != flipB;
    return AddFinite(UnpackNormal(a), y);
  }
  return AddOther(a, b, flipB);
}

DENTAKU_EXTENDED_INLINE Ext MulFinite(Finite a, Finite b) {
  Wide product = wide::Multiply(a.significand, b.significand);  // in [2^126, 2^128)
  const int top = static_cast<int>(product.hi >> 63);
  product = ShiftLeft(product, 1 - top);
  return Round(a.negative != b.negative, a.exponent + b.exponent + top, product.hi, product.lo);
}

DENTAKU_EXTENDED_INLINE Ext DivFinite(Finite a, Finite b) {
  // Scale the dividend so that the quotient has exactly 64 bits: by 2^63
  // if its significand is the larger, else by 2^64.
  const uint64_t larger = a.significand >= b.significand ? 1 : 0;
  const Wide numerator{a.significand >> larger, (a.significand << 63) & (0 - larger)};
  const int exponent = a.exponent - b.exponent - 1 + static_cast<int>(larger);
  uint64_t remainder = 0;
  const uint64_t quotient = wide::Divide(numerator, b.significand, remainder);
  // The round bit is whether twice the remainder reaches the divisor. A
  // nonzero remainder is always sticky too: an exact half would need a
  // 64-bit dividend equal to the divisor times a 65-bit odd number.
  uint64_t rest = 0;
  if (remainder != 0) rest = (remainder >= b.significand - remainder ? kHalf : 0) | 1;
  return Round(a.negative != b.negative, exponent, quotient, rest);
}

// The integer square root of n in [2^126, 2^128), with n - root^2.
uint64_t SquareRoot(Wide n, Wide& remainder) {
  // A double estimate from the top word is good to about 2^12 in 2^64; lifted
  // by a margin it lies above the root, so one integer Newton step lands on
  // the root or one past it, and the exact square settles which.
  constexpr uint64_t kMargin = uint64_t{1} << 14;
  constexpr double kLargestBelow2To64 = 18446744073709549568.0;
  const double estimate = std::sqrt(static_cast<double>(n.hi)) * 4294967296.0;
  uint64_t guess = std::numeric_limits<uint64_t>::max();
  if (estimate < kLargestBelow2To64) {
    const auto truncated = static_cast<uint64_t>(estimate);
    if (truncated < guess - kMargin) guess = truncated + kMargin;
  }
  // Only a guess capped at 2^64 - 1 can lie below the root, and then only
  // with n.hi = 2^64 - 1, where that cap is the root; otherwise n < guess^2
  // makes n.hi < guess, as the division needs.
  uint64_t root = guess;
  if (n.hi < guess) {
    uint64_t ignored = 0;
    const uint64_t quotient = wide::Divide(n, guess, ignored);
    root = (guess >> 1) + (quotient >> 1) + (guess & quotient & 1);
  }
  Wide square = wide::Multiply(root, root);
  if (Less(n, square)) {
    --root;
    square = wide::Multiply(root, root);
  }
  remainder = wide::Subtract(n, square);
  return root;
}

// Operands other than two normals.
DENTAKU_EXTENDED_RARE Ext MulOther(Ext a, Ext b) {
  const Kind ka = Classify(a), kb = Classify(b);
  if (ka == Kind::Finite && kb == Kind::Finite) return MulFinite(Unpack(a), Unpack(b));
  if (ka == Kind::Refused || kb == Kind::Refused) return kIndefinite;
  if (ka == Kind::NaN || kb == Kind::NaN) return PickNaN(a, ka, b, kb);
  const bool negative = Negative(a) != Negative(b);
  if (ka == Kind::Infinity || kb == Kind::Infinity) {
    return ka == Kind::Zero || kb == Kind::Zero ? kIndefinite : Infinity(negative);
  }
  return Zero(negative);
}

DENTAKU_EXTENDED_RARE Ext DivOther(Ext a, Ext b) {
  const Kind ka = Classify(a), kb = Classify(b);
  if (ka == Kind::Finite && kb == Kind::Finite) return DivFinite(Unpack(a), Unpack(b));
  if (ka == Kind::Refused || kb == Kind::Refused) return kIndefinite;
  if (ka == Kind::NaN || kb == Kind::NaN) return PickNaN(a, ka, b, kb);
  const bool negative = Negative(a) != Negative(b);
  if (ka == kb) return kIndefinite;  // inf / inf, 0 / 0
  if (ka == Kind::Infinity || kb == Kind::Zero) return Infinity(negative);
  return Zero(negative);  // 0 / x, x / inf
}

}  // namespace

PortableExtended::PortableExtended(double d) {
  const auto bits = std::bit_cast<uint64_t>(d);
  const bool negative = (bits >> 63) != 0;
  const auto exponent = static_cast<unsigned>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    *this = fraction == 0 ? Infinity(negative)
                          : FromBits(static_cast<uint16_t>(SignField(negative) | kMaxBiased),
                                     kIntegerBit | kQuietBit | (fraction << 11));
  } else if (exponent == 0) {
    if (fraction == 0) {
      *this = Zero(negative);
    } else {
      const int shift = std::countl_zero(fraction);
      *this = Exact({negative, 63 - 1074 - shift, fraction << shift});
    }
  } else {
    *this = FromBits(
        static_cast<uint16_t>(SignField(negative) | (static_cast<int>(exponent) - 1023 + kBias)),
        kIntegerBit | (fraction << 11));
  }
}

PortableExtended PortableExtended::FromUint64(std::uint64_t v) {
  if (v == 0) return Zero(false);
  const int shift = std::countl_zero(v);
  return FromBits(static_cast<uint16_t>(63 - shift + kBias), v << shift);
}

PortableExtended PortableExtended::FromParts(bool negative, std::uint64_t significand,
                                             int exponent) {
  if (significand == 0) return Zero(negative);
  const int shift = std::countl_zero(significand);
  // Far outside the format either way the result is the same infinity or
  // zero; clamping keeps the exponent arithmetic inside int.
  constexpr long long kFarOut = 1 << 17;
  long long scaled = static_cast<long long>(exponent) + 63 - shift;
  if (scaled > kFarOut) scaled = kFarOut;
  if (scaled < -kFarOut) scaled = -kFarOut;
  return Round(negative, static_cast<int>(scaled), significand << shift, 0);
}

PortableExtended::operator double() const {
  const uint64_t sign = static_cast<uint64_t>(Negative(*this)) << 63;
  constexpr uint64_t kDoubleInfinity = 0x7FF0000000000000;
  constexpr uint64_t kDoubleQuiet = uint64_t{1} << 51;
  constexpr uint64_t kDoubleFraction = (uint64_t{1} << 52) - 1;
  switch (Classify(*this)) {
    case Kind::Zero: return std::bit_cast<double>(sign);
    case Kind::Infinity: return std::bit_cast<double>(sign | kDoubleInfinity);
    case Kind::NaN:  // the top 52 fraction bits, made quiet
      return std::bit_cast<double>(sign | kDoubleInfinity | kDoubleQuiet |
                                   ((significand_ >> 11) & kDoubleFraction));
    case Kind::Refused:
      return std::bit_cast<double>(kDoubleInfinity | kDoubleQuiet | (uint64_t{1} << 63));
    case Kind::Finite: break;
  }
  const Finite x = Unpack(*this);
  int biased = x.exponent + 1023;
  if (biased >= 0x7FF) return std::bit_cast<double>(sign | kDoubleInfinity);
  // 11 bits fall away for a normal double, more for a denormal one, which is
  // rounded straight to its own precision.
  unsigned shift = 11;
  if (biased <= 0) {
    shift += static_cast<unsigned>(1 - biased);
    biased = 1;
  }
  uint64_t mantissa = 0;
  if (shift < 64) {
    mantissa = x.significand >> shift;
    const uint64_t rest = x.significand & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (mantissa & 1) != 0)) ++mantissa;
  } else if (shift == 64 && x.significand > kHalf) {
    mantissa = 1;  // more than half the smallest denormal
  }
  // The implicit bit (or a carry out of the fraction) adds into the exponent field.
  return std::bit_cast<double>(sign | ((static_cast<uint64_t>(biased - 1) << 52) + mantissa));
}

PortableExtended operator+(PortableExtended a, PortableExtended b) {
  return AddSigned(a, b, false);
}

PortableExtended operator-(PortableExtended a, PortableExtended b) { return AddSigned(a, b, true); }

PortableExtended operator*(PortableExtended a, PortableExtended b) {
  if (IsNormal(a) && IsNormal(b)) return MulFinite(UnpackNormal(a), UnpackNormal(b));
  return MulOther(a, b);
}

PortableExtended operator/(PortableExtended a, PortableExtended b) {
  if (IsNormal(a) && IsNormal(b)) return DivFinite(UnpackNormal(a), UnpackNormal(b));
  return DivOther(a, b);
}

PortableExtended Sqrt(PortableExtended a) {
  switch (Classify(a)) {
    case Kind::Refused: return kIndefinite;
    case Kind::NaN: return Quiet(a);
    case Kind::Zero: return a;  // keeps the sign: sqrt(-0) is -0
    case Kind::Infinity: return Negative(a) ? kIndefinite : a;
    case Kind::Finite: break;
  }
  if (Negative(a)) return kIndefinite;
  const Finite x = Unpack(a);
  // An even power of two comes out of the root whole: the radicand takes
  // the odd bit, making it 127 or 128 bits wide and the root 64.
  const int exponent = x.exponent >> 1;  // floor, also for negative exponents
  const Wide radicand = (x.exponent & 1) != 0 ? Wide{x.significand, 0}
                                              : Wide{x.significand >> 1, x.significand << 63};
  Wide remainder{};
  const uint64_t root = SquareRoot(radicand, remainder);
  // The exact root is above root + 1/2 exactly when remainder > root; it is
  // never exactly halfway, the square of a half-odd number being no integer.
  uint64_t rest = 0;
  if (!IsZero(remainder)) rest = Less({0, root}, remainder) ? kHalf | 1 : 1;
  return Round(false, exponent, root, rest);
}

PortableExtended::Order PortableExtended::Compare(PortableExtended a, PortableExtended b) {
  if (IsNaN(a) || IsNaN(b)) return Order::Unordered;
  const bool negativeA = Negative(a), negativeB = Negative(b);
  if ((a.significand_ | b.significand_) == 0) return Order::Equal;  // -0 == +0
  if (negativeA != negativeB) return negativeA ? Order::Less : Order::Greater;
  // Magnitudes order as (exponent, significand) once the denormals and
  // pseudo-denormals take the exponent 1 they scale by.
  const unsigned ea = std::max(a.Exponent(), 1u), eb = std::max(b.Exponent(), 1u);
  bool less = false;
  if (ea != eb) {
    less = ea < eb;
  } else if (a.significand_ != b.significand_) {
    less = a.significand_ < b.significand_;
  } else {
    return Order::Equal;
  }
  return less != negativeA ? Order::Less : Order::Greater;
}

}  // namespace dentaku
