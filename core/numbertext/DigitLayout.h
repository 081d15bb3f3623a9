#pragma once
// How a decimal digit record becomes text. GeneralText and PatternText share
// the fixed form and the general form.
#include "core/extended/Variant.h"
#include "core/numbertext/DecimalDigits.h"
#include "core/numbertext/NumberText.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// Significant digits of the general form.
inline constexpr int kGeneralDigits = 15;

// The general form writes exponents from -3 to 15 in the fixed form.
inline constexpr int kLargestFixedExponent = 15;
inline constexpr int kSmallestFixedExponent = -3;

// The sign, then the digits with the mark where the exponent puts it: zeros
// fill up to the mark ("1200") or between the mark and the digits ("0.012").
// Precondition: a finite record with digits.
void WriteFixedForm(const DecimalRecord& record, char mark, NumberText& out);

// The general form: "INF", "-INF", "NAN", "0" (also for -0); the exponent form
// ("1E15", "-1.5E-7", never "E+") when the exponent is above 15 or below -3;
// the fixed form otherwise.
void WriteGeneralForm(const DecimalRecord& record, char mark, NumberText& out);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
