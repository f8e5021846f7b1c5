// The simulated ad service: its screen, its probabilities and timings (real time), and that a
// seed of the engine's generator reproduces a run.
#include "kit/ad/MaxSdkWrapperDummy.h"

#if !VELMORANT_RELEASE
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AdFixture.h"

namespace {

using LoadState = Tavrel::MaxSdkWrapperDummy::LoadState;
// This is the step of the headless world and also the slack in the timing checks. The dummy is
// updated once per step, so an event due between two steps is seen up to 1/60 s late.
constexpr double FRAME = 1.0 / 60;

// Times are compared with exact equality, which holds only between runs that compute identical
// times. ASeedReproducesARun relies on that; the timing tests use tolerances instead.
struct Happening {
  std::string what;
  double at;
  bool operator==(const Happening& o) const { return what == o.what && at == o.at; }
};

/// A dummy under an "Ad Service" object of a headless world, updated every frame, with its
/// callbacks recorded with the real time at which they came.
struct DummyRun {
  ::Test::TestWorld world;
  std::vector<Happening> happened;
  // Declared after the world and the record, so it is destroyed before both: its parent transform
  // belongs to the world and its callbacks write into `happened`.
  std::unique_ptr<Tavrel::MaxSdkWrapperDummy> dummy;
  Engine::GameObject* host = nullptr;

  // The network is set online before the dummy is built because the dummy settles what it knows
  // about consent in its constructor.
  explicit DummyRun(std::uint64_t seed, bool needsConsent = true) : world(FRAME, seed) {
    ::Test::SetOnline(true);
    host = &world->CreateGameObject("Ad Service");
    dummy = std::make_unique<Tavrel::MaxSdkWrapperDummy>(Recording(), &host->transform(), needsConsent);
    // Added last, so that `dummy` already points to an object when the first frame calls Update.
    host->AddComponent<Driver>().run = this;
  }
  // The reachability override is global state. Clearing it keeps a run from deciding whether the
  // next test is online.
  ~DummyRun() { Engine::Application::SetInternetReachabilityOverride(std::nullopt); }

  // The callbacks capture `this`, so a DummyRun must stay at its address while the dummy lives.
  // Callbacks not assigned here stay unset and leave no trace in `happened`.
  Tavrel::MaxSdkWrapperBase::Callbacks Recording() {
    Tavrel::MaxSdkWrapperBase::Callbacks c;
    auto note = [this](const char* name) {
      return [this, name] { happened.push_back({name, Engine::Time::RealtimeSinceStartup()}); };
    };
    c.OnInterstitialLoadFailed = note("InterstitialLoadFailed");
    c.OnInterstitialFailedToDisplay = note("InterstitialFailedToDisplay");
    c.OnInterstitialDisplayed = note("InterstitialDisplayed");
    c.OnInterstitialHidden = note("InterstitialHidden");
    c.OnRewardedLoadFailed = note("RewardedLoadFailed");
    c.OnRewardedFailedToDisplay = note("RewardedFailedToDisplay");
    c.OnRewardedDisplayed = note("RewardedDisplayed");
    c.OnRewardedReceivedReward = note("RewardedReceivedReward");
    c.OnRewardedHidden = note("RewardedHidden");
    return c;
  }
  // Ties the dummy to the world's frames: one world step advances the simulated service by one
  // update.
  struct Driver final : Engine::Component {
    DummyRun* run = nullptr;
    void Update() override { run->dummy->Update(); }
  };

  // Readiness is drawn anew on each query, about 100 of them on average, so this loop ends without
  // stepping the world. The draws come from the seeded generator and are therefore part of a
  // reproducible run.
  void MakeReady() {
    while (!dummy->SdkReady()) {
    }
    dummy->Start();
  }
  double Now() const { return Engine::Time::RealtimeSinceStartup(); }
  /// Steps until `done` or `limit` seconds; false on the limit.
  template <class F>
  bool StepUntil(F done, double limit = 30) {
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // limit is checked before stepping, so time may pass it by about one frame before the result
    // is false.
    const double end = Now() + limit;
    while (!done()) {
      if (Now() > end) return false;
      world.Step();
    }
    return true;
  }
  /// Loads the interstitial until it is ready (load failures retried at once).
  void LoadInterstitialUntilReady() {
    // A load is requested only from None, since a request in any other state would merely log
    // "busy". A failed load returns to None and is requested again on the next turn. There is no
    // time limit.
    while (dummy->InterstitialLoadState() != LoadState::Ready) {
      if (dummy->InterstitialLoadState() == LoadState::None) dummy->LoadInterstitial();
      world.Step();
    }
  }
  // Failures on the way are recorded in `happened`, so a caller interested in what follows clears
  // the record after this returns.
  void LoadRewardedUntilReady() {
    while (dummy->RewardedLoadState() != LoadState::Ready) {
      if (dummy->RewardedLoadState() == LoadState::None) dummy->LoadRewarded();
      world.Step();
    }
  }
};

TEST(MaxSdkWrapperDummyTest, BuildsItsScreenAboveEverything) {
  DummyRun run(1);
  // Construction builds no screen; the images exist only after MakeReady.
  EXPECT_EQ(run.dummy->AdImage(), nullptr);
  run.MakeReady();
  Engine::Canvas* canvas = run.dummy->AdCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->gameObject().Name(), "dummyAdCanvas");
  EXPECT_EQ(canvas->gameObject().Parent(), run.host);
  EXPECT_EQ(canvas->SortingOrder(), 32767);
  EXPECT_TRUE(canvas->IsRootCanvas());

  struct Row {
    Engine::Image* image;
    const char* name;
    Engine::Vector2 anchorMin, anchorMax, pivot;
  };
  // With zero size delta and position, the anchors alone give the rectangles. On a 1000 by 2000
  // canvas the ad spans x 100 to 900 and y 200 to 1800, and the banner spans the full width and y
  // 0 to 200.
  const Row rows[] = {
      {run.dummy->AdImage(), "dummyAdImage", {0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}},
      {run.dummy->BannerImage(), "dummyBannerImage", {0, 0}, {1, 0.1f}, {0.5f, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.image, nullptr);
    EXPECT_EQ(row.image->gameObject().Name(), row.name);
    EXPECT_EQ(row.image->gameObject().Parent(), &canvas->gameObject());
    const Engine::RectTransform& rect = row.image->rectTransform();
    EXPECT_EQ(rect.AnchorMin(), row.anchorMin);
    EXPECT_EQ(rect.AnchorMax(), row.anchorMax);
    EXPECT_EQ(rect.Pivot(), row.pivot);
    EXPECT_EQ(rect.SizeDelta(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2(0, 0));
    EXPECT_EQ(row.image->GetColor(), Engine::Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(row.image->RaycastTarget());
    EXPECT_FALSE(row.image->Enabled());
  }

  ::Test::LogCapture log;
  // The dummy returns true here, whereas MaxSdkWrapper returns false even when its banner is
  // shown.
  EXPECT_TRUE(run.dummy->StartBanner());
  EXPECT_TRUE(run.dummy->BannerImage()->Enabled());
  run.dummy->HideBanner();
  EXPECT_TRUE(log.Contains("Disable banner"));
  EXPECT_FALSE(run.dummy->BannerImage()->Enabled());
}

TEST(MaxSdkWrapperDummyTest, BecomesReadyWithProbabilityOnePercentPerQuery) {
  auto queriesUntilReady = [](std::uint64_t seed) {
    DummyRun run(seed);
    // Counting starts at 1 so that the successful query is included: success on the first query
    // gives 1, which makes the expected mean 1 / 0.01 = 100.
    int queries = 1;
    while (!run.dummy->SdkReady()) ++queries;
    // Readiness is latched. If each query still drew at one percent, ten successes in a row would
    // be practically impossible.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(run.dummy->SdkReady());
    return queries;
  };
  EXPECT_EQ(queriesUntilReady(7), queriesUntilReady(7));
  double total = 0;
  // A single wait deviates by about 100, so the mean of 300 waits deviates by about 100 /
  // sqrt(300), or 5.8. The tolerance of 15 leaves room for that, and fixed seeds keep the outcome
  // the same on each run.
  const int seeds = 300;
  for (int seed = 1; seed <= seeds; ++seed) total += queriesUntilReady(seed);
  // A geometric wait with p = 0.01 has a mean of 100 queries.
  EXPECT_NEAR(total / seeds, 100, 15);
}

TEST(MaxSdkWrapperDummyTest, NothingMovesBeforeTheServiceIsReady) {
  DummyRun run(3);
  // The request is accepted and the state becomes Loading, but its time does not run yet: 3 s
  // exceeds the longest load of 2 s and still nothing completes.
  run.dummy->LoadInterstitial();
  run.world.StepSeconds(3);
  EXPECT_EQ(run.dummy->InterstitialLoadState(), LoadState::Loading);
  EXPECT_TRUE(run.happened.empty());
}

TEST(MaxSdkWrapperDummyTest, LoadsTakeHalfASecondToTwoAndOneInFiveFails) {
  DummyRun run(11);
  run.MakeReady();
  int loads = 0, failures = 0;
  // Both start outside the possible range, so the first load replaces them.
  double shortest = 10, longest = 0;
  for (const bool rewarded : {false, true}) {
    for (int i = 0; i < 300; ++i) {
      const double start = run.Now();
      // Cleared for each load, so that any entry found afterwards is the failure of this load.
      run.happened.clear();
      rewarded ? run.dummy->LoadRewarded() : run.dummy->LoadInterstitial();
      ASSERT_TRUE(run.StepUntil([&] {
        const LoadState s = rewarded ? run.dummy->RewardedLoadState() : run.dummy->InterstitialLoadState();
        return s == LoadState::Ready || !run.happened.empty();
      }));
      const double took = run.Now() - start;
      shortest = std::min(shortest, took);
      longest = std::max(longest, took);
      ++loads;
      if (!run.happened.empty()) {
        ++failures;
        EXPECT_EQ(run.happened[0].what, rewarded ? "RewardedLoadFailed" : "InterstitialLoadFailed");
        EXPECT_EQ(rewarded ? run.dummy->RewardedLoadState() : run.dummy->InterstitialLoadState(), LoadState::None);
      } else {
        // Consumed so the next load may start.
        rewarded ? run.dummy->ShowRewarded() : run.dummy->ShowInterstitial();
        ASSERT_TRUE(run.StepUntil([&] { return !run.happened.empty(); }));
        // The wait above ensures `happened` is not empty, as back() requires. A displayed ad still
        // has to be hidden, while a failed display is already the end.
        ASSERT_TRUE(run.StepUntil([&] {
          return run.happened.back().what.find("Hidden") != std::string::npos ||
                 run.happened.back().what.find("FailedToDisplay") != std::string::npos;
        }));
      }
    }
  }
  EXPECT_GE(shortest, 0.5 - 1e-6);
  EXPECT_LE(shortest, 0.6);
  // The end of a load is noticed on a frame, so a load of exactly 2 s may be seen up to 1/60 s
  // later.
  EXPECT_LE(longest, 2.0 + FRAME + 1e-6);
  EXPECT_GE(longest, 1.9);
  EXPECT_NEAR(static_cast<double>(failures) / loads, 0.2, 0.05);
}

TEST(MaxSdkWrapperDummyTest, ALoadWhileBusyIsLoggedAndKeepsItsTimer) {
  DummyRun run(5);
  run.MakeReady();
  ::Test::LogCapture log;
  run.dummy->LoadInterstitial();
  const double start = run.Now();
  // A quarter of a second is less than the shortest load, so the second request is certain to find
  // the first still loading. Had it restarted the timer, the end could come as late as 2.25 s
  // after `start`.
  run.world.StepSeconds(0.25);
  run.dummy->LoadInterstitial();
  EXPECT_TRUE(log.Contains("MaxSdkWrapperDummy.LoadInterstitial : busy! Loading"));
  ASSERT_TRUE(run.StepUntil([&] { return run.dummy->InterstitialLoadState() != LoadState::Loading; }));
  // The first request's timer: never past 2 s from it.
  EXPECT_LE(run.Now() - start, 2.0 + FRAME + 1e-6);

  run.LoadRewardedUntilReady();
  log.Clear();
  // A loaded ad is not discarded by another request; it stays Ready.
  run.dummy->LoadRewarded();
  EXPECT_TRUE(log.Contains("MaxSdkWrapperDummy.LoadRewarded : busy! Ready"));
  EXPECT_EQ(run.dummy->RewardedLoadState(), LoadState::Ready);
}

TEST(MaxSdkWrapperDummyTest, ShowTimingsInRealTime) {
  DummyRun run(21);
  run.MakeReady();
  Engine::Time::SetTimeScale(0);  // the game clock stopped: the simulated service goes on
  int shown = 0, failed = 0, rewards = 0, rewardedShown = 0;
  for (int i = 0; i < 200; ++i) {
    const bool rewarded = i % 2 == 1;
    SCOPED_TRACE("show " + std::to_string(i));
    rewarded ? run.LoadRewardedUntilReady() : run.LoadInterstitialUntilReady();
    // Drops load failures recorded while getting ready, so that happened[0] is the first answer to
    // the show.
    run.happened.clear();
    const double requested = run.Now();
    rewarded ? run.dummy->ShowRewarded() : run.dummy->ShowInterstitial();
    ASSERT_TRUE(run.StepUntil([&] { return !run.happened.empty(); }));
    // Copied, because later callbacks append to the vector and may move its elements. For an
    // interstitial the accepted delay is about 0.5 to 0.533 s, one frame either side of the
    // nominal value.
    const Happening first = run.happened[0];
    // Taken on the frame after the request, then 0.5 s (interstitial) or 1 s (rewarded).
    EXPECT_NEAR(first.at - requested, (rewarded ? 1.0 : 0.5) + FRAME, FRAME + 1e-4);
    // A failed show is reported after the same delay as a successful one, but the screen never
    // appears and no hidden event follows.
    if (first.what.find("FailedToDisplay") != std::string::npos) {
      ++failed;
      EXPECT_FALSE(run.dummy->AdImage()->Enabled());
      continue;
    }
    ++shown;
    EXPECT_EQ(first.what, rewarded ? "RewardedDisplayed" : "InterstitialDisplayed");
    EXPECT_TRUE(run.dummy->AdImage()->Enabled());
    ASSERT_TRUE(run.StepUntil([&] { return run.happened.back().what.find("Hidden") != std::string::npos; }));
    EXPECT_NEAR(run.happened.back().at - first.at, 2.0, FRAME + 1e-4);
    EXPECT_FALSE(run.dummy->AdImage()->Enabled());
    if (rewarded) {
      ++rewardedShown;
      // Three events are displayed, reward and hidden; two mean the ad closed without a reward.
      if (run.happened.size() == 3) {
        EXPECT_EQ(run.happened[1].what, "RewardedReceivedReward");
        ++rewards;
      } else {
        EXPECT_EQ(run.happened.size(), 2u);
      }
    } else {
      EXPECT_EQ(run.happened.size(), 2u);
    }
  }
  Engine::Time::SetTimeScale(1);
  // Of 200 requests about 40 should fail, and 26 to 54 are accepted. Some 80 of the 100 rewarded
  // requests are then shown, of which about 64 should grant the reward.
  EXPECT_NEAR(static_cast<double>(failed) / (shown + failed), 0.2, 0.07);
  EXPECT_NEAR(static_cast<double>(rewards) / rewardedShown, 0.8, 0.1);
}

TEST(MaxSdkWrapperDummyTest, ASeedReproducesARun) {
  auto session = [](std::uint64_t seed) {
    DummyRun run(seed);
    run.MakeReady();
    // Load whatever is idle and show whatever is ready, for a minute.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (run.dummy->InterstitialLoadState() == LoadState::None) run.dummy->LoadInterstitial();
      if (run.dummy->RewardedLoadState() == LoadState::None) run.dummy->LoadRewarded();
      // Odd frames try the interstitial and even frames the rewarded ad, so at most one show is
      // requested per frame.
      if (frame % 2 ? run.dummy->InterstitialReady() : run.dummy->RewardedReady())
        frame % 2 ? run.dummy->ShowInterstitial() : run.dummy->ShowRewarded();
      run.world.Step();
    }
    return run.happened;
  };
  const std::vector<Happening> a = session(42);
  // Without a minimum, two empty records would compare equal and prove nothing.
  EXPECT_GT(a.size(), 20u);
  EXPECT_EQ(a, session(42));
  EXPECT_NE(a, session(43));
}

TEST(MaxSdkWrapperDummyTest, ConsentIsKnownOnlyWhenOnlineAtConstruction) {
  for (const bool needs : {false, true}) {
    DummyRun online(1, needs);
    EXPECT_EQ(online.dummy->NeedsGdprConsent(), needs);
  }
  ::Test::SetOnline(false);
  auto offline = std::make_unique<Tavrel::MaxSdkWrapperDummy>(Tavrel::MaxSdkWrapperBase::Callbacks{}, nullptr, true);
  ::Test::SetOnline(true);
  // The network is back by now, so the missing value shows that it was fixed at construction and
  // is not read again.
  EXPECT_EQ(offline->NeedsGdprConsent(), std::nullopt);
  Engine::Application::SetInternetReachabilityOverride(std::nullopt);
}

}  // namespace
#endif
