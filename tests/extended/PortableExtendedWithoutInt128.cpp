// The software format as a compiler without a 128-bit integer (a 32-bit
// target) builds it: its 128-bit layer then takes the portable path. The C
// library's headers come first, as they are: MinGW's declare a 128-bit type
// of their own where the compiler does not say it has one.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#undef __SIZEOF_INT128__
#include "core/extended/PortableExtended.cpp"

static_assert(!dentaku::wide::kNative);
