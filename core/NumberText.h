#pragma once
// Conversions between numbers and the texts of the display and the memory
// registers. They are the calculator's visible behaviour, digit for digit.
#include <string>
#include <string_view>

#include "core/DecimalDigits.h"
#include "core/DecimalMark.h"
#include "core/Extended.h"

namespace dentaku {

// A double in the general form: at most 15 significant digits, exponent form
// outside 0.0001 to 10^15 ("1E15", "1.5E-7"), "INF", "-INF", "NAN". Never fails.
std::string GeneralText(double x);

// An extended value by the pattern "0.############": up to 12 decimals and 18
// significant digits; 10^18 and beyond and the special values in the general
// layout. Never fails, also beyond the double range ("2E308").
std::string PatternText(Extended x);

// Reads a number text. Raises EConvertError when the text is no number and
// EOverflow when the number lies beyond the double range.
double TextValue(std::string_view text);

// The text of the product of the number in `text` and y. Raises EVariantError
// when the text cannot be read and EOverflow when the product lies beyond the
// double range.
std::string TextProduct(std::string_view text, double y);

}  // namespace dentaku
