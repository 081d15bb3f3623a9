/*
 * Judges a separator text by its first byte alone: "," passes, while a blank or the lead byte of a
 * multi-byte character gives ".".
 */
#include "core/numbertext/DecimalMark.h"

namespace dentaku {
inline namespace DENTAKU_VARIANT {

bool CanSeparateDigits(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= ' ' || byte >= 0x7F) return false;  // control, blank, non-ASCII
  if (c >= '0' && c <= '9') return false;
  return c != '+' && c != '-' && c != 'E' && c != 'e';
}

char DecimalMarkFromSeparator(std::string_view separator) {
  return !separator.empty() && CanSeparateDigits(separator.front()) ? separator.front() : '.';
}

}  // namespace DENTAKU_VARIANT
}  // namespace dentaku
