#pragma once
// The maths library's square root and exponential, computed in extended
// precision, with the library's own error report: a domain or range error
// shows a message box ("sqrt: DOMAIN error") and the function returns its
// default result; underflow and total loss of significance stay silent.
#include <string>

#include "core/Extended.h"
#include "core/WindowOps.h"

namespace dentaku {

enum class MathErrorKind { Domain = 1, Sing, Overflow, Underflow, TLoss, PLoss };

// Where the report goes: the window, and the program file's name for the
// caption of its box.
struct MathReport {
  WindowOps& window;
  std::string caption;
};

// The report itself; returns the result the function gives back.
Extended ReportMathError(const MathReport& report, MathErrorKind kind, const char* function,
                         Extended defaultResult);

// Arguments at or beyond these give the exponential's range errors.
inline constexpr double kExpOverflowLimit = 709.7822265625;
inline constexpr double kExpUnderflowLimit = -708.39599609375;

Extended MathSqrt(double x, const MathReport& report);
Extended MathExp(double x, const MathReport& report);

}  // namespace dentaku
