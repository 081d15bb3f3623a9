#include "tests/fuzz/NumberTextChecks.h"

#include <string>

namespace dentaku::fuzz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitRun(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - pos;
}

}  // namespace

bool IsNumberText(std::string_view text, char mark) {
  if (text == "INF" || text == "-INF" || text == "NAN") return true;
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  const std::size_t integerDigits = DigitRun(text, pos);
  if (integerDigits == 0) return false;
  if (integerDigits > 1 && text[pos] == '0') return false;
  bool nonZero = text[pos] != '0';
  pos += integerDigits;
  if (pos < text.size() && text[pos] == mark) {
    ++pos;
    const std::size_t fractionDigits = DigitRun(text, pos);
    if (fractionDigits == 0 || text[pos + fractionDigits - 1] == '0') return false;
    nonZero = true;  // a fraction that does not end in "0" has a non-zero digit
    pos += fractionDigits;
  }
  if (pos < text.size() && text[pos] == 'E') {
    if (integerDigits != 1 || text[negative ? 1 : 0] == '0') return false;
    ++pos;
    if (pos < text.size() && text[pos] == '-') ++pos;
    const std::size_t exponentDigits = DigitRun(text, pos);
    if (exponentDigits == 0 || text[pos] == '0') return false;
    pos += exponentDigits;
  }
  if (pos != text.size()) return false;
  return !(negative && !nonZero);
}

bool BeyondDoubleRange(std::string_view text) {
  const std::size_t e = text.find('E');
  // Texts without an exponent stand for less than 10^18.
  if (e == std::string_view::npos) return false;
  const int exponent = std::stoi(std::string(text.substr(e + 1)));
  if (exponent != 308) return exponent > 308;
  // Compare the significant digits with those of the largest double,
  // 1.7976931348623157081...E308; the text has at most 18 of them.
  constexpr std::string_view kMaxDigits = "1797693134862315708";
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (IsDigit(c)) digits += c;
  }
  digits.resize(kMaxDigits.size(), '0');
  return digits > kMaxDigits;
}

bool Within15Digits(Extended readBack, Extended x) {
  // Half a unit in the 15th digit is at most 5e-15 of the value; the read
  // back double adds at most half an ulp, 1.2e-16.
  return Abs(readBack - x) <= Extended{5.2e-15} * Abs(x);
}

}  // namespace dentaku::fuzz
