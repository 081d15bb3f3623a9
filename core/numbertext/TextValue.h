#pragma once
// A number text read as a double.
#include <string_view>

#include "core/extended/Variant.h"
#include "core/numbertext/DecimalMark.h"

namespace dentaku::inline DENTAKU_VARIANT {

// Blanks around, an optional sign, digits with at most one `mark`, an
// optional exponent. Raises EConvertError when the text is no number and
// EOverflow when the number lies beyond the double range.
double TextValue(std::string_view text, char mark = kDefaultDecimalMark);

}  // namespace dentaku::inline DENTAKU_VARIANT
