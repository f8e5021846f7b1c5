/*
 * Drives a store review request step by step against a scripted flow and against the local one,
 * and checks the counter kept in the preferences. A fixture points the preferences at a fresh
 * folder and installs its fake flow; a request then runs on the fixture's runner and moves on as
 * the world is stepped. The flow is process-wide, so a test that wants another one sets it after
 * building the fixture.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Prefs.h"
#include "kit/review/Checker.h"
#include "kit/review/StoreReview.h"
#include "sdk/review/FakeReviewFlow.h"
#include "sdk/review/LocalReviewFlow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Sdk::ReviewErrorCode;
using Tavrel::StoreReview;
using Tavrel::HyperCasual::ReviewRequester::Checker;

class Runner final : public Engine::Component {};

struct ReviewFixture {
  // Members are initialised before this body runs, so the folder, world and fake flow declared
  // below already exist here.
  ReviewFixture() {
    Engine::Prefs::SetFilePath(folder.File("prefs.json"));
    StoreReview::SetFlow(flow);
    runner = &world->CreateGameObject("runner").AddComponent<Runner>();
  }
  ::Test::TempFolder folder;
  ::Test::TestWorld world{1.0 / 3.0};
  ::Test::LogCapture log;
  std::shared_ptr<Sdk::FakeReviewFlow> flow = std::make_shared<Sdk::FakeReviewFlow>();
  Runner* runner;
};

TEST(StoreReview, ErrorsOfEitherStepAreLoggedByNameAndTheCallerCarriesOn) {
  struct Case {
    ReviewErrorCode request, launch;
    int launches;
    const char* error;  // expected error line, or nullptr
    const char* end;    // expected end line, or nullptr
  };
  // A failed request ends the routine early: no launch and no end line. A failed launch still
  // reaches the end line, which then carries the error's name.
  const Case cases[] = {
      {ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1, nullptr, "CoAndroidReview end : NoError"},
      {ReviewErrorCode::NoActiveNetwork, ReviewErrorCode::NoError, 0, "RequestReviewFlow Error: NoActiveNetwork",
       nullptr},
      {ReviewErrorCode::NoError, ReviewErrorCode::ErrorUnknown, 1, "LaunchReviewFlow Error: ErrorUnknown",
       "CoAndroidReview end : ErrorUnknown"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case starts the launch count and the captured log from nothing.
    ReviewFixture f;
    f.flow->requestError = c.request;
    f.flow->launchError = c.launch;
    bool completed = false;
    StoreReview::RequestReview(*f.runner, [&] { completed = true; });
    f.world.Step(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(f.flow->launches, c.launches);
    EXPECT_TRUE(f.log.Contains("CoAndroiReview: RequestReviewFlow()"));
    EXPECT_EQ(f.log.Count(Engine::LogType::Error), c.error ? 1 : 0);
    if (c.error) EXPECT_TRUE(f.log.Contains(c.error)) << c.error;
    if (c.end) EXPECT_TRUE(f.log.Contains(c.end)) << c.end;
    if (!c.end) EXPECT_FALSE(f.log.Contains("CoAndroidReview end"));
  }
}

TEST(StoreReview, WaitsForEachStepOfTheFlow) {
  ReviewFixture f;
  // Held operations stay unfinished until FinishPending, so no number of steps alone can complete
  // the request.
  f.flow->holdOperations = true;
  bool completed = false;
  StoreReview::RequestReview(*f.runner, [&] { completed = true; });
  f.world.Step(5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(f.flow->launches, 0);
  // This lets the routine go on to the launch, which is held in turn, so the callback must still
  // wait.
  f.flow->FinishPending();  // the request
  f.world.Step(2);
  EXPECT_EQ(f.flow->launches, 1);
  EXPECT_FALSE(completed);
  f.flow->FinishPending();  // the launch
  f.world.Step(2);
  EXPECT_TRUE(completed);
}

TEST(StoreReview, TheLocalFlowSucceeds) {
  ReviewFixture f;
  auto local = std::make_shared<Sdk::LocalReviewFlow>();
  StoreReview::SetFlow(local);
  bool completed = false;
  StoreReview::RequestReview(*f.runner, [&] { completed = true; });
  f.world.Step(1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(local->LaunchCount(), 1);
  EXPECT_TRUE(f.log.Contains("CoAndroidReview end : NoError"));
  EXPECT_EQ(f.log.Count(Engine::LogType::Error), 0);
}

TEST(StoreReview, AResetOfTheProcessStateForgetsTheFlowThatWasSet) {
  auto fake = std::make_shared<Sdk::FakeReviewFlow>();
  StoreReview::SetFlow(fake);
  ASSERT_EQ(&StoreReview::Flow(), fake.get());
  Engine::ProcessState::ResetAll();
  // The test still holds the fake, so a new flow cannot reuse its address and make this comparison
  // misleading.
  EXPECT_NE(&StoreReview::Flow(), fake.get());
  EXPECT_NE(dynamic_cast<Sdk::LocalReviewFlow*>(&StoreReview::Flow()), nullptr)
      << "a fresh process uses the local flow";
}

TEST(ReviewChecker, TheCounterIsStoredAtOnceAndReset) {
  ReviewFixture f;
  EXPECT_EQ(Checker::GetReviewCount(), 0);
  EXPECT_FALSE(Checker::HasReview());
  Checker::IncreaseReviewCount();
  // Reading the file again drops anything that was only in memory, so the count of 1 must have
  // been written by the increase itself.
  Engine::Prefs::Reload();  // what the next run sees
  EXPECT_EQ(Checker::GetReviewCount(), 1);
  EXPECT_TRUE(Checker::HasReview());
  Checker::ResetReviewCount();
  Engine::Prefs::Reload();
  // The reset removes the key instead of storing 0; an absent key reads as a count of 0.
  EXPECT_FALSE(Engine::Prefs::HasKey("hc-revreq-count"));
  EXPECT_EQ(Checker::GetReviewCount(), 0);
}

// The attempt counts, not its outcome: the request fails and launches stays 0, yet the result is
// true and the count goes from 0 to 1.
TEST(ReviewChecker, AFailedFlowStillCountsAsTheRequest) {
  ReviewFixture f;
  f.flow->requestError = ReviewErrorCode::ErrorPlayStoreNotFound;
  f.world.StepSeconds(Checker::requestReviewLaunchTime + 1);
  auto ret = std::make_shared<Checker::ReturnValue<bool>>();
  f.runner->StartRoutine(Checker::CoTryRequestReview(ret));
  f.world.Step(2);
  EXPECT_TRUE(ret->value);
  EXPECT_EQ(Checker::GetReviewCount(), 1);
  EXPECT_EQ(f.flow->requests, 1);
  EXPECT_EQ(f.flow->launches, 0);
}

}  // namespace
