#pragma once
// Properties of the number texts that GeneralText and PatternText write,
// stated without their algorithms, for the fuzz targets.
#include <string_view>

#include "core/extended/Extended.h"

namespace dentaku::fuzz {

// "INF", "-INF", "NAN", or: an optional "-"; an integer part that is "0" or
// has no leading zero; optionally `mark` and digits that do not end in "0";
// optionally "E", an optional "-" and digits without a leading zero, in which
// case the integer part is one non-zero digit. Never a negative zero.
bool IsNumberText(std::string_view text, char mark);

// Whether a number text (IsNumberText) stands for a value beyond the largest
// double, so that reading it back must overflow.
bool BeyondDoubleRange(std::string_view text);

// Whether `readBack` agrees with x to 15 significant digits: off by at most
// half a unit in the 15th digit, plus the rounding to a double.
bool Within15Digits(Extended readBack, Extended x);

}  // namespace dentaku::fuzz
