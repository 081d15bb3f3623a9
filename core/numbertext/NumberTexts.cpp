#include "core/numbertext/NumberTexts.h"

#include <cassert>

#include "core/Errors.h"
#include "core/extended/Extended.h"
#include "core/numbertext/DecimalDigits.h"
#include "core/numbertext/DigitLayout.h"

// The converter's members but TextValue, whose parser has a file of its own
// (TextValue.cpp).

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

constexpr int kPatternDecimals = 12;

}  // namespace

NumberTexts::NumberTexts(char mark) : mark_(mark) { assert(CanSeparateDigits(mark)); }

NumberText NumberTexts::GeneralText(double x) const {
  NumberText text;
  WriteGeneralForm(DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals), mark_, text);
  return text;
}

NumberText NumberTexts::PatternText(Extended x) const {
  NumberText text;
  const DecimalRecord record = DecimalDigits(x, kMaxSignificantDigits, kPatternDecimals);
  if (record.special != DecimalRecord::Special::None || record.exponent > kMaxSignificantDigits) {
    WriteGeneralForm(DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals), mark_, text);
  } else if (record.digitCount == 0) {
    text.Put('0');  // also for values rounded to zero
  } else {
    WriteFixedForm(record, mark_, text);
  }
  return text;
}

// Reads the text as TextValue does, but any text that cannot be read as a
// double, also one beyond the double range, is refused as the variant
// conversion refuses it. The product is written in the general form, which
// TextValue reads back.
NumberText NumberTexts::TextProduct(std::string_view text, double y) const {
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
