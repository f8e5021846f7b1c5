#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected errors in tests would drown the report; tests that check the log subscribe to it.
  Engine::Log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
