#include "core/numbertext/NumberTexts.h"

#include <cassert>

namespace dentaku {
inline namespace DENTAKU_VARIANT {

NumberTexts::NumberTexts(char mark) : mark_(mark) { assert(CanSeparateDigits(mark)); }

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
