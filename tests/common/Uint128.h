#pragma once
// An unsigned 128-bit integer with the arithmetic of unsigned __int128
// (modulo 2^128; a negative signed value converts sign-extended), for tests
// that build their operands in 128 bits and must also build on 32-bit
// targets, whose compilers have no such type. Built on the core's wide layer.
#include <concepts>
#include <cstdint>

#include "core/extended/WideInteger.h"

namespace dentaku::testing {

class Uint128 {
 public:
  constexpr Uint128() = default;
  template <std::unsigned_integral T>
  constexpr Uint128(T v) : value_{0, v} {}
  template <std::signed_integral T>
  constexpr Uint128(T v) : value_{v < 0 ? ~std::uint64_t{0} : 0, static_cast<std::uint64_t>(v)} {}
  constexpr explicit Uint128(wide::U128 v) : value_(v) {}

  constexpr explicit operator std::uint64_t() const { return value_.lo; }

  friend constexpr Uint128 operator+(Uint128 a, Uint128 b) {
    bool carry = false;
    return Uint128(wide::Add(a.value_, b.value_, carry));
  }
  friend constexpr Uint128 operator-(Uint128 a, Uint128 b) {
    return Uint128(wide::Subtract(a.value_, b.value_));
  }
  friend constexpr Uint128 operator*(Uint128 a, Uint128 b) {
    wide::U128 product = wide::Multiply(a.value_.lo, b.value_.lo);
    product.hi += a.value_.hi * b.value_.lo + a.value_.lo * b.value_.hi;
    return Uint128(product);
  }
  friend constexpr Uint128 operator<<(Uint128 a, int s) {
    return s == 0 ? a : s >= 128 ? Uint128() : Uint128(wide::ShiftLeft(a.value_, s));
  }
  friend constexpr Uint128 operator>>(Uint128 a, int s) {
    if (s == 0) return a;
    if (s >= 128) return Uint128();
    if (s >= 64) return Uint128(wide::U128{0, a.value_.hi >> (s - 64)});
    return Uint128(wide::U128{a.value_.hi >> s, (a.value_.lo >> s) | (a.value_.hi << (64 - s))});
  }
  friend constexpr Uint128 operator&(Uint128 a, Uint128 b) {
    return Uint128(wide::U128{a.value_.hi & b.value_.hi, a.value_.lo & b.value_.lo});
  }
  Uint128& operator+=(Uint128 b) { return *this = *this + b; }
  friend constexpr bool operator==(Uint128 a, Uint128 b) = default;

 private:
  wide::U128 value_{0, 0};
};

}  // namespace dentaku::testing
