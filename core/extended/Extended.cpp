#include "core/extended/Extended.h"

#include "core/Errors.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

void RaiseNarrowingOverflow() { throw EOverflow(); }

namespace {

// A NaN made from operands that are not NaN is an invalid operation.
Extended CheckInvalid(Extended r, Extended a, Extended b) {
  if (IsNaN(r) && !IsNaN(a) && !IsNaN(b)) throw EInvalidOp();
  return r;
}

}  // namespace

Extended CheckedAdd(Extended a, Extended b) { return CheckInvalid(a + b, a, b); }
Extended CheckedSub(Extended a, Extended b) { return CheckInvalid(a - b, a, b); }
Extended CheckedMul(Extended a, Extended b) { return CheckInvalid(a * b, a, b); }

Extended CheckedDiv(Extended a, Extended b) {
  if (b == Extended{} && IsFinite(a) && a != Extended{}) throw EZeroDivide();
  return CheckInvalid(a / b, a, b);
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
