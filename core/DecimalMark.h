#pragma once
// The decimal separator of the number texts, taken from the user's regional
// settings. One byte, "." unless the settings say otherwise.
#include <string_view>

namespace dentaku {

char DecimalMark();

// Sets the separator from the regional settings' decimal separator text: its
// first character when that is a single ASCII character, "." otherwise.
void SetDecimalMark(std::string_view separator);

}  // namespace dentaku
