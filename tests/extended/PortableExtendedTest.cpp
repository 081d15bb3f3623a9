// PortableExtended against this machine's x87: every operation on the same
// operands, compared bit for bit with what the compiled long double code
// gives. Needs a build where long double is the x87 format and the calculator's floating-point
// environment (the test main sets it).
#include "core/extended/PortableExtended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/Uint128.h"

static_assert(sizeof(long double) >= 10 && LDBL_MANT_DIG == 64,
              "these tests compare with the x87 extended format");

namespace dentaku {
namespace {

using std::uint16_t;
using std::uint64_t;
using Ext = PortableExtended;

using U128 = dentaku::testing::Uint128;

constexpr uint64_t kInt = Ext::kIntegerBit;
constexpr int kBias = Ext::kBias;

// ---- The x87 side ----

long double ToX87(Ext x) {
  long double h = 0;
  const auto bytes = x.Bytes();
  std::memcpy(&h, bytes.data(), bytes.size());
  return h;
}

Ext FromX87(long double h) {
  std::array<std::uint8_t, 10> bytes{};
  std::memcpy(bytes.data(), &h, bytes.size());
  return Ext::FromBytes(bytes);
}

// Hides a value from the optimizer, so that each operation runs on the x87
// as compiled code runs it instead of being folded at compile time.
template <typename T>
T Opaque(T v) {
  asm volatile("" : "+m"(v));
  return v;
}

bool SameBits(Ext a, Ext b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::string Hex(Ext x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

std::string Hex(double d) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(d)));
  return text;
}

std::string Hex(bool b) { return b ? "true" : "false"; }

bool Same(Ext a, Ext b) { return SameBits(a, b); }
bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
bool Same(bool a, bool b) { return a == b; }

// Counts disagreements with the x87 and keeps the first few, operands and
// both results in hex, for the failure message. The seed is printed so that
// a failing run can be replayed.
class Disagreements {
 public:
  Disagreements(std::string what, uint64_t seed) : what_(std::move(what)), seed_(seed) {
    std::printf("[   seed   ] %s: %#llx\n", what_.c_str(), static_cast<unsigned long long>(seed));
  }

  // describe() names the operation and operands; it runs only on a mismatch.
  template <typename Result, typename Describe>
  void Check(Result x87, Result portable, Describe describe) {
    ++compared_;
    if (Same(x87, portable)) return;
    if (++count_ <= kShown)
      details_ += "  " + describe() + ": x87 " + Hex(x87) + ", portable " + Hex(portable) + "\n";
  }

  ::testing::AssertionResult None() const {
    if (count_ == 0 && compared_ > 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what_ << " (seed " << seed_ << "): " << count_ << " of "
                                         << compared_ << " differ from the x87; the first ones:\n"
                                         << details_;
  }

 private:
  static constexpr int kShown = 6;
  std::string what_;
  uint64_t seed_;
  uint64_t compared_ = 0;
  uint64_t count_ = 0;
  std::string details_;
};

// ---- Operands ----

// One of each encoding class the x87 tells apart, both signs where the sign
// matters: what every operation must survive.
std::vector<Ext> EveryEncodingClass() {
  const std::vector<Ext> positive = {
      Ext::FromBits(0x0000, 0),                   // zero
      Ext::FromBits(0x0000, 1),                   // smallest denormal
      Ext::FromBits(0x0000, 0x4000000000000000),  // denormal
      Ext::FromBits(0x0000, 0x7FFFFFFFFFFFFFFF),  // largest denormal
      Ext::FromBits(0x0000, 0x8000000000000000),  // pseudo-denormal
      Ext::FromBits(0x0000, 0xFFFFFFFFFFFFFFFF),  // pseudo-denormal
      Ext::FromBits(0x0001, 0x8000000000000000),  // smallest normal
      Ext::FromBits(0x3FFE, 0xFFFFFFFFFFFFFFFF),  // just below 1
      Ext::FromBits(0x3FFF, 0x8000000000000000),  // 1
      Ext::FromBits(0x4000, 0xC000000000000001),  // 3 and a bit
      Ext::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF),  // largest normal
      Ext::FromBits(0x3FFF, 0x4000000000000000),  // unnormal
      Ext::FromBits(0x0001, 0x7FFFFFFFFFFFFFFF),  // unnormal
      Ext::FromBits(0x3FFF, 0),                   // pseudo-zero
      Ext::FromBits(0x7FFF, 0x8000000000000000),  // infinity
      Ext::FromBits(0x7FFF, 0x0000000000000000),  // pseudo-infinity
      Ext::FromBits(0x7FFF, 0x4000000000000001),  // pseudo-NaN
      Ext::FromBits(0x7FFF, 0x0000000000000001),  // pseudo-NaN
      Ext::FromBits(0x7FFF, 0xC000000000000000),  // quiet NaN: the indefinite's payload
      Ext::FromBits(0x7FFF, 0xC000000000000001),  // quiet NaN
      Ext::FromBits(0x7FFF, 0xFFFFFFFFFFFFFFFF),  // quiet NaN
      Ext::FromBits(0x7FFF, 0x8000000000000001),  // signalling NaN
      Ext::FromBits(0x7FFF, 0xBFFFFFFFFFFFFFFF),  // signalling NaN
  };
  std::vector<Ext> all;
  for (const Ext x : positive) {
    all.push_back(x);
    all.push_back(-x);
  }
  return all;
}

class Operands {
 public:
  explicit Operands(uint64_t seed) : rng_(seed) {}

  uint64_t Bits() { return rng_(); }
  bool Coin() { return (rng_() & 1) != 0; }
  int Between(int low, int high) {
    return low + static_cast<int>(rng_() % static_cast<uint64_t>(high - low + 1));
  }
  uint16_t Sign() { return Coin() ? Ext::kSignBit : 0; }

  // Significands that stress rounding and carries, not only uniform noise:
  // one or two bits, runs of ones, long tails of zeros.
  uint64_t Pattern() {
    switch (rng_() % 4) {
      case 0: return Bits();
      case 1: return (uint64_t{1} << Between(0, 63)) | (uint64_t{1} << Between(0, 63));
      case 2: {
        const uint64_t ones = ~uint64_t{0} >> Between(0, 63);
        return Coin() ? ones : ~ones;
      }
      default: return Bits() << Between(0, 63);
    }
  }

  // A finite value with the given biased exponent; at or below zero, the
  // denormal (or zero) of that scale.
  Ext Finite(int biased) {
    const uint64_t m = Pattern() | kInt;
    if (biased >= 0x7FFE) return Ext::FromBits(static_cast<uint16_t>(Sign() | 0x7FFE), m);
    if (biased >= 1) return Ext::FromBits(static_cast<uint16_t>(Sign() | biased), m);
    const int shift = 1 - biased;
    return Ext::FromBits(Sign(), shift < 64 ? m >> shift : 0);
  }

  // Any encoding, each class about equally likely; NaN payloads are often
  // tiny so that two NaNs tie on their significands.
  Ext AnyEncoding() {
    const auto at = [this](int biased, uint64_t m) {
      return Ext::FromBits(static_cast<uint16_t>(Sign() | biased), m);
    };
    const uint64_t payload = Coin() ? Bits() : static_cast<uint64_t>(Between(0, 3));
    switch (rng_() % 13) {
      case 0: return Ext::FromBits(static_cast<uint16_t>(Bits()), Bits());
      case 1: return at(0, 0);
      case 2: return at(0, (Pattern() >> 1) | 1);  // denormal
      case 3: return at(0, Pattern() | kInt);      // pseudo-denormal
      case 4: return at(Between(1, 0x7FFE), Pattern() | kInt);
      case 5: return at(kBias + Between(-80, 80), Pattern() | kInt);
      case 6: return at(Coin() ? Between(1, 3) : Between(0x7FFC, 0x7FFE), Pattern() | kInt);
      case 7:
        return at(Between(1, 0x7FFE), Coin() ? Pattern() & ~kInt : 0);  // unnormal, pseudo-zero
      case 8: return at(0x7FFF, kInt);
      case 9: return at(0x7FFF, kInt | Ext::kQuietBit | payload);
      case 10: return at(0x7FFF, kInt | ((payload & ~Ext::kQuietBit) | 1));  // signalling
      case 11: return at(0x7FFF, payload & ~kInt);     // pseudo-NaN, pseudo-infinity
      default: return at(0x7FFF, 0xC000000000000000);  // the indefinite
    }
  }

  // A second operand related to the first: equal, opposite, one ulp apart,
  // same significand elsewhere; or unrelated.
  Ext Partner(Ext a) {
    switch (rng_() % 6) {
      case 0: return a;
      case 1: return -a;
      case 2: return Ext::FromBits(a.SignExponent(), a.Significand() + (Coin() ? 1 : -1));
      case 3:
        return Ext::FromBits(static_cast<uint16_t>(a.SignExponent() + Between(-2, 2)),
                             a.Significand());
      default: return AnyEncoding();
    }
  }

 private:
  std::mt19937_64 rng_;
};

int BiasedExponent(Ext x) { return x.SignExponent() & Ext::kMaxExponent; }

// ---- Binary arithmetic ----

enum class Shape { Sum, Product, Quotient };

struct BinaryOp {
  const char* name;
  Shape shape;
  long double (*x87)(long double, long double);
  Ext (*portable)(Ext, Ext);
};

void PrintTo(const BinaryOp& op, std::ostream* os) { *os << op.name; }

const BinaryOp kBinaryOps[] = {
    {"add", Shape::Sum, [](long double a, long double b) { return Opaque(a) + Opaque(b); },
     [](Ext a, Ext b) { return a + b; }},
    {"sub", Shape::Sum, [](long double a, long double b) { return Opaque(a) - Opaque(b); },
     [](Ext a, Ext b) { return a - b; }},
    {"mul", Shape::Product, [](long double a, long double b) { return Opaque(a) * Opaque(b); },
     [](Ext a, Ext b) { return a * b; }},
    {"div", Shape::Quotient, [](long double a, long double b) { return Opaque(a) / Opaque(b); },
     [](Ext a, Ext b) { return a / b; }},
};

class BinaryArithmetic : public ::testing::TestWithParam<BinaryOp> {
 protected:
  void Check(Disagreements& out, Ext a, Ext b) const {
    const BinaryOp& op = GetParam();
    out.Check(FromX87(op.x87(ToX87(a), ToX87(b))), op.portable(a, b),
              [&] { return Hex(a) + " " + op.name + " " + Hex(b); });
  }

  // Finite operands whose exact result has about the given biased exponent:
  // for sums both operands near it, often sharing leading bits so that a
  // difference cancels; for products and quotients split between the two.
  std::pair<Ext, Ext> Near(Operands& in, int target) const {
    switch (GetParam().shape) {
      case Shape::Sum: {
        const Ext a = in.Finite(target + in.Between(-1, 1));
        Ext b;
        switch (in.Between(0, 2)) {
          case 0: b = in.Finite(BiasedExponent(a) - in.Between(0, 70)); break;
          case 1:  // same exponent, the top bits shared
            b = Ext::FromBits(static_cast<uint16_t>(a.SignExponent() ^ in.Sign()),
                              a.Significand() ^ (in.Pattern() >> in.Between(1, 63)));
            break;
          default:  // one exponent apart, as the significands line up for cancellation
            b = Ext::FromBits(static_cast<uint16_t>((a.SignExponent() ^ in.Sign()) -
                                                    (BiasedExponent(a) > 1 ? 1 : 0)),
                              ~(in.Pattern() >> in.Between(1, 63)));
            break;
        }
        return in.Coin() ? std::pair{a, b} : std::pair{b, a};
      }
      case Shape::Product: {
        const int ea = in.Between(std::max(-63, target - 0x7FFE + kBias),
                                  std::min(0x7FFE, target + kBias + 63));
        return {in.Finite(ea), in.Finite(target - ea + kBias + in.Between(-1, 1))};
      }
      case Shape::Quotient: {
        const int eb = in.Between(std::max(-63, kBias - target - 63),
                                  std::min(0x7FFE, 0x7FFE + kBias - target));
        return {in.Finite(target + eb - kBias + in.Between(-1, 1)), in.Finite(eb)};
      }
    }
    return {};
  }
};

TEST_P(BinaryArithmetic, MatchesTheX87OnEveryPairOfEncodingClasses) {
  Disagreements out(std::string(GetParam().name) + " on encoding classes", 0);
  const std::vector<Ext> all = EveryEncodingClass();
  for (const Ext a : all) {
    for (const Ext b : all) Check(out, a, b);
  }
  EXPECT_TRUE(out.None());
}

TEST_P(BinaryArithmetic, MatchesTheX87OnRandomEncodings) {
  const uint64_t seed = 0xE0A1 + static_cast<uint64_t>(GetParam().shape) * 7 + GetParam().name[0];
  Disagreements out(std::string(GetParam().name) + " on random encodings", seed);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) {
    const Ext a = in.AnyEncoding();
    Check(out, a, in.Partner(a));
  }
  EXPECT_TRUE(out.None());
}

TEST_P(BinaryArithmetic, MatchesTheX87AroundCancellationUnderflowAndOverflow) {
  const uint64_t seed = 0xB0DE + static_cast<uint64_t>(GetParam().shape) * 7 + GetParam().name[0];
  Disagreements out(std::string(GetParam().name) + " near the edges", seed);
  Operands in(seed);
  for (int i = 0; i < 400'000; ++i) {
    const auto [a, b] = Near(in, kBias + in.Between(-200, 200));  // ordinary scale
    Check(out, a, b);
    const auto [c, d] = Near(in, in.Between(-70, 70));  // denormal boundary
    Check(out, c, d);
    const auto [e, f] = Near(in, in.Between(0x7FF0, 0x8001));  // overflow
    Check(out, e, f);
  }
  EXPECT_TRUE(out.None());
}

// Results lying exactly halfway between two neighbours (ties to even) or
// within an ulp of that, in the normal range and at the denormal precision.
TEST_P(BinaryArithmetic, MatchesTheX87OnHalfwayResults) {
  const uint64_t seed = 0x4A1F + static_cast<uint64_t>(GetParam().shape) * 7 + GetParam().name[0];
  Disagreements out(std::string(GetParam().name) + " on halfway results", seed);
  Operands in(seed);
  const bool subtract = std::string(GetParam().name) == "sub";
  for (int i = 0; i < 100'000; ++i) {
    const int nudge = in.Between(-1, 1);
    switch (GetParam().shape) {
      case Shape::Sum: {
        // a and half its ulp, or a power of two less a quarter of its ulp
        // (half the ulp of the binade below), each nudged by a unit far below.
        const Ext a = in.Finite(in.Between(66, 0x7FFE));
        const bool power = in.Coin();
        const Ext x = power ? Ext::FromBits(a.SignExponent(), kInt) : a;
        const int eb = BiasedExponent(a) - (power ? 65 : 64);
        Ext b = nudge < 0
                    ? Ext::FromBits(static_cast<uint16_t>(eb - 1), ~uint64_t{0})
                    : Ext::FromBits(static_cast<uint16_t>(eb), kInt + static_cast<uint64_t>(nudge));
        // The power of two needs b taken towards zero; otherwise either way.
        const bool negativeX = (x.SignExponent() & Ext::kSignBit) != 0;
        const bool towardsZero = power || in.Coin();
        if ((towardsZero != negativeX) != subtract) b = -b;
        Check(out, x, b);
        Check(out, b, x);
        break;
      }
      case Shape::Product: {
        // A 33-bit by 32-bit odd product has 65 bits: its last one is the
        // round bit. One operand nudged by an ulp lands just off the tie.
        const uint64_t u = (uint64_t{1} << 32) | in.Bits() >> 32 | 1;
        const uint64_t v = (uint64_t{1} << 31) | (in.Bits() >> 33) | 1;
        const int ea = in.Between(1, 0x7FFE);
        const Ext a = Ext::FromBits(static_cast<uint16_t>(in.Sign() | ea),
                                    (u << 31) + static_cast<uint64_t>(nudge));
        const Ext b = Ext::FromBits(
            static_cast<uint16_t>(in.Sign() | in.Between(std::max(1, kBias - ea - 70),
                                                         std::min(0x7FFE, 0x7FFE + kBias - ea))),
            v << 32);
        Check(out, a, b);
        break;
      }
      case Shape::Quotient: {
        // Exact quotients and their neighbours: (u * v) / v.
        const uint64_t u = (uint64_t{1} << 31) | in.Bits() >> 33;
        const uint64_t v = (uint64_t{1} << 31) | in.Bits() >> 33 | 1;
        const uint64_t product = u * v;
        const int shift = std::countl_zero(product);
        const int ea = in.Between(100, 0x7FFE);
        const Ext a = Ext::FromBits(static_cast<uint16_t>(in.Sign() | ea),
                                    (product << shift) + static_cast<uint64_t>(nudge));
        const Ext b =
            Ext::FromBits(static_cast<uint16_t>(in.Sign() | in.Between(std::max(1, ea - 100),
                                                                       std::min(0x7FFE, ea + 100))),
                          v << 32);
        Check(out, a, b);
        // A divisor with a full bottom half and a minimal or full top half,
        // and a quotient just below 2^64: there, quotient digits estimated
        // from the divisor's top half are furthest off. The remainder is
        // whatever makes the dividend's low word zero, as the division's is.
        const uint64_t top =
            in.Coin() ? 0x80000000 + (in.Bits() >> 62) : 0xFFFFFFFF - (in.Bits() >> 62);
        const uint64_t divisor = (top << 32) | (0xFFFFFFFF - (in.Bits() >> 62));
        const uint64_t below =
            in.Bits() >> in.Between(33, 63);  // one digit of the quotient stays all ones
        const uint64_t quotient = ~uint64_t{0} - (in.Coin() ? below : below << 32);
        const uint64_t remainder = 0 - quotient * divisor;
        const U128 dividend = static_cast<U128>(quotient) * divisor + remainder;
        if (remainder < divisor && (dividend >> 127) != 0) {
          Check(out,
                Ext::FromBits(static_cast<uint16_t>(ea), static_cast<uint64_t>(dividend >> 64)),
                Ext::FromBits(static_cast<uint16_t>(ea), divisor));
        }
        break;
      }
    }
    if (GetParam().shape != Shape::Sum) {
      // At the denormal precision: the last s bits of a are 10...0 (or one
      // off), and b, a power of two, shifts exactly those out.
      const int s = in.Between(1, 64);
      const uint64_t tail = s == 64 ? kInt : uint64_t{1} << (s - 1);
      const uint64_t head = s == 64 ? 0 : in.Bits() >> s << s;
      const int ea = in.Between(1, 1000);
      const Ext a = Ext::FromBits(static_cast<uint16_t>(in.Sign() | ea),
                                  ((head | kInt) | tail) + static_cast<uint64_t>(nudge));
      const int eb = GetParam().shape == Shape::Product ? 1 - s - ea + kBias : ea + kBias - 1 + s;
      Check(out, a, Ext::FromBits(static_cast<uint16_t>(in.Sign() | eb), kInt));
    }
  }
  EXPECT_TRUE(out.None());
}

INSTANTIATE_TEST_SUITE_P(Operations, BinaryArithmetic, ::testing::ValuesIn(kBinaryOps),
                         [](const ::testing::TestParamInfo<BinaryOp>& info) {
                           return std::string(info.param.name);
                         });

// ---- Square root, sign changes and classification ----

struct UnaryOp {
  const char* name;
  long double (*x87)(long double);
  Ext (*portable)(Ext);
};

void PrintTo(const UnaryOp& op, std::ostream* os) { *os << op.name; }

const UnaryOp kUnaryOps[] = {
    {"sqrt", [](long double a) { return std::sqrt(Opaque(a)); }, [](Ext a) { return Sqrt(a); }},
    {"negate", [](long double a) { return -Opaque(a); }, [](Ext a) { return -a; }},
    {"fabs", [](long double a) { return std::fabs(Opaque(a)); }, [](Ext a) { return Abs(a); }},
};

class UnaryArithmetic : public ::testing::TestWithParam<UnaryOp> {
 protected:
  void Check(Disagreements& out, Ext a) const {
    const UnaryOp& op = GetParam();
    out.Check(FromX87(op.x87(ToX87(a))), op.portable(a),
              [&] { return std::string(op.name) + " " + Hex(a); });
  }
};

TEST_P(UnaryArithmetic, MatchesTheX87OnEncodingClassesAndRandomEncodings) {
  const uint64_t seed = 0x5C0 + GetParam().name[0];
  Disagreements out(std::string(GetParam().name) + " on random encodings", seed);
  for (const Ext a : EveryEncodingClass()) Check(out, a);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) Check(out, in.AnyEncoding());
  // Finite values of every scale, denormals included.
  for (int i = 0; i < 300'000; ++i) Check(out, in.Finite(in.Between(-64, 0x7FFE)));
  EXPECT_TRUE(out.None());
}

// An x with x^2 = a modulo 2^bits, for a = 1 modulo 8, lifted one bit at a
// time: (x + 2^(k-1))^2 = x^2 + 2^k modulo 2^(k+1) for odd x and k >= 3.
U128 SquareRootModulo(U128 a, int bits) {
  U128 x = 1;
  for (int k = 3; k < bits; ++k) {
    if ((((x * x - a) >> k) & 1) != 0) x += U128{1} << (k - 1);
  }
  return x;
}

// The extended value whose square root rounds from the 64-bit root r and the
// 128-bit radicand n (a multiple of 2^64, in [2^126, 2^128)), at a random
// even scale.
Ext Radicand(U128 n, Operands& in) {
  const bool wide = (n >> 127) != 0;  // takes the odd exponent
  const int e = 2 * in.Between(-8000, 8000) + (wide ? 1 : 0);
  return Ext::FromBits(static_cast<uint16_t>(kBias + e),
                       static_cast<uint64_t>(n >> (wide ? 64 : 63)));
}

// Exact squares and their neighbours, and radicands whose root lies a hair
// from an integer r (n = r^2 + c) or from r + 1/2 (n = r^2 + r + c), the
// rounding decisions closest to the edge; such r come from square roots
// modulo 2^64 and 2^66.
TEST(PortableExtendedSqrt, MatchesTheX87NextToExactAndHalfwayRoots) {
  const uint64_t seed = 0x5A5A;
  Disagreements out("sqrt next to exact and halfway roots", seed);
  Operands in(seed);
  const auto check = [&out](Ext a) {
    out.Check(FromX87(std::sqrt(Opaque(ToX87(a)))), Sqrt(a), [&] { return "sqrt " + Hex(a); });
  };
  for (int i = 0; i < 200'000; ++i) {
    const uint64_t r32 = (in.Bits() >> 32) | (uint64_t{1} << 31);
    const Ext square = Radicand(static_cast<U128>(r32 * r32) << 64, in);
    check(Ext::FromBits(square.SignExponent(),
                        square.Significand() + static_cast<uint64_t>(in.Between(-1, 1))));

    const bool half = in.Coin();
    const auto c = static_cast<std::int64_t>(in.Between(-1 << 16, 1 << 16)) * 8 + (half ? 0 : 7);
    const int bits = half ? 66 : 64;
    // Of the four roots modulo 2^bits, any one.
    U128 x = SquareRootModulo(
        half ? U128{1} - 4 * static_cast<U128>(c) : U128{0} - static_cast<U128>(c), bits);
    if (in.Coin()) x = U128{0} - x;
    if (in.Coin()) x += U128{1} << (bits - 1);
    const auto r = static_cast<uint64_t>(half ? (x - 1) >> 1 : x);
    if ((r & kInt) == 0) continue;
    const U128 n = static_cast<U128>(r) * r + (half ? r : 0) + static_cast<U128>(c);
    if (static_cast<uint64_t>(n) != 0) {
      ADD_FAILURE() << "radicand not a multiple of 2^64 for c = " << c;
      break;
    }
    check(Radicand(n, in));
  }
  EXPECT_TRUE(out.None());
}

INSTANTIATE_TEST_SUITE_P(Operations, UnaryArithmetic, ::testing::ValuesIn(kUnaryOps),
                         [](const ::testing::TestParamInfo<UnaryOp>& info) {
                           return std::string(info.param.name);
                         });

// isnan, isinf and isfinite as GCC compiles them for long double: fucomi
// against itself or the largest finite value, so the encodings the x87
// refuses compare unordered and count as NaN.
TEST(PortableExtendedClassification, MatchesTheCompiledLongDoubleTests) {
  const uint64_t seed = 0xC1A55;
  Disagreements out("isnan/isinf/isfinite", seed);
  const auto check = [&out](Ext a) {
    const long double h = ToX87(a);
    out.Check(static_cast<bool>(std::isnan(Opaque(h))), IsNaN(a),
              [&] { return "isnan " + Hex(a); });
    out.Check(static_cast<bool>(std::isinf(Opaque(h))), IsInf(a),
              [&] { return "isinf " + Hex(a); });
    out.Check(static_cast<bool>(std::isfinite(Opaque(h))), IsFinite(a),
              [&] { return "isfinite " + Hex(a); });
  };
  for (const Ext a : EveryEncodingClass()) check(a);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) check(in.AnyEncoding());
  EXPECT_TRUE(out.None());
}

// ---- Comparisons ----

TEST(PortableExtendedComparison, MatchesTheX87ForAllSixComparisons) {
  const uint64_t seed = 0xC0DE;
  Disagreements out("comparisons", seed);
  const auto check = [&out](Ext a, Ext b) {
    const long double x = ToX87(a), y = ToX87(b);
    const auto named = [&](const char* comparison) {
      return [&a, &b, comparison] { return Hex(a) + " " + comparison + " " + Hex(b); };
    };
    out.Check(Opaque(x) == Opaque(y), a == b, named("=="));
    out.Check(Opaque(x) != Opaque(y), a != b, named("!="));
    out.Check(Opaque(x) < Opaque(y), a < b, named("<"));
    out.Check(Opaque(x) <= Opaque(y), a <= b, named("<="));
    out.Check(Opaque(x) > Opaque(y), a > b, named(">"));
    out.Check(Opaque(x) >= Opaque(y), a >= b, named(">="));
  };
  const std::vector<Ext> all = EveryEncodingClass();
  for (const Ext a : all) {
    for (const Ext b : all) check(a, b);
  }
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) {
    const Ext a = in.AnyEncoding();
    check(a, in.Partner(a));
  }
  EXPECT_TRUE(out.None());
}

// ---- Conversions ----

TEST(PortableExtendedConversion, NarrowingToDoubleMatchesTheX87Store) {
  const uint64_t seed = 0xD0B1E;
  Disagreements out("narrowing to double", seed);
  const auto check = [&out](Ext a) {
    out.Check(static_cast<double>(Opaque(ToX87(a))), static_cast<double>(a),
              [&] { return "double " + Hex(a); });
  };
  for (const Ext a : EveryEncodingClass()) check(a);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) check(in.AnyEncoding());
  // Near the double's denormals and its overflow, and ties: the 11 bits (or,
  // for a denormal double, more) that fall away are 10...0 or one off.
  for (int i = 0; i < 300'000; ++i) {
    const int e = kBias + (in.Coin() ? in.Between(-1022 - 66, -1020) : in.Between(1020, 1025));
    const Ext a = in.Finite(e);
    check(a);
    const int lost = std::min(64, 11 + std::max(0, -1022 - (e - kBias)));
    const uint64_t tie =
        lost == 64 ? kInt : (a.Significand() >> lost << lost) | (uint64_t{1} << (lost - 1)) | kInt;
    check(Ext::FromBits(a.SignExponent(), tie + static_cast<uint64_t>(in.Between(-1, 1))));
  }
  EXPECT_TRUE(out.None());
}

TEST(PortableExtendedConversion, WideningFromDoubleMatchesTheX87Load) {
  const uint64_t seed = 0x1D0B1E;
  Disagreements out("widening from double", seed);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) {
    // Raw patterns rarely reach the denormals and NaNs, so ask for them.
    uint64_t bits = in.Bits();
    switch (in.Between(0, 3)) {
      case 0:
        bits &= 0x800FFFFFFFFFFFFF;
        bits >>= in.Between(0, 1) * in.Between(0, 52);
        break;
      case 1:
        bits |= 0x7FF0000000000000;
        bits &= in.Coin() ? ~uint64_t{0} : 0xFFF8000000000003;
        break;
      default: break;
    }
    const double d = std::bit_cast<double>(bits);
    out.Check(FromX87(static_cast<long double>(Opaque(d))), Ext(d),
              [&] { return "widen " + Hex(d); });
  }
  EXPECT_TRUE(out.None());
}

TEST(PortableExtendedConversion, FromUint64MatchesTheCompiledConversion) {
  const uint64_t seed = 0x64;
  Disagreements out("from uint64", seed);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) {
    const uint64_t v = i < 64 ? uint64_t{1} << i : in.Pattern() >> in.Between(0, 63);
    out.Check(FromX87(static_cast<long double>(Opaque(v))), Ext::FromUint64(v),
              [&] { return "u64 " + std::to_string(v); });
  }
  EXPECT_TRUE(out.None());
}

// significand x 2^exponent from exact x87 products: the integer loads
// exactly, and the powers of two are split so that only the last product
// rounds.
long double X87Scaled(bool negative, uint64_t significand, int exponent) {
  long double x = static_cast<long double>(Opaque(significand));
  while (exponent > 16000) {
    x *= Opaque(std::ldexp(1.0L, 16000));
    exponent -= 16000;
  }
  while (exponent < -16000) {
    x *= Opaque(std::ldexp(1.0L, -16000));
    exponent += 16000;
  }
  x *= Opaque(std::ldexp(1.0L, exponent));
  return negative ? -x : x;
}

TEST(PortableExtendedConversion, FromPartsRoundsOnceAsTheX87Does) {
  const uint64_t seed = 0xFA57;
  Disagreements out("from parts", seed);
  Operands in(seed);
  for (int i = 0; i < 1'000'000; ++i) {
    const bool negative = in.Coin();
    const uint64_t m = in.Pattern() >> in.Between(0, 63);
    const int bits = 64 - std::countl_zero(m);
    // The result's exponent near the denormals, near overflow, or anywhere.
    int e = 0;
    switch (in.Between(0, 2)) {
      case 0: e = in.Between(-16445 - 66, -16380); break;
      case 1: e = in.Between(16380, 16386); break;
      default: e = in.Between(-16500, 16500); break;
    }
    const int exponent = e - bits + 1;
    out.Check(FromX87(X87Scaled(negative, m, exponent)), Ext::FromParts(negative, m, exponent),
              [&] {
                return std::string(negative ? "-" : "") + std::to_string(m) + " * 2^" +
                       std::to_string(exponent);
              });
  }
  EXPECT_TRUE(out.None());
}

// The 10 bytes are those of a long double in memory: small integers placed
// through them read back as the same numbers on the x87.
TEST(PortableExtendedBytes, AreTheBytesOfTheLongDouble) {
  Operands in(0xB17E5);
  for (int i = 0; i < 1000; ++i) {
    const auto v = static_cast<std::int64_t>(in.Bits() >> in.Between(1, 63));
    const Ext x = in.Coin() ? -Ext::FromUint64(static_cast<uint64_t>(v))
                            : Ext::FromUint64(static_cast<uint64_t>(v));
    const long double expected = (x.SignExponent() & Ext::kSignBit) != 0
                                     ? -static_cast<long double>(v)
                                     : static_cast<long double>(v);
    ASSERT_EQ(ToX87(x), expected) << Hex(x);
    ASSERT_TRUE(SameBits(Ext::FromBytes(x.Bytes()), x)) << Hex(x);
  }
}

}  // namespace
}  // namespace dentaku
