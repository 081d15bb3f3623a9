#include "core/FloatEnv.h"

namespace dentaku {

namespace {
// The low six MXCSR bits are sticky exception flags, not settings.
constexpr std::uint32_t kMxcsrStatusFlags = 0x3F;
}  // namespace

void InitFloatEnv() {
  const std::uint16_t cw = kX87ControlWord;
  asm volatile("fclex\n\tfldcw %0" : : "m"(cw));
  std::uint32_t mxcsr = kMxcsrControl;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

FloatEnv CurrentFloatEnv() {
  FloatEnv env;
  asm volatile("fnstcw %0" : "=m"(env.x87Control));
  std::uint32_t mxcsr = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  env.mxcsrControl = mxcsr & ~kMxcsrStatusFlags;
  return env;
}

}  // namespace dentaku
