#include <gtest/gtest.h>

#include "core/FloatEnv.h"

int main(int argc, char** argv) {
  // The same environment as the tool, which sets it before anything else.
  dentaku::InitFloatEnv();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
