/*
 * Checks when the review prompt may appear: once game time has reached the launch threshold and no
 * earlier ask is on record. The fixture points the preferences at a temporary folder, installs a
 * fake flow that counts requests and launches, and runs the routine on a component in a stepped
 * world. Each try costs at least one frame of game time, so the tests count that frame when they
 * step up to the threshold.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/ui/ReviewRequester.h"
#include "kit/review/StoreReview.h"
#include "sdk/review/FakeReviewFlow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Checker = Tavrel::HyperCasual::ReviewRequester::Checker;

class Runner final : public Engine::Component {};

struct RequesterFixture {
  // The members declared below are built before this body runs, so the folder, the world and the
  // flow already exist here.
  RequesterFixture() {
    Engine::Prefs::SetFilePath(folder.File("prefs.json"));
    Tavrel::StoreReview::SetFlow(flow);
    runner = &world->CreateGameObject("runner").AddComponent<Runner>();
  }
  /// Runs one try to its end; whether it asked, and after how many frames it ended.
  std::pair<bool, int> Try() {
    auto ret = std::make_shared<Game::ReviewRequester::Result>();
    ret->value = true;  // the routine must clear it
    auto handle = runner->StartRoutine(Game::ReviewRequester::CoTryRequestReview(ret));
    int frames = 0;
    // The bound of 100 frames makes a routine that does not end show up as a wrong count instead
    // of a hang.
    while (handle.IsRunning() && frames < 100) {
      world.Step();
      ++frames;
    }
    return {ret->value, frames};
  }
  ::Test::TempFolder folder;
  ::Test::TestWorld world{1.0 / 3.0};  // long frames: ten minutes of play in 1,800 frames
  ::Test::LogCapture log;
  std::shared_ptr<Sdk::FakeReviewFlow> flow = std::make_shared<Sdk::FakeReviewFlow>();
  Runner* runner;
};

TEST(ReviewRequester, AsksOnceAfterTenMinutesOfPlay) {
  RequesterFixture f;
  Game::ReviewRequester::Hello();
  EXPECT_FLOAT_EQ(Checker::requestReviewLaunchTime, 600.0f);

  // At a third of a second a frame this is 1,797 frames; the skipped try adds one and the next
  // step two, which makes 1,800 frames or 600 s.
  f.world.StepSeconds(599);
  ASSERT_NEAR(Engine::Time::GameTime(), 599.0f, 0.01f);
  auto [asked, frames] = f.Try();
  EXPECT_FALSE(asked);
  EXPECT_EQ(frames, 1) << "a skipped try ends after one frame";
  EXPECT_TRUE(f.log.Contains("CoTryRequestReview"));
  EXPECT_TRUE(f.log.Contains(" < 600"));
  EXPECT_EQ(f.flow->requests, 0);
  EXPECT_EQ(Checker::GetReviewCount(), 0);

  f.world.StepSeconds(1.0 - 1.0 / 3.0);  // 600 s, counting the try's own frame
  ASSERT_GE(Engine::Time::GameTime(), 600.0f);
  std::tie(asked, frames) = f.Try();
  EXPECT_TRUE(asked);
  EXPECT_EQ(Checker::GetReviewCount(), 1);
  EXPECT_EQ(f.flow->launches, 1);

  f.log.Clear();
  std::tie(asked, frames) = f.Try();  // every later win
  EXPECT_FALSE(asked);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(f.log.Contains("CoTryRequestReview skip.1 > 0 "));
  EXPECT_EQ(f.flow->launches, 1);

  // Game time stays past the threshold, so clearing the stored count is enough to open the way
  // again.
  Checker::ResetReviewCount();  // a fresh installation asks again
  std::tie(asked, frames) = f.Try();
  EXPECT_TRUE(asked);
  EXPECT_EQ(f.flow->launches, 2);
}

TEST(ReviewRequester, SlowMotionDelaysTheThreshold) {
  RequesterFixture f;
  Engine::Time::SetTimeScale(0.5f);
  f.world.StepSeconds(900);  // 450 s of game time
  // Back to normal speed before the try, so only the 450 s gathered so far can hold the request
  // back.
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(f.Try().first);
  EXPECT_EQ(f.flow->requests, 0);
}

}  // namespace
