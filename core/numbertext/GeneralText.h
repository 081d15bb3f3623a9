#pragma once
// A double as the general number text.
#include <string>

#include "core/extended/Variant.h"
#include "core/numbertext/DecimalMark.h"

namespace dentaku::inline DENTAKU_VARIANT {

// At most 15 significant digits; the exponent form outside 0.0001 to 10^15
// ("1E15", "1.5E-7"); "INF", "-INF", "NAN". Never fails.
std::string GeneralText(double x, char mark = kDefaultDecimalMark);

}  // namespace dentaku::inline DENTAKU_VARIANT
