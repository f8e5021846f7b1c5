/*
 * Posts work to the main-thread queue and steps a test world to check that pieces wait for the
 * next frame, run in posting order and are not held up by one that throws.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "sdk/MainThreadQueue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Sdk::MainThreadQueue;

TEST(MainThreadQueueTest, WorkRunsAtTheNextFrameInPostingOrderAndWorkItPostsWaits) {
  ::Test::TestWorld world;
  ::Test::LogCapture log;
  std::vector<int> ran;
  MainThreadQueue::Post([&] { ran.push_back(1); });
  MainThreadQueue::Post([] { throw std::runtime_error("broken completion"); });
  // The inner piece is posted while the queue is being run and must wait for the second step.
  MainThreadQueue::Post([&] {
    ran.push_back(2);
    MainThreadQueue::Post([&] { ran.push_back(3); });
  });
  EXPECT_TRUE(ran.empty());
  world.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "a throwing piece does not stop the rest";
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  world.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(MainThreadQueue::PendingCount(), 0);
}

}  // namespace
