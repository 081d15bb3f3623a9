/*
 * Screens the arguments of the square root and the exponential before handing them to the
 * extended-precision routines. Arguments outside a function's range go to ReportMathError, which
 * decides whether a message is shown and which result comes back.
 */
#include "core/MathLib.h"

#include <cmath>
#include <cstdint>

#include "core/extended/Exponential.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// Every argument that reaches the exponential lies where it is exact.
static_assert(kExpLowest < kExpUnderflowLimit && kExpOverflowLimit < kExpHighest);

namespace {

const char* KindWord(MathErrorKind kind) {
  switch (kind) {
    case MathErrorKind::Domain: return "DOMAIN";
    case MathErrorKind::Sing: return "SING";
    case MathErrorKind::Overflow: return "OVERFLOW";
    case MathErrorKind::Underflow: return "UNDERFLOW";
    case MathErrorKind::TLoss: return "TLOSS";
    case MathErrorKind::PLoss: return "PLOSS";
  }
  return "";
}

}  // namespace

Extended ReportMathError(MathErrorReport& report, MathErrorKind kind, const char* function,
                         Extended defaultResult) {
  // Underflow gives zero whatever default the caller passed, and returns before Show, so no
  // message appears.
  if (kind == MathErrorKind::Underflow) return Extended{};
  if (kind == MathErrorKind::TLoss) return defaultResult;
  report.Show(std::string(function) + ": " + KindWord(kind) + " error");
  return defaultResult;
}

Extended MathSqrt(double x, MathErrorReport& report) {
  // NaN and -0 both compare false here and go on to Sqrt.
  if (x < 0) {
    return ReportMathError(report, MathErrorKind::Domain, "sqrt", kExtendedQuietNaN);
  }
  return Sqrt(Extended{x});  // +0 and -0 come back unchanged
}

Extended MathExp(double x, MathErrorReport& report) {
  // Infinities end at these two limit checks: +infinity is reported as overflow, -infinity gives a
  // silent zero.
  if (x >= kExpOverflowLimit) {
    return ReportMathError(report, MathErrorKind::Overflow, "exp", kExtendedInfinity);
  }
  if (x <= kExpUnderflowLimit) {
    return ReportMathError(report, MathErrorKind::Underflow, "exp", Extended{});
  }
  // NaN fails both comparisons above, so it must be returned here: ExpCorrectlyRounded requires an
  // argument strictly between kExpLowest and kExpHighest.
  if (std::isnan(x)) return Extended{x};
  // Between the limits e^x is a normal extended number.
  return ExtendedFromParts(ExpCorrectlyRounded(x));
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
