/*
 * Rounds a double to kGeneralDigits significant digits and lays them out in the general form with
 * the converter's mark, through a local buffer.
 */
#include "core/numbertext/NumberTexts.h"

#include "core/numbertext/DecimalDigits.h"
#include "core/numbertext/DigitLayout.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

std::string NumberTexts::GeneralText(double x) const {
  NumberTextBuffer text;
  WriteGeneralForm(DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals), mark_, text);
  return text.str();
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
