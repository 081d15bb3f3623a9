#pragma once
// The maths library's square root and exponential, computed in extended
// precision, with the library's own error report: a domain or range error is
// reported ("sqrt: DOMAIN error") and the function returns its default
// result; underflow and total loss of significance stay silent.
#include <string>

#include "core/extended/Extended.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

enum class MathErrorKind { Domain = 1, Sing, Overflow, Underflow, TLoss, PLoss };

// Where the library's reports go. The calculator shows each in a message box
// captioned with the program file's name; the function goes on once it
// returns.
class MathErrorReport {
 public:
  virtual ~MathErrorReport() = default;
  virtual void Show(const std::string& text) = 0;
};

// The report itself; returns the result the function gives back.
Extended ReportMathError(MathErrorReport& report, MathErrorKind kind, const char* function,
                         Extended defaultResult);

// Arguments at or beyond these give the exponential's range errors.
inline constexpr double kExpOverflowLimit = 709.7822265625;
inline constexpr double kExpUnderflowLimit = -708.39599609375;

Extended MathSqrt(double x, MathErrorReport& report);
Extended MathExp(double x, MathErrorReport& report);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
