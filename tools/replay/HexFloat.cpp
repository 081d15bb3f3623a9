#include "tools/replay/HexFloat.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/extended/WideInteger.h"

namespace dentaku::replay {

namespace {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr int kMinNormalExponent = -1022;
constexpr int kDenormalLsbExponent = -1074;  // weight of a denormal's last bit
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietNaN = 0x7ff8000000000000;
constexpr std::uint64_t kInfinity = 0x7ff0000000000000;
// Hex digits gathered into the significand; 15 give 57 to 60 bits, enough for
// a 53-bit result with a rounding bit, the rest only matter as non-zero.
constexpr int kMaxGatheredDigits = 15;
// Exponents beyond this give zero or overflow whatever the digits; the clamp
// keeps the arithmetic below from overflowing on absurd texts.
constexpr std::int64_t kExponentClamp = std::int64_t{1} << 56;

constexpr char kHexDigits[] = "0123456789abcdef";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::int64_t Clamp(std::int64_t v) {
  return v > kExponentClamp ? kExponentClamp : v < -kExponentClamp ? -kExponentClamp : v;
}

int HighestBit(std::uint64_t v) { return 63 - std::countl_zero(v); }

// m x 2^exponent (+ a non-zero remainder below m's last bit when `sticky`),
// rounded to the nearest double, ties to even; nothing beyond the range.
std::optional<std::uint64_t> RoundToDouble(std::uint64_t m, std::int64_t exponent, bool sticky) {
  if (m == 0) return 0;                               // the digits were all zero
  const std::int64_t top = HighestBit(m) + exponent;  // 2^top <= value < 2^(top+1)
  if (top > kExponentBias) return std::nullopt;
  const bool denormal = top < kMinNormalExponent;
  // How many low bits of m fall below the last bit of the result.
  const std::int64_t shift =
      denormal ? kDenormalLsbExponent - exponent : HighestBit(m) - kFractionBits;
  // Exact where shift <= 0: only normal values get there, and sticky is then
  // false. Otherwise the sticky remainder sits below m's last bit; beyond 127
  // every shift gives the same 0.
  const auto bits = static_cast<unsigned>(std::min<std::int64_t>(shift, 127));
  std::uint64_t q =
      shift <= 0 ? m << -shift : wide::ShiftRightRoundEven({m, sticky ? 1u : 0u}, bits);
  if (denormal) return q;  // a carry into bit 52 makes it the smallest normal, as encoded
  std::int64_t biased = top + kExponentBias;
  if (q >> (kFractionBits + 1) != 0) {  // rounding carried to the next power of two
    q >>= 1;
    ++biased;
  }
  if (biased >= 2047) return std::nullopt;
  return (static_cast<std::uint64_t>(biased) << kFractionBits) | (q & kFractionMask);
}

}  // namespace

std::string HexFloatText(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits & kSignBit) != 0;
  const int biased = static_cast<int>((bits >> kFractionBits) & 0x7ff);
  std::uint64_t fraction = bits & kFractionMask;

  std::string text = negative ? "-" : "";
  if (biased == 0x7ff) return text + (fraction == 0 ? "inf" : "nan");

  int exponent = 0;
  char lead = '0';
  if (biased != 0) {
    lead = '1';
    exponent = biased - kExponentBias;
  } else if (fraction != 0) {
    exponent = kMinNormalExponent;
  }
  text += "0x";
  text += lead;
  if (fraction != 0) {
    int digits = kFractionBits / 4;
    while ((fraction & 0xf) == 0) {  // no trailing zeros
      fraction >>= 4;
      --digits;
    }
    text += '.';
    for (int i = digits - 1; i >= 0; --i) text += kHexDigits[(fraction >> (4 * i)) & 0xf];
  }
  text += 'p';
  text += exponent < 0 ? '-' : '+';
  text += std::to_string(exponent < 0 ? -exponent : exponent);
  return text;
}

std::optional<double> ParseHexFloat(std::string_view text) {
  std::uint64_t sign = 0;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    if (text.front() == '-') sign = kSignBit;
    text.remove_prefix(1);
  }
  if (text == "inf") return std::bit_cast<double>(sign | kInfinity);
  if (text == "nan") return std::bit_cast<double>(sign | kQuietNaN);

  if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  std::size_t i = 2;

  // The digits, read as one integer m; the point and the digits dropped after
  // the first kMaxGatheredDigits significant ones move the binary exponent.
  std::uint64_t m = 0;
  int gathered = 0;
  bool sticky = false;
  bool anyDigit = false;
  bool point = false;
  std::int64_t exponent = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
      continue;
    }
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) break;
    anyDigit = true;
    if (point) exponent = Clamp(exponent - 4);
    if (gathered < kMaxGatheredDigits) {
      m = m * 16 + static_cast<std::uint64_t>(digit);
      if (m != 0) ++gathered;
    } else {
      exponent = Clamp(exponent + 4);
      if (digit != 0) sticky = true;
    }
  }
  if (!anyDigit) return std::nullopt;

  if (i == text.size() || (text[i] != 'p' && text[i] != 'P')) return std::nullopt;
  ++i;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negativeExponent = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t written = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    written = Clamp(written * 10 + (text[i] - '0'));
  }
  exponent = Clamp(exponent + (negativeExponent ? -written : written));

  const auto bits = RoundToDouble(m, exponent, sticky);
  if (!bits) return std::nullopt;
  return std::bit_cast<double>(sign | *bits);
}

std::optional<Extended> ParseExtendedPattern(std::string_view text) {
  constexpr std::size_t kPatternDigits = 20;
  if (text.size() != kPatternDigits) return std::nullopt;
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;
  for (std::size_t i = 0; i < kPatternDigits; ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) return std::nullopt;
    if (i < 4) {
      signAndExponent = static_cast<std::uint16_t>(signAndExponent * 16 + digit);
    } else {
      significand = significand * 16 + static_cast<std::uint64_t>(digit);
    }
  }
  return ExtendedFromBits(signAndExponent, significand);
}

}  // namespace dentaku::replay
