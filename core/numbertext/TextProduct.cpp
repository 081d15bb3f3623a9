#include "core/numbertext/NumberTexts.h"

#include "core/Errors.h"
#include "core/extended/Extended.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

// Reads the text as TextValue does, but any text that cannot be read as a
// double, also one beyond the double range, is refused as the variant
// conversion refuses it. The product is written in the general form, which
// TextValue reads back.
std::string NumberTexts::TextProduct(std::string_view text, double y) const {
  double value;
  try {
    value = TextValue(text);
  } catch (const EConvertError&) {
    throw EVariantError();
  } catch (const EOverflow&) {
    throw EVariantError();
  }
  return GeneralText(Narrow(CheckedMul(value, y)));
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
