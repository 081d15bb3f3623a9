/*
 * Turns silent floating-point results into exceptions by comparing each result with its operands,
 * so infinities and NaNs that were already there pass through.
 */
#include "core/numbertext/Extended.h"

#include <cmath>

#include "core/Errors.h"

namespace dentaku {

double Narrow(Extended x) {
  const double d = static_cast<double>(x);
  if (std::isinf(d) && std::isfinite(x)) throw EOverflow();
  return d;
}

namespace {

// A NaN made from operands that are not NaN is an invalid operation.
Extended CheckInvalid(Extended r, Extended a, Extended b) {
  if (std::isnan(r) && !std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
  return r;
}

}  // namespace

Extended CheckedAdd(Extended a, Extended b) { return CheckInvalid(a + b, a, b); }
Extended CheckedSub(Extended a, Extended b) { return CheckInvalid(a - b, a, b); }
Extended CheckedMul(Extended a, Extended b) { return CheckInvalid(a * b, a, b); }

Extended CheckedDiv(Extended a, Extended b) {
  // 0/0 is left out here so that it yields a NaN and raises EInvalidOp below; an infinity divided
  // by zero stays infinite.
  if (b == 0 && std::isfinite(a) && a != 0) throw EZeroDivide();
  return CheckInvalid(a / b, a, b);
}

}  // namespace dentaku
