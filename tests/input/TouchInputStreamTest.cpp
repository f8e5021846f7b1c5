// Touch streams and gestures driven by scripted pointer and touch input on the simulated clock.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/streams/Subject.h"
#include "input/MouseInputStreamAdapter.h"
#include "input/ReducerExtension.h"
#include "input/TouchInputStream.h"
#include "input/TouchInputStreamAdapter.h"
#include "input/TouchInputStreamFactory.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Vector2;
using namespace HC::Reactive::Input;

// Adds nothing of its own: the input adapters need a component as host, because its update stream
// is what drives them.
class UpdateHost : public Engine::Component {};

// Records every stream of a touch service.
struct Recorder {
  // The callbacks capture `this`, so a Recorder must stay at one address for as long as the
  // service can emit. That is why Fixture holds it through a unique_ptr and never copies it.
  explicit Recorder(ITouchInputStreamService& s) {
    s.TouchStartStream().Subscribe([this](const Vector2& p) { starts.push_back(p); });
    s.TouchPositionStream().Subscribe([this](const Vector2& p) { positions.push_back(p); });
    s.TouchEndStream().Subscribe([this](const Vector2& p) { ends.push_back(p); });
    s.TapStream().Subscribe([this](const Vector2& p) { taps.push_back(p); });
    s.TapTimeStream().Subscribe([this](float t) { tapTimes.push_back(t); });
    s.SwipeStream().Subscribe([this](const Vector2& v) { swipes.push_back(v); });
    s.Swipe4DirectionStream().Subscribe([this](const Vector2& v) { directions.push_back(v); });
  }
  std::vector<Vector2> starts, positions, ends, taps, swipes, directions;
  std::vector<float> tapTimes;
};

// Wires a service made by the factory to a Recorder on a 1080 x 1920 screen. The screen size
// matters because swipes are measured as fractions of it. Members are destroyed in reverse order,
// so the recorder and the service go before the world whose component hosts them.
struct Fixture {
  explicit Fixture(double frame = 1.0 / 60.0) : w(frame) {
    Engine::Screen::SetSize(1080, 1920);
    host = &w->CreateGameObject("Input Service").AddComponent<UpdateHost>();
    service = TouchInputStreamFactory::Create(*host);
    recorder = std::make_unique<Recorder>(*service);
    w.Step();
  }
  /// Press at `from`, hold for `frames` frames, release at `to`.
  void Press(Vector2 from, Vector2 to, int frames) {
    Engine::Input::FeedPointerDown(from);
    w.Step();
    // Starts at 1 because the press frame has already been stepped. With `frames` = 18 the pointer
    // is down for 18 steps, and the release is seen on the 19th.
    for (int i = 1; i < frames; ++i) w.Step();
    Engine::Input::FeedPointerUp(to);
    w.Step(2);
  }
  ::Test::TestWorld w;
  UpdateHost* host = nullptr;
  std::shared_ptr<ITouchInputStreamService> service;
  std::unique_ptr<Recorder> recorder;
};

TEST(TouchInput, APressAndReleaseGiveStartPositionsEndAndTap) {
  Fixture f;
  f.Press({100, 100}, {100, 100}, 18);  // 0.3 s
  const Recorder& r = *f.recorder;
  EXPECT_EQ(r.starts.size(), 1u);
  EXPECT_EQ(r.positions.size(), 18u) << "every held frame, the press frame included, the release frame not";
  ASSERT_EQ(r.ends.size(), 1u);
  ASSERT_EQ(r.taps.size(), 1u);
  EXPECT_EQ(r.taps[0], Vector2(100, 100));
  EXPECT_TRUE(r.swipes.empty());
  // One hold time per held frame, counted from the press: the first is 0 and the 18th is 17/60 s,
  // about 0.283 s. The release frame adds none.
  ASSERT_EQ(r.tapTimes.size(), 18u);
  EXPECT_NEAR(r.tapTimes.front(), 0.0f, 1e-6);
  EXPECT_NEAR(r.tapTimes.back(), 17.0f / 60.0f, 1e-4);
}

struct TapCase {
  const char* name;
  double frameSeconds;
  int frames;
  float timeScale;
  bool tap;
};

// Frames of 0.05 s make the hold time easy to set: 9 frames are 0.45 s and still a tap, while 10
// frames reach 0.5 s exactly and are not.
class TapTiming : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapTiming, TheLimitIsStrictAndInGameTime) {
  const TapCase& c = GetParam();
  Fixture f(c.frameSeconds);
  Engine::Time::SetTimeScale(c.timeScale);
  // The 10-pixel drift between press and release must not stop a tap; only the hold time decides
  // these cases.
  f.Press({300, 300}, {310, 300}, c.frames);
  EXPECT_EQ(f.recorder->taps.size(), c.tap ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TapTiming,
                         ::testing::Values(TapCase{"0.45 s", 0.05, 9, 1.0f, true},
                                           TapCase{"exactly 0.5 s is too long", 0.05, 10, 1.0f, false},
                                           TapCase{"1 s", 0.05, 20, 1.0f, false},
                                           // 4 real seconds at 0.05 are 0.2 s of game time.
                                           TapCase{"4 s in slow motion", 0.05, 80, 0.05f, true}));

struct SwipeCase {
  const char* name;
  Vector2 from, to;
  bool swipe;
  // Expected output of the four-direction stream. An empty list means that nothing may be emitted,
  // even when `swipe` is true.
  std::vector<Vector2> directions;
};

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, FlicksBecomeSwipesAndDirections) {
  const SwipeCase& c = GetParam();
  Fixture f;
  // Six frames at 1/60 s are a hold of 0.1 s, well under the tap limit, which is why each case
  // also expects one tap.
  f.Press(c.from, c.to, 6);
  const Recorder& r = *f.recorder;
  ASSERT_EQ(r.swipes.size(), c.swipe ? 1u : 0u) << c.name;
  EXPECT_EQ(r.directions, c.directions) << c.name;
  EXPECT_EQ(r.taps.size(), 1u) << "a short flick is a tap as well";
}

// The direction follows the larger part of the displacement after x is divided by 1080 and y by
// 1920, with positive y as up. The right flick gives 600/1080 = 0.556 against 60/1920 = 0.031,
// hence (1, 0). In the equal case 216/1080 and 384/1920 are both 0.2, so neither wins, although in
// pixels y is larger. The short case reaches only about 0.09 and 0.03, too little for a swipe.
INSTANTIATE_TEST_SUITE_P(Cases, Swipes,
                         ::testing::Values(SwipeCase{"right flick", {100, 100}, {700, 160}, true, {{1, 0}}},
                                           SwipeCase{"left flick", {700, 100}, {100, 100}, true, {{-1, 0}}},
                                           SwipeCase{"upward flick", {500, 100}, {520, 900}, true, {{0, 1}}},
                                           SwipeCase{"downward flick", {500, 900}, {520, 100}, true, {{0, -1}}},
                                           SwipeCase{"equal parts: no direction", {0, 0}, {216, 384}, true, {}},
                                           SwipeCase{"too short", {100, 100}, {200, 150}, false, {}}));

TEST(TouchInput, SwipeDisplacementIsInScreenFractions) {
  Fixture f;
  // Moves 600 pixels across and 60 up: 600/1080 = 0.5556 and 60/1920 = 0.03125.
  f.Press({100, 100}, {700, 160}, 6);
  ASSERT_EQ(f.recorder->swipes.size(), 1u);
  EXPECT_NEAR(f.recorder->swipes[0].x, 0.5556f, 1e-4);
  EXPECT_NEAR(f.recorder->swipes[0].y, 0.03125f, 1e-6);
}

TEST(TouchInput, AReleaseWithoutAPressStillEnds) {
  Fixture f;
  Engine::Input::FeedPointerDown({5, 5});
  Engine::Input::Sample();  // the press happens before the adapter sees a frame
  // With the press already sampled, the next frame shows the adapter a release alone. The end
  // stream reports it regardless, but a tap needs a start before its end.
  Engine::Input::FeedPointerUp({5, 5});
  f.w.Step(2);
  EXPECT_EQ(f.recorder->ends.size(), 1u);
  EXPECT_TRUE(f.recorder->taps.empty()) << "no start seen, so nothing to pair the end with";
}

TEST(TouchInput, TheTouchSourceIgnoresCancelledTouches) {
  ::Test::TestWorld w;
  Engine::Screen::SetSize(1080, 1920);
  auto& host = w->CreateGameObject("host").AddComponent<UpdateHost>();
  // Built by hand rather than by the factory, so that the touch adapter is the source whatever the
  // factory would pick.
  auto service = std::make_shared<TouchInputStream>(std::make_shared<TouchInputStreamAdapter>(host.UpdateStream()));
  Recorder r(*service);
  // Describes the same single touch at (50, 60) each time, so only the phase differs between
  // frames.
  auto touch = [](Engine::TouchPhase phase) { return std::vector<Engine::Touch>{{0, {50, 60}, phase}}; };
  Engine::Input::FeedTouches(touch(Engine::TouchPhase::Began));
  w.Step();
  Engine::Input::FeedTouches(touch(Engine::TouchPhase::Moved));
  w.Step();
  Engine::Input::FeedTouches(touch(Engine::TouchPhase::Canceled));
  w.Step(3);
  EXPECT_EQ(r.starts.size(), 1u);
  // The Began and Moved frames together give one position here, whereas the pointer tests above
  // count the press frame as well and would give two.
  EXPECT_EQ(r.positions.size(), 1u);
  EXPECT_TRUE(r.ends.empty());
  EXPECT_TRUE(r.taps.empty());
  Engine::Input::FeedTouches(touch(Engine::TouchPhase::Began));
  w.Step();
  Engine::Input::FeedTouches(touch(Engine::TouchPhase::Ended));
  w.Step();
  // One end and one tap in total: the cancelled touch contributed neither, and its unmatched start
  // did not produce an extra tap when this touch ended.
  EXPECT_EQ(r.ends.size(), 1u);
  EXPECT_EQ(r.taps.size(), 1u);
}

TEST(Reducer, EachSubscriberKeepsItsOwnRunningState) {
  Engine::Subject<Reducer<int>> reducers;
  // The reduced stream keeps no state of its own between subscribers; each subscription folds the
  // reducers it sees, starting from 10.
  auto states = ReducerExtension::Reduce<int>(reducers.AsObservable(), 10);
  std::vector<int> a, b;
  auto sa = states.Subscribe([&](int s) { a.push_back(s); });
  reducers.OnNext([](const int& s) { return s + 1; });
  auto sb = states.Subscribe([&](int s) { b.push_back(s); });
  reducers.OnNext([](const int& s) { return s * 2; });
  // `a` sees both reducers: 10 + 1 = 11, then 11 * 2 = 22. `b` joins after the first and computes
  // 10 * 2 = 20; a state shared with `a` would have given it 22.
  EXPECT_EQ(a, (std::vector<int>{11, 22}));
  EXPECT_EQ(b, (std::vector<int>{20})) << "a late subscriber starts from the initial state, which is not emitted";
}

}  // namespace
