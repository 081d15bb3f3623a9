#include "core/DecimalMark.h"

namespace dentaku {

namespace {

// Read by every conversion; changed only between key operations.
char decimalMark = kDefaultDecimalMark;

bool CanSeparateDigits(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= ' ' || byte >= 0x7F) return false;  // control, blank, non-ASCII
  if (c >= '0' && c <= '9') return false;
  return c != '+' && c != '-' && c != 'E' && c != 'e';
}

}  // namespace

char DecimalMark() { return decimalMark; }

void SetDecimalMark(std::string_view separator) {
  decimalMark = !separator.empty() && CanSeparateDigits(separator.front()) ? separator.front()
                                                                           : kDefaultDecimalMark;
}

}  // namespace dentaku
