#include "tests/common/ExtendedOracle.h"

#include <gmp.h>
#include <mpfr.h>

#include <stdexcept>
#include <string>

namespace dentaku::testing {

namespace {

constexpr mpfr_prec_t kSignificandBits = 64;
// MPFR writes a value as 0.1b2b3... x 2^e: the smallest denormal 2^-16445 has
// e = -16444, the largest finite value just below 2^16384 has e = 16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

// An MPFR number in the extended format's precision, for one computation
// with the format's exponent range in force.
class ExtendedNumber {
 public:
  ExtendedNumber() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
    mpfr_init2(value_, kSignificandBits);
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
  }
  ~ExtendedNumber() {
    mpfr_clear(value_);
    mpfr_set_emin(savedMin_);
    mpfr_set_emax(savedMax_);
  }
  ExtendedNumber(const ExtendedNumber&) = delete;
  ExtendedNumber& operator=(const ExtendedNumber&) = delete;

  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
};

}  // namespace

Extended DecimalToExtended(std::string_view text) {
  const std::string copy(text);
  ExtendedNumber number;
  mpfr_ptr x = number.get();
  char* end = nullptr;
  int inexact = mpfr_strtofr(x, copy.c_str(), &end, 10, MPFR_RNDN);
  if (end == copy.c_str() || *end != '\0') throw std::invalid_argument("no decimal: " + copy);
  inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
  mpfr_subnormalize(x, inexact, MPFR_RNDN);

  const bool negative = mpfr_signbit(x) != 0;
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (mpfr_inf_p(x)) return ExtendedFromBits(sign | kExtendedMaxExponent, 1ULL << 63);
  if (mpfr_zero_p(x)) return ExtendedFromBits(sign, 0);
  // |x| = m x 2^e with the integer m below 2^64 exact.
  mpz_t m;
  mpz_init(m);
  const mpfr_exp_t e = mpfr_get_z_2exp(m, x);
  mpz_abs(m, m);
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, 1, sizeof significand, 0, 0, m);
  mpz_clear(m);
  // m has 64 bits (its top bit set) for a normal number; the biased exponent
  // counts the 63 bits below the integer bit. Denormals have exponent 0 and
  // the scale of 2^-16445 for their lowest bit.
  const long biased = e + 63 + kExtendedBias;
  if (biased >= 1) return ExtendedFromBits(static_cast<std::uint16_t>(sign | biased), significand);
  return ExtendedFromBits(sign, significand >> (-16445 - e));
}

DecimalDigitsOf CorrectDecimalDigits(Extended x, int digits) {
  ExtendedNumber number;
  mpfr_ptr value = number.get();
  // |x| exactly, from its significand and the scale of its lowest bit.
  const long biased = SignExponentOf(x) & kExtendedMaxExponent;
  const std::uint64_t significand = SignificandOf(x);
  mpz_t m;
  mpz_init(m);
  mpz_import(m, 1, 1, sizeof significand, 0, 0, &significand);
  mpfr_set_z_2exp(value, m, (biased == 0 ? 1 : biased) - kExtendedBias - 63, MPFR_RNDN);
  mpz_clear(m);
  mpfr_exp_t exponent = 0;
  char* text =
      mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(digits), value, MPFR_RNDN);
  const DecimalDigitsOf result{std::stoll(text), static_cast<int>(exponent)};
  mpfr_free_str(text);
  return result;
}

}  // namespace dentaku::testing
