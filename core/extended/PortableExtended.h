#pragma once
// The x87 80-bit extended format computed in software, so that every digit
// the calculator shows comes out the same on machines without an x87 unit.
// Each operation gives, bit for bit, what the x87 gives with all exceptions
// masked, 64-bit precision and round to nearest-even: gradual underflow
// straight to the denormal precision, overflow to infinity, the x87's choice
// between two NaNs, and its refusal of unnormals, pseudo-infinities and
// pseudo-NaNs (arithmetic on them gives the indefinite NaN; they compare
// unordered).
#include <array>
#include <cstddef>
#include <cstdint>

namespace dentaku {

class PortableExtended {
 public:
  // +0
  constexpr PortableExtended() = default;
  // Implicit and exact, as the widening of a double to long double is; a
  // signalling NaN comes out quiet, as the x87 loads it.
  PortableExtended(double d);
  // Exact.
  static PortableExtended FromUint64(std::uint64_t v);
  // The raw encoding: sign and biased exponent, and the 64-bit significand
  // with its explicit integer bit. Any pattern is accepted.
  static constexpr PortableExtended FromBits(std::uint16_t signExponent,
                                             std::uint64_t significand) {
    PortableExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }
  // significand x 2^exponent, rounded once to nearest-even (exact unless the
  // value falls into the denormals or beyond the largest finite value).
  static PortableExtended FromParts(bool negative, std::uint64_t significand, int exponent);
  // The 10 bytes of a long double in memory: the significand, then sign and
  // exponent, each little-endian.
  static constexpr PortableExtended FromBytes(const std::array<std::uint8_t, 10>& bytes) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
      significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
    const auto signExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    return FromBits(signExponent, significand);
  }

  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr std::array<std::uint8_t, 10> Bytes() const {
    std::array<std::uint8_t, 10> bytes{};
    for (std::size_t i = 0; i < 8; ++i)
      bytes[i] = static_cast<std::uint8_t>(significand_ >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(signExponent_);
    bytes[9] = static_cast<std::uint8_t>(signExponent_ >> 8);
    return bytes;
  }

  // Rounded to nearest-even into the double range, denormals included;
  // NaN payloads are cut to the double's width, refused encodings give the
  // double indefinite NaN.
  explicit operator double() const;

  friend PortableExtended operator+(PortableExtended a, PortableExtended b);
  friend PortableExtended operator-(PortableExtended a, PortableExtended b);
  friend PortableExtended operator*(PortableExtended a, PortableExtended b);
  friend PortableExtended operator/(PortableExtended a, PortableExtended b);
  // Flips the sign bit of any encoding, NaNs included, as fchs does.
  constexpr PortableExtended operator-() const {
    return FromBits(static_cast<std::uint16_t>(signExponent_ ^ kSignBit), significand_);
  }

  // IEEE comparisons: NaNs and refused encodings are unordered, -0 == +0.
  friend bool operator==(PortableExtended a, PortableExtended b) {
    return Compare(a, b) == Order::Equal;
  }
  friend bool operator!=(PortableExtended a, PortableExtended b) {
    return Compare(a, b) != Order::Equal;
  }
  friend bool operator<(PortableExtended a, PortableExtended b) {
    return Compare(a, b) == Order::Less;
  }
  friend bool operator>(PortableExtended a, PortableExtended b) {
    return Compare(a, b) == Order::Greater;
  }
  friend bool operator<=(PortableExtended a, PortableExtended b) {
    const Order o = Compare(a, b);
    return o == Order::Less || o == Order::Equal;
  }
  friend bool operator>=(PortableExtended a, PortableExtended b) {
    const Order o = Compare(a, b);
    return o == Order::Greater || o == Order::Equal;
  }

  friend PortableExtended Sqrt(PortableExtended a);
  // Clears the sign bit of any encoding, as fabs does.
  friend constexpr PortableExtended Abs(PortableExtended a) {
    return FromBits(static_cast<std::uint16_t>(a.signExponent_ & kMaxExponent), a.significand_);
  }
  // As the compiled long double tests classify: the refused encodings count
  // as NaN (they compare unordered with themselves), never as infinite or
  // finite.
  friend constexpr bool IsNaN(PortableExtended a) {
    return a.IsRefused() || (a.Exponent() == kMaxExponent && (a.significand_ << 1) != 0);
  }
  friend constexpr bool IsInf(PortableExtended a) {
    return a.Exponent() == kMaxExponent && a.significand_ == kIntegerBit;
  }
  friend constexpr bool IsFinite(PortableExtended a) {
    return a.Exponent() == 0 || (a.Exponent() != kMaxExponent && !a.IsRefused());
  }

  // The format's constants, for the hardware format as well (Extended.h).
  // The sign bit and the exponent field of the sign-and-exponent word:
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr int kBias = 16383;                    // the biased exponent of 1
  // The explicit integer bit and the quiet bit of the significand:
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  // The significand of the default NaN of an invalid operation.
  static constexpr std::uint64_t kIndefiniteSignificand = kIntegerBit | kQuietBit;

 private:
  enum class Order : unsigned char { Less, Equal, Greater, Unordered };
  static Order Compare(PortableExtended a, PortableExtended b);

  constexpr unsigned Exponent() const { return signExponent_ & kMaxExponent; }
  // Unnormals, pseudo-infinities and pseudo-NaNs: a nonzero exponent without
  // the integer bit.
  constexpr bool IsRefused() const { return Exponent() != 0 && (significand_ & kIntegerBit) == 0; }

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

// Also reachable by qualified name, not only through argument lookup.
PortableExtended Sqrt(PortableExtended a);
constexpr PortableExtended Abs(PortableExtended a);
constexpr bool IsNaN(PortableExtended a);
constexpr bool IsInf(PortableExtended a);
constexpr bool IsFinite(PortableExtended a);

}  // namespace dentaku
