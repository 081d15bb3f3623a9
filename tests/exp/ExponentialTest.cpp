// ExpCorrectlyRounded against MPFR's mpfr_exp at 64 bits, to nearest, compared
// bit for bit: random arguments, arguments whose e^x lies near a rounding
// boundary, and the two evaluations behind it on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <mpfr.h>

#include "core/MathLib.h"
#include "core/extended/Exponential.h"

namespace dentaku::testing {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Precise references from MPFR. The default exponent range is far wider than
// the extended format's, so MPFR never sees these results as subnormal.
class Mpfr {
 public:
  Mpfr() {
    mpfr_init2(argument_, 53);
    mpfr_init2(rounded_, 64);
    mpfr_init2(precise_, 256);
    mpfr_init2(scratch_, 256);
  }
  ~Mpfr() {
    mpfr_clear(argument_);
    mpfr_clear(rounded_);
    mpfr_clear(precise_);
    mpfr_clear(scratch_);
  }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;

  // e^x to nearest with a 64-bit significand.
  ExtendedParts Exp(double x) {
    mpfr_set_d(argument_, x, MPFR_RNDN);
    mpfr_exp(rounded_, argument_, MPFR_RNDN);
    // rounded_ = 0.1b...b 2^e: shift the 64 bits into an integer.
    const mpfr_exp_t e = mpfr_get_exp(rounded_);
    mpfr_mul_2si(rounded_, rounded_, 64 - e, MPFR_RNDN);
    return {static_cast<std::uint64_t>(mpfr_get_uj(rounded_, MPFR_RNDN)), static_cast<int>(e - 64)};
  }

  // How close e^x comes to a rounding boundary of the 64-bit significand:
  // the distance, in ulps, to the nearest halfway point or to the nearest
  // 64-bit number, whichever is nearer, as -log2 of it (so 40 means that
  // about 40 bits after the rounding bit repeat the boundary's pattern).
  struct Closeness {
    bool halfway;
    double bits;
  };
  Closeness Boundary(double x) {
    mpfr_set_d(argument_, x, MPFR_RNDN);
    mpfr_exp(precise_, argument_, MPFR_RNDN);
    // precise_ 2^(64 - e) has the significand as integer part; keep the rest.
    mpfr_mul_2si(precise_, precise_, 64 - mpfr_get_exp(precise_), MPFR_RNDN);
    mpfr_frac(precise_, precise_, MPFR_RNDN);
    // The differences are exact in MPFR; as doubles they keep enough digits for a log.
    const double fraction = mpfr_get_d(precise_, MPFR_RNDN);
    mpfr_ui_sub(scratch_, 1, precise_, MPFR_RNDN);
    const double toNumber = std::min(fraction, mpfr_get_d(scratch_, MPFR_RNDN));
    mpfr_sub_d(precise_, precise_, 0.5, MPFR_RNDN);
    const double toHalfway = std::fabs(mpfr_get_d(precise_, MPFR_RNDN));
    const bool halfway = toHalfway < toNumber;
    return {halfway, -std::log2(halfway ? toHalfway : toNumber)};
  }

 private:
  mpfr_t argument_, rounded_, precise_, scratch_;
};

std::string Hex(const ExtendedParts& p) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%016llx * 2^%d",
                static_cast<unsigned long long>(p.significand), p.exponent);
  return text;
}

std::string HexFloat(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// Collects differences and reports the first few in full.
class Mismatches {
 public:
  explicit Mismatches(const char* what) : what_(what) {}
  ~Mismatches() {
    if (count_ > kShown) ADD_FAILURE() << what_ << ": " << count_ << " mismatches in all";
  }
  Mismatches(const Mismatches&) = delete;
  Mismatches& operator=(const Mismatches&) = delete;

  void Compare(double x, const ExtendedParts& got, const ExtendedParts& want) {
    if (got == want) return;
    if (++count_ <= kShown) {
      ADD_FAILURE() << what_ << ": x = " << HexFloat(x) << " gives " << Hex(got) << ", MPFR "
                    << Hex(want);
    }
  }

 private:
  static constexpr int kShown = 10;
  const char* what_;
  int count_ = 0;
};

bool InRange(double x) { return x > kExpLowest && x < kExpHighest; }

// ExpCorrectlyRounded answers 1 below this magnitude without computing.
constexpr double kComputedFrom = 0x1p-65;

std::vector<double> UniformInValue(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> uniform(kExpLowest, kExpHighest);
  std::vector<double> xs;
  while (xs.size() < count) {
    const double x = uniform(random);
    if (InRange(x)) xs.push_back(x);
  }
  return xs;
}

// Random bit patterns in range with at least the given magnitude.
std::vector<double> UniformInBitPattern(std::size_t count, std::uint64_t seed,
                                        double smallest = 0) {
  std::mt19937_64 random(seed);
  std::vector<double> xs;
  while (xs.size() < count) {
    const std::uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    // The range test also drops NaNs and infinities.
    if (InRange(x) && std::fabs(x) >= smallest) xs.push_back(x);
  }
  return xs;
}

// Checks the whole function on xs; the fast path must settle every argument
// it is meant for, since it leaves undecided only about 2^-59 of them.
void ExpectRandomArgumentsMatch(const std::vector<double>& xs, const char* what) {
  Mpfr mpfr;
  Mismatches mismatches(what);
  int deferred = 0;
  for (double x : xs) {
    mismatches.Compare(x, ExpCorrectlyRounded(x), mpfr.Exp(x));
    ExtendedParts fast{};
    if (std::fabs(x) >= kComputedFrom && !detail::ExpFast(x, fast)) ++deferred;
  }
  EXPECT_EQ(deferred, 0) << what << ": arguments the fast path left undecided";
}

TEST(Exponential, MatchesMpfrOnArgumentsUniformInValue) {
  ExpectRandomArgumentsMatch(UniformInValue(1'000'000, 1), "uniform in value");
}

TEST(Exponential, MatchesMpfrOnArgumentsUniformInBitPattern) {
  ExpectRandomArgumentsMatch(UniformInBitPattern(1'000'000, 2), "uniform in bit pattern");
}

// Most bit patterns in range are below 2^-65, where no computing is needed;
// these are spread the same way over the arguments that are computed.
TEST(Exponential, MatchesMpfrOnComputedArgumentsUniformInBitPattern) {
  ExpectRandomArgumentsMatch(UniformInBitPattern(1'000'000, 5, kComputedFrom),
                             "uniform in bit pattern from 2^-65");
}

// Within 2^-64 of zero the answer is 1 or a neighbour of 1; the halfway
// points there are 1 + 2^-64 (ties would go to 1, the even one) and
// 1 - 2^-65, and e^x falls on the side the argument's sign puts it.
TEST(Exponential, RoundsTinyArgumentsToOneOrANeighbour) {
  const ExtendedParts one{0x8000000000000000u, -63};
  const ExtendedParts oneUp{0x8000000000000001u, -63};    // 1 + 2^-63
  const ExtendedParts oneDown{0xFFFFFFFFFFFFFFFFu, -64};  // 1 - 2^-64
  const double denormalMin = std::numeric_limits<double>::denorm_min();
  const double normalMin = std::numeric_limits<double>::min();
  struct Case {
    double x;
    ExtendedParts want;
  };
  const Case cases[] = {
      {0.0, one},
      {-0.0, one},
      {denormalMin, one},
      {-denormalMin, one},
      {std::nextafter(normalMin, 0.0), one},  // largest denormal
      {-std::nextafter(normalMin, 0.0), one},
      {0x1p-100, one},
      {-0x1p-100, one},
      {std::nextafter(0x1p-64, 0.0), one},  // just below the halfway point
      {0x1p-64, oneUp},                     // 1 + 2^-64 + 2^-129: just above it
      {0x1p-63, oneUp},
      {-0x1p-65, one},                           // 1 - 2^-65 + 2^-131: just above
      {-std::nextafter(0x1p-65, 1.0), oneDown},  // just below
      {-std::nextafter(0x1p-64, 0.0), oneDown},
      {-0x1p-64, oneDown},
      {-std::nextafter(0x1p-64, 1.0), oneDown},
  };
  Mpfr mpfr;
  for (const Case& c : cases) {
    SCOPED_TRACE(HexFloat(c.x));
    const ExtendedParts got = ExpCorrectlyRounded(c.x);
    EXPECT_EQ(Hex(got), Hex(c.want));
    EXPECT_EQ(Hex(got), Hex(mpfr.Exp(c.x)));
  }
}

// x = (2j + 1) 2^-64 puts e^x = 1 + x + x^2/2 + ... just above a halfway
// point, and x = -(2j + 1) 2^-65 just above one below 1, by x^2/2: the
// hardest cases there are, and they need the multiword evaluation.
TEST(Exponential, MatchesMpfrJustBesideHalfwayPointsNearOne) {
  Mpfr mpfr;
  Mismatches mismatches("beside halfway points near 1");
  for (int j = 0; j < 2000; ++j) {
    for (double centre : {std::ldexp(2.0 * j + 1, -64), -std::ldexp(2.0 * j + 1, -65)}) {
      for (double x :
           {std::nextafter(centre, -kInfinity), centre, std::nextafter(centre, kInfinity)}) {
        mismatches.Compare(x, ExpCorrectlyRounded(x), mpfr.Exp(x));
      }
    }
  }
}

// e^x near 2^k: the significand is near 2^63 or 2^64 and the rounding may
// carry into the next binade.
TEST(Exponential, MatchesMpfrNearMultiplesOfLn2) {
  Mpfr mpfr;
  Mismatches mismatches("near multiples of ln 2");
  mpfr_t multiple;
  mpfr_init2(multiple, 256);
  for (long k = -16382; k <= 16383; ++k) {
    mpfr_const_log2(multiple, MPFR_RNDN);
    mpfr_mul_si(multiple, multiple, k, MPFR_RNDN);
    const double nearest = mpfr_get_d(multiple, MPFR_RNDN);
    double x = nearest;
    for (int i = 0; i < 2; ++i) x = std::nextafter(x, -kInfinity);
    for (int i = 0; i < 5; ++i, x = std::nextafter(x, kInfinity)) {
      if (InRange(x)) mismatches.Compare(x, ExpCorrectlyRounded(x), mpfr.Exp(x));
    }
  }
  mpfr_clear(multiple);
}

// The bounds are what their comment says: e^x is normal just inside them,
// and 2^-8 further out it is not.
TEST(Exponential, BoundsEncloseTheNormalRange) {
  Mpfr mpfr;
  const ExtendedParts lowest = mpfr.Exp(kExpLowest);
  const ExtendedParts belowLowest = mpfr.Exp(kExpLowest - 0x1p-8);
  const ExtendedParts highest = mpfr.Exp(kExpHighest);
  const ExtendedParts aboveHighest = mpfr.Exp(kExpHighest + 0x1p-8);
  // Normal means 2^-16382 <= value < 2^16384, that is exponents -16445 to 16320.
  EXPECT_GE(lowest.exponent, -16445);
  EXPECT_LT(belowLowest.exponent, -16445);
  EXPECT_LE(highest.exponent, 16320);
  EXPECT_GT(aboveHighest.exponent, 16320);
}

TEST(Exponential, MatchesMpfrAtTheEndsOfTheRange) {
  Mpfr mpfr;
  Mismatches mismatches("ends of the range");
  const double ends[] = {
      std::nextafter(kExpLowest, kInfinity),
      std::nextafter(kExpHighest, -kInfinity),
      // The maths library's range limits.
      kExpUnderflowLimit,
      std::nextafter(kExpUnderflowLimit, kInfinity),
      kExpOverflowLimit,
      std::nextafter(kExpOverflowLimit, -kInfinity),
  };
  for (double x : ends) {
    const ExtendedParts got = ExpCorrectlyRounded(x);
    mismatches.Compare(x, got, mpfr.Exp(x));
    EXPECT_GE(got.exponent, -16445) << HexFloat(x);
    EXPECT_LE(got.exponent, 16320) << HexFloat(x);
  }
}

// The closest to a rounding boundary among 3 x 10^9 random arguments (half
// uniform in value, half uniform in bit pattern), screened with a 128-bit
// estimate and measured with MPFR at 256 bits: e^x lies within 2^-bits ulp of
// a halfway point (bits 65 on read 1000... or 0111...) or of a 64-bit number
// (0000... or 1111...).
struct HardCase {
  double x;
  bool halfway;
  int bits;
};

const HardCase kHardCases[] = {
    {-0x1.2ff0754c25c13p+12, true, 34},  {0x1.04ae110c33732p+13, true, 32},
    {-0x1.6d29a4dab4abep+12, true, 32},  {-0x1.191e3698cfc22p+12, true, 32},
    {-0x1.0e86da261aa61p+12, false, 30}, {0x1.c5ec78d9d344p+12, false, 30},
    {-0x1.166c3f6a710d9p+13, true, 30},  {0x1.a6a6a7867f748p+12, false, 30},
    {0x1.2aba974209bd4p+13, true, 29},   {-0x1.08e15de13fe27p+13, false, 29},
    {-0x1.7f4660ce8e0e5p+12, false, 29}, {0x1.e430f3a6291p+5, true, 29},
    {0x1.5faf97d154e9cp+13, true, 29},   {0x1.146d92ef582ap+13, false, 28},
    {-0x1.46588f8b856f1p+12, true, 28},  {-0x1.0b7847dbcbcddp+12, true, 28},
};

TEST(Exponential, HardCasesAreAsCloseToABoundaryAsListed) {
  Mpfr mpfr;
  for (const HardCase& c : kHardCases) {
    SCOPED_TRACE(HexFloat(c.x));
    const Mpfr::Closeness closeness = mpfr.Boundary(c.x);
    EXPECT_EQ(closeness.halfway, c.halfway);
    EXPECT_GE(closeness.bits, c.bits);
  }
}

TEST(Exponential, MatchesMpfrOnHardCases) {
  Mpfr mpfr;
  Mismatches mismatches("hard cases");
  for (const HardCase& c : kHardCases) {
    mismatches.Compare(c.x, ExpCorrectlyRounded(c.x), mpfr.Exp(c.x));
  }
}

// Arguments with 2^-74 <= |x| < 2^-50, both signs, the smallest the two
// evaluations take: e^x = 1 + x + ..., and for -2^-65 <= x < 0 the
// significand rounds up to 2^64 and carries into the binade of 1.
std::vector<double> NearZero(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> exponent(-74, -51);
  std::uniform_real_distribution<double> significand(1.0, 2.0);
  std::vector<double> xs;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = std::ldexp(significand(random), exponent(random));
    xs.push_back(i % 2 == 0 ? x : -x);
  }
  return xs;
}

// The fast evaluation alone where it is most often unsure: whatever it
// decides must be right, including the carry into the next binade.
TEST(ExponentialStages, FastEvaluationIsRightWheneverItDecides) {
  std::vector<double> xs = NearZero(20000, 6);
  for (int j = 0; j < 50; ++j) {
    xs.push_back(std::ldexp(2.0 * j + 1, -64));
    xs.push_back(-std::ldexp(2.0 * j + 1, -65));
  }
  Mpfr mpfr;
  Mismatches mismatches("fast evaluation");
  std::size_t decided = 0;
  for (double x : xs) {
    ExtendedParts got{};
    if (detail::ExpFast(x, got)) {
      ++decided;
      mismatches.Compare(x, got, mpfr.Exp(x));
    }
  }
  EXPECT_GT(decided, xs.size() / 2);
  ExtendedParts carried{};
  EXPECT_TRUE(detail::ExpFast(-0x1p-70, carried));
  EXPECT_EQ(Hex(carried), Hex(mpfr.Exp(-0x1p-70)));
}

// The multiword evaluation alone, at several precisions: whatever it decides
// must be right, and from four words on it must decide these arguments.
TEST(ExponentialStages, MultiwordEvaluationIsRightAtEveryPrecision) {
  std::vector<double> xs = UniformInValue(1000, 3);
  for (double x : UniformInBitPattern(1000, 4, kComputedFrom)) xs.push_back(x);
  for (double x : NearZero(300, 7)) xs.push_back(x);
  for (const HardCase& c : kHardCases) xs.push_back(c.x);
  for (double x : {0x1p-64, -0x1p-64, 3 * 0x1p-64, -3 * 0x1p-65, -0x1p-65}) xs.push_back(x);
  Mpfr mpfr;
  for (int words : {2, 3, 4, 8, 16}) {
    SCOPED_TRACE(words);
    Mismatches mismatches("multiword");
    int undecided = 0;
    for (double x : xs) {
      ExtendedParts got{};
      if (detail::ExpMultiword(x, words, got)) {
        mismatches.Compare(x, got, mpfr.Exp(x));
      } else {
        ++undecided;
      }
    }
    if (words >= 4) {
      EXPECT_EQ(undecided, 0);
    }
  }
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(ExponentialDeathTest, RejectsArgumentsOutsideTheRange) {
  for (double x :
       {kExpLowest, kExpHighest, -kInfinity, kInfinity, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_DEATH(ExpCorrectlyRounded(x), "") << HexFloat(x);
  }
}
#endif

}  // namespace
}  // namespace dentaku::testing
