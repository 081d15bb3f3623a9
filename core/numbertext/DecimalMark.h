#pragma once
// The decimal separator of the number texts. One byte: the user's regional
// setting where it can stand between digits, "." otherwise. The conversions
// take it as an argument; the calculator keeps the one in force.
#include <string_view>

#include "core/extended/Variant.h"

namespace dentaku::inline DENTAKU_VARIANT {

inline constexpr char kDefaultDecimalMark = '.';

// The mark for the regional settings' decimal separator text: its first
// character when that is an ASCII character that can stand between digits.
// Anything else (no text, a multi-byte character, a control character or
// blank, a digit, a sign, "E" or "e", which would make number texts
// ambiguous) gives ".".
char DecimalMarkFromSeparator(std::string_view separator);

}  // namespace dentaku::inline DENTAKU_VARIANT
