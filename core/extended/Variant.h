#pragma once
// Which extended format the core computes on. Where long double is the x87
// 80-bit format the hardware computes; elsewhere, or when the build defines
// DENTAKU_PORTABLE_EXTENDED, PortableExtended gives the same bits in software.
//
// The core's arithmetic is built once per format, and each build's names live
// in an inline namespace of their own (dentaku::x87, dentaku::portable), so
// that one program, the benchmark, can hold both side by side. Everyone else
// writes dentaku::Name and gets the format of the build.
#include <cfloat>

#if defined(DENTAKU_PORTABLE_EXTENDED) || LDBL_MANT_DIG != 64
#define DENTAKU_EXTENDED_IS_PORTABLE 1
#define DENTAKU_VARIANT portable
#else
#define DENTAKU_EXTENDED_IS_PORTABLE 0
#define DENTAKU_VARIANT x87
#endif
