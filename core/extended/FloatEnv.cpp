#include "core/extended/FloatEnv.h"

#if !defined(__x86_64__) && !defined(__i386__) && !defined(__aarch64__)
#include <cfenv>
#endif

namespace dentaku {

#if defined(__x86_64__) || defined(__i386__)

namespace {
// The x87 control word: all exceptions masked (0x3F), 64-bit precision
// (0x300), round to nearest (0x000).
constexpr std::uint16_t kX87ControlWord = 0x037F;
// MXCSR: all exceptions masked, round to nearest, no flush-to-zero.
constexpr std::uint32_t kMxcsrControl = 0x1F80;
// The low six MXCSR bits are sticky exception flags, not settings.
constexpr std::uint32_t kMxcsrStatusFlags = 0x3F;
}  // namespace

// A 32-bit build for processors without SSE (Debian's i386 baseline) leaves
// MXCSR alone: they have none, and the program computes nothing with it.
#if defined(__SSE__)
constexpr bool kHasMxcsr = true;
#else
constexpr bool kHasMxcsr = false;
#endif

void InitFloatEnv() {
  const std::uint16_t cw = kX87ControlWord;
  asm volatile("fclex\n\tfldcw %0" : : "m"(cw));
  if constexpr (kHasMxcsr) {
    std::uint32_t mxcsr = kMxcsrControl;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
  }
}

FloatEnv CurrentFloatEnv() {
  std::uint16_t cw = 0;
  asm volatile("fnstcw %0" : "=m"(cw));
  std::uint32_t mxcsr = 0;
  if constexpr (kHasMxcsr) asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return {{cw, mxcsr & ~kMxcsrStatusFlags}};
}

FloatEnv CalculatorFloatEnv() { return {{kX87ControlWord, kHasMxcsr ? kMxcsrControl : 0}}; }

#elif defined(__aarch64__)

namespace {
// FPCR zero: round to nearest, no trap enabled, no flush-to-zero, IEEE NaNs.
constexpr std::uint64_t kFpcr = 0;
}  // namespace

void InitFloatEnv() {
  const std::uint64_t fpcr = kFpcr;
  asm volatile("msr fpcr, %0" : : "r"(fpcr));
}

FloatEnv CurrentFloatEnv() {
  std::uint64_t fpcr = 0;
  asm volatile("mrs %0, fpcr" : "=r"(fpcr));
  return {{static_cast<std::uint32_t>(fpcr), 0}};
}

FloatEnv CalculatorFloatEnv() { return {{static_cast<std::uint32_t>(kFpcr), 0}}; }

#else

// Elsewhere only the rounding mode can be set in a portable way.
void InitFloatEnv() { std::fesetround(FE_TONEAREST); }

FloatEnv CurrentFloatEnv() { return {{static_cast<std::uint32_t>(std::fegetround()), 0}}; }

FloatEnv CalculatorFloatEnv() { return {{static_cast<std::uint32_t>(FE_TONEAREST), 0}}; }

#endif

}  // namespace dentaku
