#pragma once
// The four conversions between numbers and number texts, with one decimal
// mark. The mark is given once, when the converter is made: the calculator
// owns the converter in force and makes a new one when the regional settings
// change, so no conversion can fall back on a mark of its own.
#include <string>
#include <string_view>

#include "core/extended/Extended.h"
#include "core/extended/Variant.h"
#include "core/numbertext/DecimalMark.h"
#include "core/numbertext/NumberText.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

class NumberTexts {
 public:
  // `mark` must be able to stand between digits (CanSeparateDigits).
  explicit NumberTexts(char mark);
  // The converter for the regional settings' decimal separator text.
  static NumberTexts ForSeparator(std::string_view separator) {
    return NumberTexts(DecimalMarkFromSeparator(separator));
  }

  char Mark() const { return mark_; }

  // A double as the general number text: at most 15 significant digits; the
  // exponent form outside 0.0001 to 10^15 ("1E15", "1.5E-7"); "INF", "-INF",
  // "NAN". Never fails.
  NumberText GeneralText(double x) const;

  // An extended value as the text of the pattern "0.############": at least
  // one digit before the mark, up to 12 decimals and 18 significant digits, no
  // grouping, no exponent, never "-0"; 10^18 and beyond and the special
  // values in the general form. Never fails, also beyond the double range
  // ("2E308").
  NumberText PatternText(Extended x) const;

  // A number text read as a double: blanks around, an optional sign, digits
  // with at most one mark, an optional exponent. Raises EConvertError when
  // the text is no number and EOverflow when the number lies beyond the
  // double range.
  double TextValue(std::string_view text) const;

  // The product of the number in `text` and y, in the general form. Raises
  // EVariantError when the text cannot be read as a double and EOverflow when
  // the product lies beyond the double range.
  NumberText TextProduct(std::string_view text, double y) const;

 private:
  char mark_;
};

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
