#include "core/MathLib.h"

#include <cmath>
#include <limits>

namespace dentaku {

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
  if (kind == MathErrorKind::Underflow) return 0;
  if (kind == MathErrorKind::TLoss) return defaultResult;
  report.Show(std::string(function) + ": " + KindWord(kind) + " error");
  return defaultResult;
}

Extended MathSqrt(double x, MathErrorReport& report) {
  if (x < 0) {
    return ReportMathError(report, MathErrorKind::Domain, "sqrt",
                           std::numeric_limits<Extended>::quiet_NaN());
  }
  return std::sqrt(static_cast<Extended>(x));  // +0 and -0 come back unchanged
}

Extended MathExp(double x, MathErrorReport& report) {
  if (x >= kExpOverflowLimit) {
    return ReportMathError(report, MathErrorKind::Overflow, "exp",
                           std::numeric_limits<Extended>::infinity());
  }
  if (x <= kExpUnderflowLimit) {
    return ReportMathError(report, MathErrorKind::Underflow, "exp", 0);
  }
  return std::exp(static_cast<Extended>(x));
}

}  // namespace dentaku
