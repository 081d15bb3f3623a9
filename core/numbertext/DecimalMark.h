#pragma once
// The decimal separator of the number texts: one byte, the user's regional
// setting where it can stand between digits, "." otherwise.
#include <string_view>

#include "core/extended/Variant.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// Whether `c` can mark the decimals without making number texts ambiguous:
// an ASCII character that is no control character, blank, digit, sign, "E"
// or "e".
bool CanSeparateDigits(char c);

// The mark for the regional settings' decimal separator text: its first
// character when that can separate digits; anything else (no text, a
// multi-byte character, ...) gives ".".
char DecimalMarkFromSeparator(std::string_view separator);

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
