/*
 * Writes an extended value in fixed form where its rounded digits allow it, and otherwise in the
 * general form.
 */
#include "core/numbertext/NumberTexts.h"

#include "core/numbertext/DecimalDigits.h"
#include "core/numbertext/DigitLayout.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

namespace {

constexpr int kPatternDecimals = 12;

}  // namespace

std::string NumberTexts::PatternText(Extended x) const {
  NumberTextBuffer text;
  const DecimalRecord record = DecimalDigits(x, kMaxSignificantDigits, kPatternDecimals);
  if (record.special != DecimalRecord::Special::None || record.exponent > kMaxSignificantDigits) {
    // The digits are taken afresh from x: shortening those in record, already rounded once, would
    // round twice and could change the last digit.
    WriteGeneralForm(DecimalDigits(x, kGeneralDigits, kUnlimitedDecimals), mark_, text);
  } else if (record.digitCount == 0) {
    text.Put('0');  // also for values rounded to zero
  } else {
    WriteFixedForm(record, mark_, text);
  }
  return text.str();
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
