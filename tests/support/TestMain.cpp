#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

// Every test starts from the process state of a fresh program (Engine::ProcessState), whatever
// the tests before it changed; a test sets up what it needs after this.
class FreshProcessState final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Engine::ProcessState::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  // Expected errors in tests would drown the report; tests that check the log subscribe to it.
  Engine::Log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
