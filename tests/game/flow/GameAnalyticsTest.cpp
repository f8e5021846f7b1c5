// The analytics relay: disabled until a game starts, the attempt's game time (slow motion at its
// reduced rate), the completion with the average frame rate, the failure.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/streams/Subject.h"
#include "game/flow/GameAnalytics.h"
#include "game/level/Level.h"
#include "services/ServiceLocator.h"
#include "services/analytics/IAnalyticService.h"
#include "services/bootstrap/IFPSCounterService.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

// The current and average rates differ, 58 against 57.5, so the fps check below shows which one
// the relay reported.
class FixedFps final : public Game::IFPSCounterService {
 public:
  float FPS() const override { return 58; }
  float AverageFPS() const override { return 57.5f; }
};

TEST(GameAnalytics, CountsTheAttemptsGameTimeAndReportsEachEnd) {
  ::Test::TestWorld world(0.02);
  auto analytics = std::make_shared<::Test::RecordingAnalytics>();
  Game::ServiceLocator::Register<Game::IAnalyticService>(analytics);
  Game::ServiceLocator::Register<Game::IFPSCounterService>(std::make_shared<FixedFps>());
  auto& relay = world->CreateGameObject("GameAnalytics").AddComponent<Game::GameAnalytics>();
  Engine::Subject<Game::Level*> start, end, failed;
  relay.InitializeStream(start.AsObservable(), end.AsObservable(), failed.AsObservable());

  world.Step(50);
  EXPECT_FALSE(relay.Enabled());
  EXPECT_EQ(relay.levelCompletionTime, 0.0f) << "nothing counts before a game starts";

  start.OnNext(nullptr);
  world.Step(50);  // 1 s
  Engine::Time::SetTimeScale(0.05f);
  world.Step(50);  // 1 s of real time, 0.05 s of game time
  // The time scale is set through a static call, so it goes back to 1 before the next steps and
  // the second attempt.
  Engine::Time::SetTimeScale(1);
  end.OnNext(nullptr);
  world.Step(50);
  // 50 steps of 0.02 s give 1 s, and 50 more at scale 0.05 give 0.05 s. The tolerance allows one
  // full step more or less, while counting real time would give 2 s and fail.
  EXPECT_NEAR(analytics->completionTime, 1.05f, 0.021f);
  EXPECT_FLOAT_EQ(analytics->fps, 57.5f);
  EXPECT_FALSE(relay.Enabled());

  start.OnNext(nullptr);
  EXPECT_EQ(relay.levelCompletionTime, 0.0f) << "a new attempt starts from 0";
  failed.OnNext(nullptr);
  // The whole list is compared, so a missing, repeated or reordered event fails too; both attempts
  // pass a null level and expect number 0.
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"level_start 0", "level_end 0", "level_start 0", "level_failed 0"}));
  // Registration is static, so both services are dropped here; the checks above are all EXPECTs,
  // so a failed one still reaches this line.
  Game::ServiceLocator::Reset();
}

}  // namespace
