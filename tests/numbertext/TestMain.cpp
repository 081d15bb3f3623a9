/*
 * Sets the floating-point environment before GoogleTest runs the linked tests.
 */
#include <gtest/gtest.h>

#include "core/FloatEnv.h"

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
