#pragma once
// The calculator computes on the x87 80-bit extended format and narrows to
// doubles where a result is stored. Every digit it shows depends on that, so
// the core names the format Extended and reaches it only through the
// operations below, which the x87's long double and PortableExtended both
// have.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "core/extended/ExtendedParts.h"
#include "core/extended/PortableExtended.h"
#include "core/extended/Variant.h"
#include "core/extended/WideInteger.h"

namespace dentaku {

#if LDBL_MANT_DIG == 64
// long double under the names that PortableExtended gives its operations.
inline bool IsNaN(long double x) { return std::isnan(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline long double Abs(long double x) { return std::fabs(x); }
inline long double Sqrt(long double x) { return std::sqrt(x); }

// The x87 layout in memory: the significand, then sign and biased exponent,
// then padding up to the size of long double.
struct X87Bytes {
  std::uint64_t significand;
  std::uint16_t signExponent;
  // Bytes, which constant evaluation may leave indeterminate.
  unsigned char padding[sizeof(long double) - 10];
};
static_assert(sizeof(X87Bytes) == sizeof(long double));

constexpr long double X87FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  return std::bit_cast<long double>(X87Bytes{significand, signExponent, {}});
}

// The 10 bytes of the value, stored by the x87 and read back as the 8 and 2
// bytes they are. Copied as a whole long double, they are read with wider
// loads than the 10-byte store, which the processor cannot forward from the
// store: each waits until the store has reached the cache.
struct X87Parts {
  std::uint64_t significand;
  std::uint16_t signExponent;
};

constexpr X87Parts X87PartsOf(long double x) {
  if (std::is_constant_evaluated()) {
    const X87Bytes bytes = std::bit_cast<X87Bytes>(x);
    return {bytes.significand, bytes.signExponent};
  }
  X87Parts parts;
  asm("fstpt %0" : "=m"(parts) : "t"(x) : "st");
  return parts;
}

// x rounded to an integer by the x87 itself, as the control word in force
// rounds: to nearest, ties to even, under the program's (InitFloatEnv).
// Exact for |x| < 2^63; beyond, the instruction gives the integer
// indefinite (INT64_MIN).
inline std::int64_t X87RoundToInt64(long double x) {
  std::int64_t integer;
  asm("fistpll %0" : "=m"(integer) : "t"(x) : "st");
  return integer;
}
#endif

}  // namespace dentaku

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// The two fields of an extended value's layout, read together.
struct ExtendedBits {
  std::uint64_t significand;  // with the explicit integer bit
  std::uint16_t signExponent;
};

// A value 0 <= v < 2^64, given by its bits, rounded to an integer, to
// nearest, ties to even, from its significand alone.
constexpr std::uint64_t RoundBitsToUint64(ExtendedBits bits) {
  const int biased = bits.signExponent & PortableExtended::kMaxExponent;
  const int shift = 63 - (biased - PortableExtended::kBias);
  if (shift <= 0) return bits.significand;
  return wide::ShiftRightRoundEven({bits.significand, 0}, static_cast<unsigned>(shift));
}

#if DENTAKU_EXTENDED_IS_PORTABLE
using Extended = PortableExtended;

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
  return PortableExtended::FromBits(signExponent, significand);
}
constexpr std::uint16_t SignExponentOf(Extended x) { return x.SignExponent(); }
constexpr std::uint64_t SignificandOf(Extended x) { return x.Significand(); }
constexpr ExtendedBits BitsOf(Extended x) { return {x.Significand(), x.SignExponent()}; }
inline Extended ExtendedFromUint64(std::uint64_t v) { return PortableExtended::FromUint64(v); }
// v rounded to an integer, to nearest, ties to even. Precondition:
// 0 <= v < 2^64.
inline std::uint64_t RoundToUint64(Extended v) { return RoundBitsToUint64(BitsOf(v)); }
#else
using Extended = long double;

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
  return X87FromBits(signExponent, significand);
}
constexpr std::uint16_t SignExponentOf(Extended x) { return X87PartsOf(x).signExponent; }
constexpr std::uint64_t SignificandOf(Extended x) { return X87PartsOf(x).significand; }
constexpr ExtendedBits BitsOf(Extended x) {
  const X87Parts parts = X87PartsOf(x);
  return {parts.significand, parts.signExponent};
}
inline Extended ExtendedFromUint64(std::uint64_t v) { return static_cast<long double>(v); }
inline std::uint64_t RoundToUint64(Extended v) {
  // The x87 rounds to signed integers only, and a value up to INT64_MAX
  // cannot round beyond it. Above, the software's rounding takes over.
  constexpr long double kLargestSigned = static_cast<long double>(INT64_MAX);
  if (v <= kLargestSigned) return static_cast<std::uint64_t>(X87RoundToInt64(v));
  return RoundBitsToUint64(BitsOf(v));
}
#endif

// The biased exponent of 1 and the largest one, which marks infinities and NaNs.
inline constexpr int kExtendedBias = PortableExtended::kBias;
inline constexpr std::uint16_t kExtendedMaxExponent = PortableExtended::kMaxExponent;

// The value of `parts`: the biased exponent counts the 63 bits below the
// significand's integer bit.
constexpr Extended ExtendedFromParts(ExtendedParts parts) {
  return ExtendedFromBits(static_cast<std::uint16_t>(parts.exponent + 63 + kExtendedBias),
                          parts.significand);
}

inline constexpr Extended kExtendedInfinity =
    ExtendedFromBits(kExtendedMaxExponent, PortableExtended::kIntegerBit);
// The quiet NaN that invalid operations give on the x87 keeps its sign bit
// clear here, as the C library's quiet_NaN() does.
inline constexpr Extended kExtendedQuietNaN =
    ExtendedFromBits(kExtendedMaxExponent, PortableExtended::kIndefiniteSignificand);

// Raises EOverflow, out of line, for Narrow.
[[noreturn]] void RaiseNarrowingOverflow();

// Rounds an extended value to the nearest double. A finite value beyond the
// double range raises EOverflow instead of becoming an infinity; infinities,
// NaNs and values too small for a double (denormal or zero) pass silently.
// Inline: passed to a call, an x87 value is stored and loaded in full.
inline double Narrow(Extended x) {
  const double d = static_cast<double>(x);
  if (std::isinf(d) && IsFinite(x)) RaiseNarrowingOverflow();
  return d;
}

// Extended arithmetic with the faults that the calculator traps: an invalid
// operation (EInvalidOp) and a division of a finite value by zero
// (EZeroDivide). Overflow cannot happen on extended values made from doubles;
// it shows up at the narrowing.
Extended CheckedAdd(Extended a, Extended b);
Extended CheckedSub(Extended a, Extended b);
Extended CheckedMul(Extended a, Extended b);
Extended CheckedDiv(Extended a, Extended b);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
