/*
 * Fixes the mark at construction; the precondition is checked only with assertions enabled.
 */
#include "core/numbertext/NumberTexts.h"

#include <cassert>

namespace dentaku::inline DENTAKU_VARIANT {

NumberTexts::NumberTexts(char mark) : mark_(mark) { assert(CanSeparateDigits(mark)); }

}  // namespace dentaku::inline DENTAKU_VARIANT
