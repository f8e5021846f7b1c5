/*
 * Brings up the analytics services through AnalyticsBootstrap and checks what the game sees of
 * them: the registered services, the forwarding of logged exceptions and the assignment of a test
 * group. CreateServices comes first, since the wrapper and the other services are taken from the
 * bootstrap afterwards; then come the locale and Start. TestGroupAssignment runs as a component in
 * the simulated world and finishes when a stored group exists, when the remote configuration
 * arrives or when its wait runs out. The fake answers only when a test releases it, so each test
 * decides which of these happens.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/ServiceLocator.h"
#include "services/bootstrap/AnalyticsBootstrap.h"
#include "services/bootstrap/TestGroupAssignment.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::AnalyticsBootstrap;
using Game::TestGroupAssignment;
using Sdk::FakeAnalyticsPlatform;

class AnalyticsBootstrapTest : public ::testing::Test {
 protected:
  // Must precede CreateServices, because the path of the remote configuration cache is derived
  // from this folder.
  void SetUp() override { Engine::Application::SetPersistentDataPath(folder.Path()); }
  // The locator is shared by the whole process, so the services of one test would otherwise still
  // resolve in the next.
  void TearDown() override { Game::ServiceLocator::Reset(); }

  // The services over the fake, started, with the assignment on an object of its own.
  TestGroupAssignment& StartAll() {
    // The locale source needs the wrapper that CreateServices makes, and it is set before Start so
    // that the start already uses it. The assignment receives its remote configuration before the
    // world takes a step.
    bootstrap.CreateServices(fake);
    bootstrap.Firebase()->SetLocaleSource([] {
      return Tavrel::FirebaseWrapper::Locale{"JP", "JPN", "Japan", "Japanese"};
    });
    bootstrap.Start();
    auto& assignment = world->CreateGameObject("Test Group Assignment").AddComponent<TestGroupAssignment>();
    assignment.remoteConfig = bootstrap.RemoteConfig();
    return assignment;
  }

  ::Test::TestWorld world;
  ::Test::TempFolder folder;
  std::shared_ptr<FakeAnalyticsPlatform> fake = std::make_shared<FakeAnalyticsPlatform>();
  AnalyticsBootstrap bootstrap;
};

TEST_F(AnalyticsBootstrapTest, RegistersTheServicesAndForwardsLoggedExceptions) {
  bootstrap.CreateServices(fake);
  EXPECT_EQ(Game::ServiceLocator::Resolve<Game::IAnalyticService>(), bootstrap.Analytics());
  EXPECT_EQ(Game::ServiceLocator::Resolve<Game::Data::IABTestDataProvider>(), bootstrap.ABTest());
  EXPECT_EQ(bootstrap.Firebase()->RemoteConfigCachePath(), folder.File("tavrel_firebase_manager_cache.json"));

  // Start has not been called, so the forwarded event stays in the wrapper's queue, where it can
  // be inspected. The plain error adds nothing, which leaves one event with message, trace1 and
  // trace2; index 2 is therefore the second trace line.
  Engine::Log::Exception("boom", "at A\nat B");
  Engine::Log::Error("not an exception");
  ASSERT_EQ(bootstrap.Firebase()->EventQueue().size(), 1u);
  const auto& event = bootstrap.Firebase()->EventQueue().front();
  EXPECT_EQ(event.customName, "tr_exception");
  ASSERT_EQ(event.parameters.size(), 3u);
  EXPECT_EQ(event.parameters[2].stringValue, "at B");
}

// No outside service given: the local one, over which analytics comes up.
TEST_F(AnalyticsBootstrapTest, WithoutAPlatformTheLocalOneServes) {
  ::Test::LogCapture log;
  bootstrap.CreateServices(nullptr);
  bootstrap.Firebase()->SetLocaleSource([] {
    return Tavrel::FirebaseWrapper::Locale{"JP", "JPN", "Japan", "Japanese"};
  });
  bootstrap.Start();
  // The local platform needs no release by the test; a simulated second of frames is enough for
  // its answers to arrive.
  world.StepSeconds(1);
  EXPECT_TRUE(bootstrap.Firebase()->AnalyticsReady());
  EXPECT_EQ(Game::ServiceLocator::Resolve<Game::IAnalyticService>(), bootstrap.Analytics());
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

TEST_F(AnalyticsBootstrapTest, WithoutAStoredGroupTheAssignmentWaitsForTheRemoteConfiguration) {
  fake->remoteValues = {{"TestGroup5", "Bounce_0.5"}};
  TestGroupAssignment& assignment = StartAll();
  // One second is well inside the five-second limit, so only the missing answer can be what keeps
  // the assignment waiting.
  world.StepSeconds(1);
  EXPECT_FALSE(assignment.Done());
  fake->ReleaseAll();
  world.Step(2);
  EXPECT_TRUE(assignment.Done());
  EXPECT_FLOAT_EQ(bootstrap.ABTest()->ABTestGroup().Bounce(), 0.5f);
  EXPECT_TRUE(bootstrap.ABTest()->IsDataInitialized());
}

TEST_F(AnalyticsBootstrapTest, TheWaitEndsAfterFiveSecondsWithTheEmptyGroup) {
  ::Test::LogCapture log;
  TestGroupAssignment& assignment = StartAll();  // the dependency check never completes
  // 4.9 seconds and then 0.2 more put the two checks at 4.9 and 5.1, on either side of the limit.
  world.StepSeconds(4.9);
  EXPECT_FALSE(assignment.Done());
  world.StepSeconds(0.2);
  EXPECT_TRUE(assignment.Done());
  EXPECT_TRUE(log.Contains("Assign Empty TestGroup"));
}

TEST_F(AnalyticsBootstrapTest, AStoredGroupMeansNoWait) {
  // Written before StartAll because the stored group is read during the start. It counts only if
  // its version equals the running application's, so the version is inserted rather than fixed.
  // The fifth of the eight slots carries the value for Bounce.
  folder.Write("velmorant-abtest", R"({"version":")" + Engine::Application::Version() +
                                       R"(","testGroupValues":["","","","","Bounce_0.4","","",""]})");
  TestGroupAssignment& assignment = StartAll();
  EXPECT_FLOAT_EQ(bootstrap.ABTest()->ABTestGroup().Bounce(), 0.4f) << "applied at once";
  world.Step(2);
  EXPECT_TRUE(assignment.Done());
  // Nothing was released, so the start's first request is still open although the assignment is
  // done.
  EXPECT_EQ(fake->Pending().size(), 1u) << "the start goes on behind the game";
}

}  // namespace
