#include "core/numbertext/GeneralText.h"

#include "core/numbertext/DecimalDigits.h"
#include "core/numbertext/DigitLayout.h"

namespace dentaku::inline DENTAKU_VARIANT {

std::string GeneralText(double x, char mark) {
  NumberTextBuffer text;
  WriteGeneralForm(DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals), mark, text);
  return text.str();
}

}  // namespace dentaku::inline DENTAKU_VARIANT
