/*
 * Runs HeadlessHost over worlds driven by a simulated clock and checks what a run leaves behind:
 * exit code, frame count, times, input, log and recorded side effects. Small components placed in
 * the world do the observing or the acting: recorders copy input out through a pointer to a local
 * of the test, others quit, open a URL or pulse on a set frame. A test builds a world, fills
 * HostOptions, calls Run, which returns once the run is over, and only then compares. Input, the
 * quit request, the host signal, the screen size and the pulse count outlive a world, so they are
 * reset around the runs.
 */
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::HeadlessHost;
using Engine::HostOptions;
using Engine::Input;
using Engine::ScriptedPress;

// What the pointer looked like on each frame, as a component reads it in Update.
struct PointerFrame {
  // Frames count from 1: the first Update of a run reads frame 1, and zero is seen only before it.
  std::uint64_t frame;
  bool down, held, up;
  Engine::Vector2 position;
};

class PointerRecorder : public Engine::Component {
 public:
  // The vector is borrowed, not owned, so it has to stay alive until the last Update of the run.
  explicit PointerRecorder(std::vector<PointerFrame>* out) : out(out) {}
  void Update() override {
    // One entry is pushed per Update, edges or not, so the length of the vector is also the number
    // of frames the component lived through.
    out->push_back({Engine::Time::FrameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0), Input::MousePosition()});
  }

 private:
  std::vector<PointerFrame>* out;
};

// Folds every frame's random draws, pointer state and time into one value.
class RunHasher : public Engine::Component {
 public:
  explicit RunHasher(std::uint64_t* hash) : hash(hash) {}
  void Update() override {
    Mix(Engine::Random::NextUInt());
    Mix(static_cast<std::uint64_t>(Engine::Random::Range(0, 1000)));
    Mix(Engine::Time::FrameCount());
    // Whole microseconds, so the fraction is cut off: a first step of 1/30 s goes in as 33333.
    Mix(static_cast<std::uint64_t>(Engine::Time::GameTimeDouble() * 1e6));
    Mix(Input::GetMouseButtonDown(0) ? 1 : 0);
    Mix(Input::GetMouseButton(0) ? 2 : 0);
    // Positions go in as sixteenths of a pixel, with y moved 20 bits up so that it does not
    // overlap an x below 65536. A tap at (100, 200) gives 1600 in the low bits and 3200 above
    // them.
    Mix(static_cast<std::uint64_t>(Input::MousePosition().x * 16) ^
        (static_cast<std::uint64_t>(Input::MousePosition().y * 16) << 20));
  }

 private:
  // The old hash feeds into the new one, so the order of the values counts too: the same draws on
  // other frames end in another hash.
  void Mix(std::uint64_t v) { *hash ^= v + 0x9E3779B97F4A7C15ull + (*hash << 6) + (*hash >> 2); }
  std::uint64_t* hash;
};

// Asks for the quit from inside Update of the given frame; that frame still counts, so quitting on
// frame 5 leaves a frame count of 5.
class QuitAt : public Engine::Component {
 public:
  QuitAt(std::uint64_t frame, int code) : frame(frame), code(code) {}
  void Update() override {
    if (Engine::Time::FrameCount() == frame) Engine::Application::Quit(code);
  }

 private:
  std::uint64_t frame;
  int code;
};

class OpensUrlAt : public Engine::Component {
 public:
  explicit OpensUrlAt(std::uint64_t frame) : frame(frame) {}
  void Update() override {
    if (Engine::Time::FrameCount() == frame) opened = Engine::Application::OpenURL("https://example.org/privacy");
  }
  // Public, as the test reads the result from the component itself after the run.
  std::uint64_t frame;
  bool opened = false;
};

// Clears the static state on both sides of a test: before it, so that a quit request or a pressed
// button from elsewhere cannot change the run, and after it, so that none is passed on. The screen
// goes back to its default size because Run sets it from the options.
class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Engine::Application::ClearQuitRequest();
    Engine::Host::ClearSignal();
  }
  void TearDown() override {
    Engine::Application::ClearQuitRequest();
    Engine::Host::ClearSignal();
    Input::Reset();
    Engine::Screen::SetSize(HostOptions::DEFAULT_WIDTH, HostOptions::DEFAULT_HEIGHT);
  }
  // The clock has to be a simulated one: the host turns down a world with a real clock and runs no
  // frame.
  static std::shared_ptr<Engine::World> MakeWorld() {
    return std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>());
  }
};

struct FramesCase {
  std::int64_t frames;
  double dt;
  double gameTime;  // the scaled delta is capped at 1/3 s a frame
  // Real time is not capped: four frames of 1 s give 4 s here but only 4 × 1/3 s of game time.
  double realTime;
};

TEST_F(HeadlessHostTest, RunsTheFramesAtTheStep) {
  const FramesCase cases[] = {
      {30, 1.0 / 60.0, 0.5, 0.5},
      {10, 0.05, 0.5, 0.5},
      {4, 1.0, 4.0 / 3.0, 4.0},
  };
  for (const FramesCase& c : cases) {
    SCOPED_TRACE(c.frames);
    // A new world for each case, since the frame count and both times are expected to start from
    // zero.
    auto world = MakeWorld();
    HostOptions options;
    options.frames = c.frames;
    options.frameSeconds = c.dt;
    options.width = 320;
    options.height = 480;
    EXPECT_EQ(HeadlessHost().Run(world, options), 0);
    EXPECT_EQ(world->GetTime().frameCount, static_cast<std::uint64_t>(c.frames));
    EXPECT_NEAR(world->GetTime().gameTime, c.gameTime, 1e-5);
    EXPECT_NEAR(world->GetTime().realtimeSinceStartup, c.realTime, 1e-9);
    EXPECT_EQ(Engine::Screen::Width(), 320);
    EXPECT_EQ(Engine::Screen::Height(), 480);
    EXPECT_FALSE(Engine::Screen::HasGraphicsContext());
  }
}

// A press is its first frame, its position and its length in frames. Down comes on the first
// frame, held lasts for the length and up follows on the frame after: {2, ..., 3} is down on 2,
// held on 2, 3 and 4, and up on 5. An empty list means that the event must not be seen at all.
struct PressCase {
  const char* name;
  std::vector<ScriptedPress> presses;
  std::vector<std::uint64_t> downFrames;
  std::vector<std::uint64_t> upFrames;
  std::vector<std::uint64_t> heldFrames;
};

TEST_F(HeadlessHostTest, ScriptedPressesReachInputOnTheirFrames) {
  const PressCase cases[] = {
      {"a tap", {{3, {10, 20}, 1}}, {3}, {4}, {3}},
      {"a hold", {{2, {10, 20}, 3}}, {2}, {5}, {2, 3, 4}},
      {"two taps", {{1, {5, 5}, 1}, {6, {7, 7}, 2}}, {1, 6}, {2, 8}, {1, 6, 7}},
      // Touching presses: one edge a frame, so the second press starts a frame late.
      {"a press on the frame the one before ends", {{2, {5, 5}, 1}, {3, {7, 7}, 1}}, {2, 4}, {3, 5}, {2, 4}},
      {"a press after the last frame never happens", {{20, {5, 5}, 1}}, {}, {}, {}},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not per case, so the pointer state of the case before is
    // dropped here.
    Input::Reset();
    auto world = MakeWorld();
    std::vector<PointerFrame> seen;
    world->CreateGameObject("recorder").AddComponent<PointerRecorder>(&seen);
    HostOptions options;
    options.frames = 10;
    options.presses = c.presses;
    ASSERT_EQ(HeadlessHost().Run(world, options), 0);
    // Asserted before the lists are built: the recorder was added before Run, so it must have seen
    // all ten frames, the first included.
    ASSERT_EQ(seen.size(), 10u);
    std::vector<std::uint64_t> down, up, held;
    for (const PointerFrame& f : seen) {
      if (f.down) down.push_back(f.frame);
      if (f.up) up.push_back(f.frame);
      if (f.held) held.push_back(f.frame);
    }
    EXPECT_EQ(down, c.downFrames);
    EXPECT_EQ(up, c.upFrames);
    EXPECT_EQ(held, c.heldFrames);
    for (const ScriptedPress& p : c.presses) {
      if (p.frame > 10) continue;
      // Looks for the first down edge at or after the frame asked for, not exactly on it, because
      // a press that touches the one before starts late: the one scripted for frame 3 is found on
      // frame 4, with its own position.
      for (const PointerFrame& f : seen)
        if (f.down && f.frame >= p.frame) {
          EXPECT_EQ(f.position, p.position) << "frame " << f.frame;
          break;
        }
    }
  }
}

// What a component reads of the keyboard on each frame: typed text and Enter.
class KeyRecorder : public Engine::Component {
 public:
  explicit KeyRecorder(std::vector<std::string>* out) : out(out) {}
  void Update() override {
    std::string seen = std::to_string(Engine::Time::FrameCount()) + ":" + Input::InputString();
    if (Input::GetKeyDown(Engine::Key::Enter)) seen += "+Enter";
    // Frames with neither text nor Enter leave no entry, so the expected list names just the
    // frames where something arrived.
    if (Input::InputString().empty() && !Input::GetKeyDown(Engine::Key::Enter)) return;
    out->push_back(seen);
  }
  std::vector<std::string>* out;
};

TEST_F(HeadlessHostTest, TypedLinesArriveAsTextThenEnterOnTheNextFrame) {
  Input::Reset();
  auto world = MakeWorld();
  std::vector<std::string> seen;
  world->CreateGameObject("recorder").AddComponent<KeyRecorder>(&seen);
  HostOptions options;
  options.frames = 10;
  // The second line right after the first's Enter; the third after the last frame never comes.
  options.lines = {{2, "c 500"}, {4, "ヘルプ"}, {10, "late"}};
  ASSERT_EQ(HeadlessHost().Run(world, options), 0);
  // A line takes two frames, its text and then its Enter: the one for frame 2 ends on 3, which
  // leaves 4 free for the next. The text for frame 10 still arrives on the last frame, but its
  // Enter would need frame 11 and is not seen.
  EXPECT_EQ(seen, (std::vector<std::string>{"2:c 500", "3:+Enter", "4:ヘルプ", "5:+Enter", "10:late"}));
}

TEST_F(HeadlessHostTest, SameSeedAndPressesGiveTheSameRun) {
  auto run = [](std::uint64_t seed, std::vector<ScriptedPress> presses) {
    // Input and the random generator are shared by the runs, so both are put in a known state
    // first; otherwise the second run would start from where the first one stopped.
    Input::Reset();
    Engine::Random::InitState(seed);
    auto world = std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>());
    std::uint64_t hash = 0;
    world->CreateGameObject("hasher").AddComponent<RunHasher>(&hash);
    HostOptions options;
    options.frames = 120;
    options.frameSeconds = 1.0 / 30.0;
    options.presses = std::move(presses);
    EXPECT_EQ(HeadlessHost().Run(world, options), 0);
    EXPECT_EQ(world->GetTime().frameCount, 120u);
    return hash;
  };
  const std::vector<ScriptedPress> taps = {{10, {100, 200}, 1}, {40, {300, 700}, 5}};
  const std::uint64_t first = run(7, taps);
  EXPECT_EQ(run(7, taps), first);
  EXPECT_NE(run(8, taps), first);
  // Moving one tap from frame 10 to 11 is enough to change the hash, which shows that it really
  // depends on the input and not just on the seed.
  EXPECT_NE(run(7, {{11, {100, 200}, 1}, {40, {300, 700}, 5}}), first);
}

TEST_F(HeadlessHostTest, StartBuildsTheSceneOnceBeforeTheFirstFrame) {
  auto world = MakeWorld();
  std::vector<PointerFrame> seen;
  int starts = 0;
  HostOptions options;
  options.frames = 3;
  options.width = 200;
  options.height = 100;
  options.presses = {{1, {20, 30}, 1}};
  // Run calls this with the screen size already set and no frame counted yet, so a scene can lay
  // itself out by the screen. A component added here still gets frame 1 and its press.
  options.start = [&](Engine::World& w) {
    ++starts;
    EXPECT_EQ(w.GetTime().frameCount, 0u);
    EXPECT_EQ(Engine::Screen::Width(), 200);
    EXPECT_EQ(Engine::Screen::Height(), 100);
    w.CreateGameObject("scene").AddComponent<PointerRecorder>(&seen);
  };
  EXPECT_EQ(HeadlessHost().Run(world, options), 0);
  EXPECT_EQ(starts, 1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].frame, 1u);
  EXPECT_TRUE(seen[0].down) << "the scene misses the press of the first frame";
}

TEST_F(HeadlessHostTest, TheLaterStartRunsOnceBetweenTheFirstAndTheSecondFrame) {
  struct Case {
    std::int64_t frames;
    int laterStarts;
  };
  // A run of one frame has no second frame to come before, so the callback is not called; longer
  // runs call it once, when the frame count is 1.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{5, 1}}) {
    auto world = MakeWorld();
    std::vector<std::uint64_t> framesAtLaterStart;
    HostOptions options;
    options.frames = c.frames;
    options.afterFirstFrame = [&](Engine::World& w) { framesAtLaterStart.push_back(w.GetTime().frameCount); };
    EXPECT_EQ(HeadlessHost().Run(world, options), 0);
    EXPECT_EQ(static_cast<int>(framesAtLaterStart.size()), c.laterStarts) << c.frames << " frames";
    for (const std::uint64_t frame : framesAtLaterStart) EXPECT_EQ(frame, 1u) << c.frames << " frames";
    EXPECT_EQ(world->GetTime().frameCount, static_cast<std::uint64_t>(c.frames));
  }
}

TEST_F(HeadlessHostTest, AStartThatThrowsIsLoggedAndTheRunGoesOn) {
  ::Test::LogCapture log;
  auto world = MakeWorld();
  HostOptions options;
  options.frames = 2;
  options.start = [](Engine::World&) { throw std::runtime_error("no scene today"); };
  EXPECT_EQ(HeadlessHost().Run(world, options), 0);
  EXPECT_EQ(world->GetTime().frameCount, 2u);
  // The exception is caught inside Run and logged once under its own type; the exit code stays 0
  // and both frames run.
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("no scene today"));
}

TEST_F(HeadlessHostTest, ApplicationQuitEndsTheRunWithItsExitCode) {
  struct Case {
    std::int64_t frames;  // 0: open-ended
    int code;
  };
  // The two open-ended cases end only through the quit, one of them with code 0; the third shows
  // that a quit also comes before a limit of 100 frames.
  for (const Case c : {Case{0, 0}, Case{0, 3}, Case{100, 4}}) {
    SCOPED_TRACE(c.code);
    // The request of the case before would otherwise still stand when the next run starts.
    Engine::Application::ClearQuitRequest();
    auto world = MakeWorld();
    world->CreateGameObject("quitter").AddComponent<QuitAt>(5, c.code);
    HostOptions options;
    options.frames = c.frames;
    EXPECT_EQ(HeadlessHost().Run(world, options), c.code);
    EXPECT_EQ(world->GetTime().frameCount, 5u) << "frames ran after the quit";
  }
}

TEST_F(HeadlessHostTest, UrlsAreRecordedNotOpened) {
  auto world = MakeWorld();
  auto& opener = world->CreateGameObject("opener").AddComponent<OpensUrlAt>(2);
  HostOptions options;
  options.frames = 3;
  HeadlessHost host;
  EXPECT_EQ(host.Run(world, options), 0);
  // The caller is told that the opening succeeded although the host only notes the address; the
  // reference stays usable because the world is still alive.
  EXPECT_TRUE(opener.opened);
  EXPECT_EQ(host.OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
}

class PulsesOn : public Engine::Component {
 public:
  explicit PulsesOn(std::vector<std::uint64_t> frames) : frames(std::move(frames)) {}
  void Update() override {
    for (std::uint64_t f : frames)
      if (Engine::Time::FrameCount() == f) Engine::Haptics::PulseMedium();
  }
  std::vector<std::uint64_t> frames;
};

TEST_F(HeadlessHostTest, HapticPulsesAreRecordedAndLogged) {
  // This count is static and the fixture does not reset it, so the test does so at its start and
  // again at its end.
  Engine::Haptics::ResetPulseCount();
  auto world = MakeWorld();
  world->CreateGameObject("gun").AddComponent<PulsesOn>(std::vector<std::uint64_t>{2, 4, 5});
  HostOptions options;
  options.frames = 6;
  HeadlessHost host;
  ::Test::LogCapture log;
  EXPECT_EQ(host.Run(world, options), 0);
  EXPECT_EQ(host.HapticPulses(), 3);
  EXPECT_EQ(Engine::Haptics::PulseCount(), 3);
  int logged = 0;
  // Adds 1 for each entry whose message matches in full, so other log lines do not disturb the
  // count.
  for (const auto& entry : log.Entries()) logged += entry.message == "HeadlessHost: haptic pulse (medium impact)";
  EXPECT_EQ(logged, 3);

  // After the run the host's recorder is gone: pulses are only counted.
  Engine::Haptics::PulseMedium();
  EXPECT_EQ(host.HapticPulses(), 3);
  EXPECT_EQ(Engine::Haptics::PulseCount(), 4);
  Engine::Haptics::ResetPulseCount();
}

TEST_F(HeadlessHostTest, AScreenshotIsRefusedWithAnErrorAndTheRunGoesOn) {
  const auto path = std::filesystem::temp_directory_path() / "velmorant-headless-shot.png";
  // A file left by an earlier run would make the last check fail though this run wrote nothing.
  std::filesystem::remove(path);
  ::Test::LogCapture log;
  auto world = MakeWorld();
  HostOptions options;
  options.frames = 3;
  options.screenshotPath = path.string();
  EXPECT_EQ(HeadlessHost().Run(world, options), 0);
  EXPECT_EQ(world->GetTime().frameCount, 3u);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("screenshot"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The refusal shows in three ways: exit code 1, a frame count still at zero and a single error in
// the log.
TEST_F(HeadlessHostTest, ARealClockIsRefused) {
  ::Test::LogCapture log;
  auto world = std::make_shared<Engine::World>(std::make_unique<Engine::RealClock>());
  HostOptions options;
  options.frames = 3;
  EXPECT_EQ(HeadlessHost().Run(world, options), 1);
  EXPECT_EQ(world->GetTime().frameCount, 0u);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

}  // namespace
