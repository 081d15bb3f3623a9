#pragma once
// The calculator computes on the x87 80-bit extended format and narrows to
// doubles where a result is stored. Every digit it shows depends on that.
#include <cfloat>

namespace dentaku {

static_assert(LDBL_MANT_DIG == 64,
              "dentaku needs long double to be the x87 80-bit extended format");

using Extended = long double;

// Rounds an extended value to the nearest double. A finite value beyond the
// double range raises EOverflow instead of becoming an infinity; infinities,
// NaNs and values too small for a double (denormal or zero) pass silently.
double Narrow(Extended x);

// Extended arithmetic with the faults that the calculator traps: an invalid
// operation (EInvalidOp) and a division of a finite value by zero
// (EZeroDivide). Overflow cannot happen on extended values made from doubles;
// it shows up at the narrowing.
Extended CheckedAdd(Extended a, Extended b);
Extended CheckedSub(Extended a, Extended b);
Extended CheckedMul(Extended a, Extended b);
Extended CheckedDiv(Extended a, Extended b);

}  // namespace dentaku
