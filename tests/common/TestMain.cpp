// The main of every GoogleTest suite: the tests compute in the floating-point
// environment of the program, set before anything else runs.
#include <gtest/gtest.h>

#include "core/extended/FloatEnv.h"

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
