#pragma once
// Unsigned integers of any number of 64-bit words, for the exponential's
// fixed point and the exact powers of ten: sums, differences, products,
// shifts, quotients by a small divisor and rounding to one word. All of it is
// constexpr, since both compute their constants at compile time.
//
// A number is a span of words, least significant first; an operation on it
// works modulo 2^(64 size) of the span it writes. The products come from the
// 128-bit layer (WideInteger.h).
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/extended/WideInteger.h"

namespace dentaku::multiword {

using Word = std::uint64_t;
using Words = std::span<Word>;
using ConstWords = std::span<const Word>;

// Word i of a, 0 above its top: shorter operands read as zero-extended.
constexpr Word WordAt(ConstWords a, std::size_t i) { return i < a.size() ? a[i] : 0; }

constexpr bool IsZero(ConstWords a) {
  for (Word w : a) {
    if (w != 0) return false;
  }
  return true;
}

// a < b, for operands of one size.
constexpr bool Less(ConstWords a, ConstWords b) {
  assert(a.size() == b.size());
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return false;
}

// The number of bits up to and including the highest one; 0 for zero.
constexpr int BitLength(ConstWords a) {
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != 0) return static_cast<int>(64 * i) + 64 - std::countl_zero(a[i]);
  }
  return 0;
}

// a += b, b no longer than a; returns the carry out.
constexpr bool Add(Words a, ConstWords b) {
  assert(b.size() <= a.size());
  Word carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Word sum = a[i] + carry;
    carry = sum < carry;
    a[i] = sum + WordAt(b, i);
    carry += a[i] < sum;
  }
  return carry != 0;
}

// a -= b, b no longer than a; returns the borrow out.
constexpr bool Subtract(Words a, ConstWords b) {
  assert(b.size() <= a.size());
  Word borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Word bi = WordAt(b, i);
    const Word difference = a[i] - bi - borrow;
    borrow = (a[i] < bi) || (a[i] - bi < borrow);
    a[i] = difference;
  }
  return borrow != 0;
}

constexpr bool AddWord(Words a, Word w) { return Add(a, ConstWords(&w, 1)); }
constexpr bool SubtractWord(Words a, Word w) { return Subtract(a, ConstWords(&w, 1)); }

// a = -a modulo 2^(64 size): the two's complement.
constexpr void Negate(Words a) {
  for (Word& w : a) w = ~w;
  AddWord(a, 1);
}

// product = a b exactly; product has a.size() + b.size() words and shares
// none with a or b, as it is cleared first.
constexpr void Multiply(ConstWords a, ConstWords b, Words product) {
  assert(product.size() == a.size() + b.size());
  std::fill(product.begin(), product.end(), Word{0});
  for (std::size_t i = 0; i < a.size(); ++i) {
    Word carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // a_i b_j + carry + product[i+j] < 2^128, so the high word cannot overflow.
      const wide::U128 p = wide::Multiply(a[i], b[j]);
      Word low = p.lo + carry;
      Word high = p.hi + (low < carry);
      low += product[i + j];
      high += low < product[i + j];
      product[i + j] = low;
      carry = high;
    }
    product[i + b.size()] = carry;
  }
}

// a = a f modulo 2^(64 size); returns the word carried out above it, so that
// a grows by one word where that is not zero.
constexpr Word MultiplyByWord(Words a, Word f) {
  Word carry = 0;
  for (Word& w : a) {
    const wide::U128 product = wide::MultiplyAdd(w, f, carry);
    w = product.lo;
    carry = product.hi;
  }
  return carry;
}

// destination = floor(source / 2^bits), reduced to destination's size.
constexpr void ShiftRightInto(ConstWords source, int bits, Words destination) {
  assert(bits >= 0);
  const std::size_t skip = static_cast<std::size_t>(bits) / 64;
  const int part = bits % 64;
  for (std::size_t i = 0; i < destination.size(); ++i) {
    const Word low = WordAt(source, i + skip);
    const Word high = WordAt(source, i + skip + 1);
    destination[i] = part == 0 ? low : (low >> part) | (high << (64 - part));
  }
}

// As ShiftRightInto, with every bit shifted out ORed into bit 0 (the sticky
// bit), as wide::ShiftRightJam does, so that a rounding later still knows
// the value was not exact. destination must have a word.
constexpr void ShiftRightJamInto(ConstWords source, int bits, Words destination) {
  assert(!destination.empty());
  ShiftRightInto(source, bits, destination);
  const std::size_t skip = static_cast<std::size_t>(bits) / 64;
  const int part = bits % 64;
  bool lost = part != 0 && (WordAt(source, skip) << (64 - part)) != 0;
  for (std::size_t i = 0; i < std::min(skip, source.size()) && !lost; ++i) lost = source[i] != 0;
  destination[0] |= lost ? 1 : 0;
}

// destination = m 2^bits modulo 2^(64 size).
constexpr void ShiftLeftInto(Word m, int bits, Words destination) {
  assert(bits >= 0);
  std::fill(destination.begin(), destination.end(), Word{0});
  const std::size_t index = static_cast<std::size_t>(bits) / 64;
  const int part = bits % 64;
  if (index < destination.size()) destination[index] = m << part;
  if (part != 0 && index + 1 < destination.size()) destination[index + 1] = m >> (64 - part);
}

// a = floor(a / d), two 32-bit halves at a time so no 128-bit division is needed.
constexpr void DivideSmall(Words a, std::uint32_t d) {
  assert(d != 0);
  constexpr Word kLow32 = 0xFFFFFFFFu;
  Word remainder = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    const Word high = (remainder << 32) | (a[i] >> 32);
    remainder = high % d;
    const Word low = (remainder << 32) | (a[i] & kLow32);
    remainder = low % d;
    a[i] = ((high / d) << 32) | (low / d);
  }
}

// a / 2^bits rounded to nearest with ties to even, for a below 2^(64 + bits)
// so that the quotient fits a word. As wide::ShiftRightRoundEven, the result
// wraps to 0 where the rounding carries out of 64 bits.
constexpr Word ShiftRightRoundEven(ConstWords a, int bits) {
  assert(bits >= 0 && BitLength(a) <= 64 + bits);
  // The quotient and 64 bits below it, the rest jammed into the lowest.
  if (bits < 64) {
    return wide::ShiftRightRoundEven(wide::ShiftLeft({WordAt(a, 1), WordAt(a, 0)}, 64 - bits), 0);
  }
  std::array<Word, 2> window{};
  ShiftRightJamInto(a, bits - 64, window);
  return wide::ShiftRightRoundEven({window[1], window[0]}, 0);
}

}  // namespace dentaku::multiword
