#pragma once
// The general layout of a decimal digit record, shared by GeneralText and by
// PatternText for values it does not write by its pattern.
#include <cstddef>

#include "core/DecimalDigits.h"

namespace dentaku {

// Room for the longest number text either layout writes ("-" and 18 digits
// with a decimal mark, or a mantissa of 15 digits with "E-4951").
inline constexpr std::size_t kNumberTextCapacity = 32;

// Writes the record in the general form: "INF", "-INF", "NAN", "0"; the
// exponent form when the exponent is above 15 or below -3; the fixed form
// otherwise. Returns the length written into `out` (kNumberTextCapacity bytes).
std::size_t WriteGeneralForm(const DecimalRecord& record, char* out);

// Significant digits of the general form.
inline constexpr int kGeneralDigits = 15;

// The general form writes exponents from -3 to 15 in the fixed form.
inline constexpr int kLargestFixedExponent = 15;
inline constexpr int kSmallestFixedExponent = -3;

}  // namespace dentaku
