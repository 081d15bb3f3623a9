#pragma once
// An extended value as the text of the pattern "0.############".
#include <string>

#include "core/numbertext/DecimalMark.h"
#include "core/extended/Extended.h"

namespace dentaku::inline DENTAKU_VARIANT {

// At least one digit before the mark, up to 12 decimals and 18 significant
// digits, no grouping, no exponent, never "-0"; 10^18 and beyond and the
// special values in the general form. Never fails, also beyond the double
// range ("2E308").
std::string PatternText(Extended x, char mark = kDefaultDecimalMark);

}  // namespace dentaku::inline DENTAKU_VARIANT
