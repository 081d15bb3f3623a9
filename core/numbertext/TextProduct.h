#pragma once
// A number text multiplied by a double, text to text.
#include <string>
#include <string_view>

#include "core/extended/Variant.h"
#include "core/numbertext/DecimalMark.h"

namespace dentaku::inline DENTAKU_VARIANT {

// The product of the number in `text` and y, in the general form. Raises
// EVariantError when the text cannot be read as a double and EOverflow when
// the product lies beyond the double range.
std::string TextProduct(std::string_view text, double y, char mark = kDefaultDecimalMark);

}  // namespace dentaku::inline DENTAKU_VARIANT
