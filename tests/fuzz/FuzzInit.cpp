// The start-up of every fuzz target: libFuzzer calls this once before the
// first input, and the inputs run in the calculator's floating-point
// environment.
#include "core/extended/FloatEnv.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dentaku::InitFloatEnv();
  return 0;
}
