#pragma once
// Numbers in the replay protocol: doubles as C99 hexadecimal floats in the
// form printf's "%a" gives them, and extended values as their 80-bit pattern.
// Written and read here, not by the C library, because the C library follows
// the process locale and the replay must not.
#include <optional>
#include <string>
#include <string_view>

#include "core/extended/Extended.h"

namespace dentaku::replay {

// The text that glibc's printf("%a") gives for x: "0x1.8p+1", "-0x0p+0",
// "0x0.0000000000001p-1022", "inf", "-inf", "nan", "-nan".
std::string HexFloatText(double x);

// Reads a C99 hexadecimal float ("0x1.8p+1"; the "p" exponent is required),
// "inf", "-inf", "nan" or "-nan", with an optional sign. Extra digits are
// rounded to nearest, ties to even. Returns nothing for any other text and for
// a value beyond the double range.
std::optional<double> ParseHexFloat(std::string_view text);

// Reads an extended value from exactly 20 hexadecimal digits: 4 for sign and
// exponent, then 16 for the significand with its explicit integer bit
// ("3fff8000000000000000" is 1).
std::optional<Extended> ParseExtendedPattern(std::string_view text);

}  // namespace dentaku::replay
