// Routines: when each wait resumes, at several time scales, and how routines end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Routine;

// Adds no behaviour; it gives the tests a component to start routines on.
class Host : public Engine::Component {};

// One row: a wait, the time scale it runs under and the frame it must resume on. `make` is given
// the address to write to, so a row can be built before the test's local variable exists.
struct WaitCase {
  const char* name;
  float timeScale;
  std::function<Routine(std::uint64_t*)> make;
  long expectedFrame;  // frame count at resumption; -1 = never within the run
};

// The write comes after the wait, so a zero left in `out` means that the routine has not resumed.
// The other waits below report in the same way.
Routine AfterGameSeconds(std::uint64_t* out, float s) {
  co_await Engine::WaitSeconds{s};
  *out = Engine::Time::FrameCount();
}
Routine AfterRealSeconds(std::uint64_t* out, float s) {
  co_await Engine::WaitRealSeconds{s};
  *out = Engine::Time::FrameCount();
}
Routine AfterNextFrame(std::uint64_t* out) {
  co_await Engine::WaitNextFrame{};
  *out = Engine::Time::FrameCount();
}
Routine AfterFixedStep(std::uint64_t* out) {
  co_await Engine::WaitFixedStep{};
  *out = Engine::Time::FrameCount();
}
Routine AfterEndOfFrame(std::uint64_t* out) {
  co_await Engine::WaitEndOfFrame{};
  *out = Engine::Time::FrameCount();
}
// The condition reads the game clock, which gains timeScale / 60 a frame: 0.5 s is reached on
// frame 30 at scale 1 and on frame 600 at scale 0.05.
Routine UntilGameTime(std::uint64_t* out, float t) {
  co_await Engine::WaitUntil{[t] { return Engine::Time::GameTime() >= t; }};
  *out = Engine::Time::FrameCount();
}
// The opposite condition to UntilGameTime, so for the same `t` both resume on the same frame.
Routine WhileGameTimeBelow(std::uint64_t* out, float t) {
  co_await Engine::WaitWhile{[t] { return Engine::Time::GameTime() < t; }};
  *out = Engine::Time::FrameCount();
}

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

// The routine starts after frame 1, so a one-frame wait ends on frame 2 and a one-second wait, 60
// frames, on frame 61. The 1400 further steps end at frame 1401, past the latest expected
// resumption: 1 + 60 / 0.05 = 1201.
TEST_P(RoutineWaits, ResumeOnTheExpectedFrame) {
  const WaitCase& c = GetParam();
  ::Test::TestWorld w;  // 1/60 s frames
  auto& host = w->CreateGameObject("host").AddComponent<Host>();
  // Set before the first step, so that frame 1 already advances game time at the case's scale. The
  // "until" rows count from game time zero and depend on it.
  Engine::Time::SetTimeScale(c.timeScale);
  w.Step();  // the routine starts during frame 1
  std::uint64_t resumed = 0;
  auto handle = host.StartRoutine(c.make(&resumed));
  // Each wait in the table suspends at least once, even zero seconds or a condition that already
  // holds, so the routine is still running here.
  EXPECT_TRUE(handle.IsRunning());
  w.Step(1400);
  // A wait that never ends leaves the zero in place and the routine running; a finished one has
  // written its frame and its handle reports that it ended.
  if (c.expectedFrame < 0) {
    EXPECT_EQ(resumed, 0u) << c.name;
    EXPECT_TRUE(handle.IsRunning());
  } else {
    EXPECT_EQ(static_cast<long>(resumed), c.expectedFrame) << c.name;
    EXPECT_FALSE(handle.IsRunning());
  }
}

// Scaling stretches game-time waits (61 becomes 1201 at 0.05) and leaves real-time waits at 61. At
// scale 0, game seconds and fixed steps never come, while next-frame and real-time waits still
// end.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaits,
    ::testing::Values(
        WaitCase{"next frame", 1, [](auto* o) { return AfterNextFrame(o); }, 2},
        WaitCase{"next frame at scale 0", 0, [](auto* o) { return AfterNextFrame(o); }, 2},
        WaitCase{"end of frame, armed between frames: the end of the next frame", 1,
                 [](auto* o) { return AfterEndOfFrame(o); }, 2},
        WaitCase{"fixed step", 1, [](auto* o) { return AfterFixedStep(o); }, 2},
        WaitCase{"fixed step at scale 0 never comes", 0, [](auto* o) { return AfterFixedStep(o); }, -1},
        // 1 s of game time from frame 1 (game time 1/60): reached at frame 61.
        WaitCase{"1 s of game time", 1, [](auto* o) { return AfterGameSeconds(o, 1.0f); }, 61},
        WaitCase{"1 s of game time at 0.05", 0.05f, [](auto* o) { return AfterGameSeconds(o, 1.0f); }, 1201},
        WaitCase{"1 s of game time at 0", 0, [](auto* o) { return AfterGameSeconds(o, 1.0f); }, -1},
        WaitCase{"zero seconds still waits a frame", 1, [](auto* o) { return AfterGameSeconds(o, 0.0f); }, 2},
        WaitCase{"1 s of real time", 1, [](auto* o) { return AfterRealSeconds(o, 1.0f); }, 61},
        WaitCase{"1 s of real time at 0.05", 0.05f, [](auto* o) { return AfterRealSeconds(o, 1.0f); }, 61},
        WaitCase{"1 s of real time at 0", 0, [](auto* o) { return AfterRealSeconds(o, 1.0f); }, 61},
        WaitCase{"until game time 0.5", 1, [](auto* o) { return UntilGameTime(o, 0.5f); }, 30},
        WaitCase{"until, already true, waits a frame", 1, [](auto* o) { return UntilGameTime(o, 0.0f); }, 2},
        WaitCase{"until at 0.05", 0.05f, [](auto* o) { return UntilGameTime(o, 0.5f); }, 600},
        WaitCase{"while game time below 0.5", 1, [](auto* o) { return WhileGameTimeBelow(o, 0.5f); }, 30}));

// Counts one step when it starts and one for each frame it is resumed in. The token lives as long
// as the coroutine frame, so a weak pointer to it shows when that frame is gone. `steps` must
// outlive the routine.
Routine Forever(std::shared_ptr<int> token, int* steps) {
  auto keep = std::move(token);  // destroyed with the coroutine frame
  for (;;) {
    ++*steps;
    co_await Engine::WaitNextFrame{};
  }
}

TEST(Routine, EndsWithItsOwnersDestruction) {
  ::Test::TestWorld w;
  auto& obj = w->CreateGameObject("o");
  auto& host = obj.AddComponent<Host>();
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  int steps = 0;
  // Moving the token leaves the test without a strong reference; with one, `watch` could not
  // expire.
  auto handle = host.StartRoutine(Forever(std::move(token), &steps));
  w.Step(3);
  // One step runs inside StartRoutine and one in each of the three frames: 1 + 3 = 4.
  EXPECT_EQ(steps, 4);
  w->Destroy(obj);
  w.Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(watch.expired()) << "the routine's locals are destroyed";
  EXPECT_EQ(steps, 4) << "a destroyed object's routine never resumes (it was marked before the routine phase)";
}

// With the component disabled the routine goes on: the start and two frames make 3 steps.
// Deactivating the parent ends it at once, without a step of the world, and activating the parent
// again does not bring it back, so the count stays at 3.
TEST(Routine, EndsWhenItsObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
  ::Test::TestWorld w;
  auto& parent = w->CreateGameObject("parent");
  auto& child = w->CreateGameObject("child", &parent.transform());
  auto& host = child.AddComponent<Host>();
  int steps = 0;
  auto handle = host.StartRoutine(Forever(std::make_shared<int>(0), &steps));
  host.SetEnabled(false);
  w.Step(2);
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(steps, 3);
  parent.SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  parent.SetActive(true);
  w.Step(2);
  EXPECT_EQ(steps, 3);
  // Starting on an inactive object runs nothing.
  parent.SetActive(false);
  EXPECT_FALSE(host.StartRoutine(Forever(std::make_shared<int>(0), &steps)).IsRunning());
}

Routine Inner(std::vector<std::string>* log) {
  log->push_back("inner start");
  co_await Engine::WaitNextFrame{};
  co_await Engine::WaitNextFrame{};
  log->push_back("inner end " + std::to_string(Engine::Time::FrameCount()));
}
// Awaiting a routine runs it at once inside its parent, so "inner start" follows "outer start"
// with no frame between them.
Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer start");
  co_await Inner(log);
  log->push_back("outer resumed " + std::to_string(Engine::Time::FrameCount()));
}
Routine Immediate(std::vector<std::string>* log) {
  log->push_back("immediate");
  // This keyword makes the function a coroutine, although it ends without waiting.
  co_return;
}
Routine OuterOfImmediate(std::vector<std::string>* log) {
  co_await Immediate(log);
  log->push_back("after immediate");
}

// The first four entries are written during the two StartRoutine calls, before any frame. Inner
// then waits for frames 1 and 2, and Outer goes on in frame 2 itself, not a frame later.
TEST(Routine, NestedRoutinesResumeTheirParentWhenTheyEnd) {
  ::Test::TestWorld w;
  auto& host = w->CreateGameObject("h").AddComponent<Host>();
  std::vector<std::string> log;
  host.StartRoutine(Outer(&log));
  host.StartRoutine(OuterOfImmediate(&log));
  w.Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "immediate", "after immediate", "inner end 2",
                                           "outer resumed 2"}));
}

Routine WaitOnHandle(Engine::RoutineHandle other, std::uint64_t* out) {
  co_await other;
  *out = Engine::Time::FrameCount();
}

// The awaited routine needs 100 s, about 6000 frames, and only five run, so nothing but Stop can
// release the waiter. No step follows Stop, so the waiter must be resumed within that call, still
// on frame 5. The stopped routine never reaches its own write.
TEST(Routine, AwaitingAHandleAndStoppingIt) {
  ::Test::TestWorld w;
  auto& host = w->CreateGameObject("h").AddComponent<Host>();
  std::uint64_t resumed = 0;
  auto longOne = host.StartRoutine(AfterGameSeconds(&resumed, 100.0f));
  std::uint64_t waiterResumed = 0;
  host.StartRoutine(WaitOnHandle(longOne, &waiterResumed));
  w.Step(5);
  longOne.Stop();
  EXPECT_FALSE(longOne.IsRunning());
  EXPECT_EQ(waiterResumed, 5u) << "a waiter resumes when the routine it waits on is stopped";
  EXPECT_EQ(resumed, 0u);
}

// Waits a frame first, so that the exception leaves a resumption during Step and not the
// StartRoutine call.
Routine Throws() {
  co_await Engine::WaitNextFrame{};
  throw std::runtime_error("routine failed");
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  ::Test::TestWorld w;
  ::Test::LogCapture log;
  auto& host = w->CreateGameObject("h").AddComponent<Host>();
  int steps = 0;
  auto bad = host.StartRoutine(Throws());
  auto good = host.StartRoutine(Forever(std::make_shared<int>(0), &steps));
  w.Step(3);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  // Asserted rather than expected, because the next line reads the first entry and needs it to
  // exist.
  ASSERT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_EQ(log.Entries()[0].message, "routine failed");
}

Routine DeactivatesItself(Engine::GameObject* self, int* after) {
  co_await Engine::WaitNextFrame{};
  self->SetActive(false);
  ++*after;  // the rest of this step still runs; the routine ends at its next wait
  co_await Engine::WaitNextFrame{};
  ++*after;
}

TEST(Routine, DeactivatingItsOwnObjectFromInsideEndsItAtTheNextWait) {
  ::Test::TestWorld w;
  auto& obj = w->CreateGameObject("o");
  auto& host = obj.AddComponent<Host>();
  int after = 0;
  // Frame 1 resumes the routine, which then deactivates its object. Frames 2 and 3 would raise
  // `after` to 2 if the routine were kept.
  auto h = host.StartRoutine(DeactivatesItself(&obj, &after));
  w.Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace

namespace {

// Arms the end-of-frame wait from within a frame, once, and notes which frame that was. In the
// RoutineWaits table the same wait is armed between frames and ends with the next one. `resumed`
// is a member because the routine writes to it after Update has returned.
class StartsInUpdate : public Engine::Component {
 public:
  void Update() override {
    if (started) return;
    started = true;
    StartRoutine(AfterEndOfFrame(&resumed));
    armedFrame = Engine::Time::FrameCount();
  }
  bool started = false;
  std::uint64_t resumed = 0;
  std::uint64_t armedFrame = 0;
};

TEST(Routine, EndOfFrameArmedDuringAFrameResumesInThatFrame) {
  ::Test::TestWorld w;
  auto& c = w->CreateGameObject("h").AddComponent<StartsInUpdate>();
  // The second step lets a wait that is put off by a frame finish too, so it would show as 2
  // against 1.
  w.Step(2);
  EXPECT_EQ(c.resumed, c.armedFrame);
}

}  // namespace

namespace {

// A wait built in the co_await expression itself, holding state with a destructor: the
// compiler must destroy such temporaries exactly once (GCC 12 destroys them twice).
Routine WaitOnOwnedState(std::string text, int* ticks, bool* done) {
  co_await Engine::WaitWhile{[text, ticks] { return !text.empty() && *ticks < 3; }};
  co_await Engine::WaitUntil{[owned = std::make_shared<std::string>(text), ticks] { return *ticks >= 5; }};
  *done = true;
}

TEST(Routine, WaitsBuiltInTheAwaitExpressionOwnTheirStateSafely) {
  ::Test::TestWorld w;
  auto& host = w->CreateGameObject("h").AddComponent<Host>();
  int ticks = 0;
  bool done = false;
  // 200 characters do not fit a string's inline buffer, so the captured copies own heap memory and
  // a double destruction would touch freed memory.
  host.StartRoutine(WaitOnOwnedState(std::string(200, 'x'), &ticks, &done));
  for (int i = 0; i < 8; ++i) {
    // Raised before each step, so the first wait can end at tick 3 and the second at tick 5; eight
    // passes leave room for both.
    ++ticks;
    w.Step();
  }
  EXPECT_TRUE(done);
}

}  // namespace
