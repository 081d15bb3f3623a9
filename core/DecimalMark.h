#pragma once
// The decimal separator of the number texts, taken from the user's regional
// settings. One byte, "." unless the settings say otherwise.
#include <string_view>

namespace dentaku {

inline constexpr char kDefaultDecimalMark = '.';

char DecimalMark();

// Sets the separator from the regional settings' decimal separator text: its
// first character when that is an ASCII character that can stand between
// digits. Anything else (no text, a multi-byte character, a control character
// or blank, a digit, a sign, "E" or "e", which would make number texts
// ambiguous) gives ".".
void SetDecimalMark(std::string_view separator);

}  // namespace dentaku
