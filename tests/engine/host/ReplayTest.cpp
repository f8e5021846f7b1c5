/*
 * Tests the replay format and the sessions that record and play it. The format tests send a Replay
 * through Serialize and Parse and compare every field, then give Parse damaged texts and check the
 * reason it returns. The session tests record a headless run whose input is scripted, load the
 * file and play it without the script, so that matching frame logs can only come from the
 * recording. Input and Screen hold state shared by the whole program, so the fixture puts them
 * back around each test. The last tests cover what must match before a replay may run: the data
 * folder's fingerprint, the build and its maths.
 */
#include "engine/host/Replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ReplaySession.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::HeadlessHost;
using Engine::HostOptions;
using Engine::Input;
using Engine::Key;
using Engine::Replay;
using Engine::ReplayEvent;
using Engine::ReplaySession;
using Kind = ReplayEvent::Kind;

// Sets only the fields a pointer event uses. The rest keep their defaults, so an event read back
// from a file can equal this one as a whole.
ReplayEvent Pointer(std::uint64_t frame, Kind kind, float x, float y) {
  ReplayEvent e;
  e.frame = frame;
  e.kind = kind;
  e.position = {x, y};
  return e;
}

// Builds a replay that is valid yet sits on the edges of the format: the largest 64-bit seed,
// events of each kind used in these tests, several events on one frame, and frames without events.
// Event frames must not go back and must not pass the frame count, so anything added here has to
// fit between its neighbours and stay within frame 7.
Replay Sample() {
  Replay r;
  r.build = {"1.2.3", "development", "web", "elementary1-bullet324.1"};
  r.host = "window";
  r.seed = 18446744073709551615ull;
  r.scene = "level";
  r.width = 1080;
  r.height = 2340;
  r.dataFingerprint = 0x0123456789abcdefull;
  // A frameSeconds of 0 marks a run with measured steps, which then come from the steps list.
  r.frameSeconds = 0;
  r.frames = 7;
  // One step per frame in microseconds, so the list must have as many entries as there are frames,
  // here 7. It holds both ends of the range: 0 is allowed, and 3600000000 is a full hour, with one
  // more refused in BAD_FILES.
  r.steps = {0, 16667, 16666, 3600000000u, 1, 2, 33333};
  // Positions that a short decimal would not give back exactly.
  r.events.push_back(Pointer(1, Kind::Down, 0.1f, 1e-7f));
  r.events.push_back(Pointer(1, Kind::Move, 123456.789f, -4.5f));
  // Just under the largest float. BAD_FILES has 1e39, which no float can hold, as the refused
  // counterpart.
  r.events.push_back(Pointer(2, Kind::Up, 3.4e38f, 0));
  r.events.push_back(Pointer(3, Kind::Down, 1.0f / 3.0f, 959.99994f));
  r.events.push_back(Pointer(4, Kind::Cancel, 7, 8));
  ReplayEvent key;
  key.frame = 5;
  key.kind = Kind::Key;
  key.key = Key::BackQuote;
  r.events.push_back(key);
  ReplayEvent text;
  text.frame = 5;
  text.kind = Kind::Text;
  // The length is given because the text has a zero byte inside: without it the string would end
  // after "a". The 7 bytes are a, zero, 0xff, newline, space and the two bytes of one UTF-8
  // letter, so raw bytes, line ends and spaces must all survive a format made of lines and spaces.
  text.text = std::string("a\0\xff\n \xc3\xa9", 7);
  r.events.push_back(text);
  ReplayEvent size;
  size.frame = 7;
  size.kind = Kind::Size;
  size.width = 1;
  // The largest side a size event may have; 16385 is refused in BAD_FILES.
  size.height = 16384;
  r.events.push_back(size);
  return r;
}

// Compares field by field, so that a failure names the field that was lost. The event counts are
// asserted first because the loop indexes both lists by the length of the first; a mismatch there
// leaves this function only, and the calling test goes on.
void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.build, b.build);
  EXPECT_EQ(a.host, b.host);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.scene, b.scene);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.dataFingerprint, b.dataFingerprint);
  EXPECT_EQ(a.frameSeconds, b.frameSeconds);  // exactly
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.frames, b.frames);
  ASSERT_EQ(a.events.size(), b.events.size());
  for (std::size_t i = 0; i < a.events.size(); ++i) EXPECT_EQ(a.events[i], b.events[i]) << "event " << i;
}

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
  const Replay steps = Sample();
  const auto parsed = Replay::Parse(steps.Serialize());
  ASSERT_TRUE(parsed.Ok()) << parsed.error << "\n" << steps.Serialize();
  ExpectSame(parsed.replay, steps);

  // The other form of the format: one fixed step in place of the list. The list has to be emptied,
  // as a file with a fixed dt may not carry steps, while the frame count stays 7 on its own. 1/60
  // has no exact decimal or binary form, so it shows that the step is written with enough digits
  // to come back as the same double.
  Replay fixed = Sample();
  fixed.scene.clear();
  fixed.steps.clear();
  fixed.frameSeconds = 1.0 / 60.0;
  fixed.build.variant = "release";
  fixed.host = "headless";
  const auto parsedFixed = Replay::Parse(fixed.Serialize());
  ASSERT_TRUE(parsedFixed.Ok()) << parsedFixed.error;
  ExpectSame(parsedFixed.replay, fixed);
}

TEST(ReplayFile, AFileOfABuildWithoutAMathsStampStillReads) {
  // Written by builds from before the maths line: read as they are, the maths left empty.
  Replay older = Sample();
  older.build.maths.clear();
  const std::string text = older.Serialize();
  // The line must be left out altogether, not written without a value: Parse refuses a bare
  // "maths".
  EXPECT_EQ(text.find("maths"), std::string::npos) << text;
  const auto parsed = Replay::Parse(text);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  ExpectSame(parsed.replay, older);
}

// A good file to damage: the header, two events and the end.
const std::string HEAD =
    "velmorant-replay 1\nbuild 0.1.0 development desktop\nhost headless\nseed 5\nscene -\nsize 540 960\n"
    "data 0000000000000000\n";
// Built from HEAD, and BAD_FILES is built from both. Globals of one source file are initialised
// from top to bottom, so these three have to stay in this order.
const std::string GOOD = HEAD + "dt 0.02\nd 3 10 20\nu 4 10 20\nend 10\n";

// One damaged text and a part of the message it must give. Matching only a part leaves the wording
// free to change around it.
struct BadFile {
  const char* name;
  std::string text;
  const char* errorMentions;
};

// Each row is meant to break one rule, so that the message can be tied to it. The maths line is
// optional but has one place, between build and host: after the host the parser already wants the
// seed, and after a first maths line it wants the host. The row cut inside a line drops the last 4
// characters of GOOD, " 10" and the newline, which leaves a bare "end". In the row with too few
// steps, "t 1 10 10" gives steps to frames 1 and 2, and the end line claims 3.
const BadFile BAD_FILES[] = {
    {"empty", "", "empty"},
    {"some other file", "{\"frame\":1}\n", "not a replay file"},
    {"a newer format", "velmorant-replay 2\n", "format 2"},
    {"cut in the header", "velmorant-replay 1\nbuild 0.1.0 development desktop\n", "cut short"},
    {"cut inside a line", GOOD.substr(0, GOOD.size() - 4), "cut short"},
    {"without its end line", HEAD + "dt 0.02\nd 3 10 20\n", "no end line"},
    {"header out of order", "velmorant-replay 1\nhost headless\n", "\"build\" expected"},
    {"maths before the build", "velmorant-replay 1\nmaths elementary1\n", "\"build\" expected"},
    {"maths after the host", "velmorant-replay 1\nbuild 0.1.0 release web\nhost web\nmaths elementary1\n",
     "\"seed\" expected"},
    {"maths without a name", "velmorant-replay 1\nbuild 0.1.0 release web\nmaths\n", "maths wants"},
    {"maths with a space", "velmorant-replay 1\nbuild 0.1.0 release web\nmaths a b\n", "maths wants"},
    {"two maths lines", "velmorant-replay 1\nbuild 0.1.0 release web\nmaths a\nmaths a\n", "\"host\" expected"},
    {"cut after the maths",
     "velmorant-replay 1\nbuild 0.1.0 release web\nmaths a\nhost web\nseed 1\nscene -\n"
     "size 1 1\ndata 0000000000000000\n",
     "cut short"},
    {"an unknown variant", "velmorant-replay 1\nbuild 0.1.0 debug desktop\n", "build wants"},
    {"an unknown host", "velmorant-replay 1\nbuild 0.1.0 release web\nhost phone\n", "host wants"},
    {"a negative seed", "velmorant-replay 1\nbuild 0.1.0 release web\nhost web\nseed -1\n", "seed"},
    {"a scene with a path", "velmorant-replay 1\nbuild 0.1.0 release web\nhost web\nseed 1\nscene ../x\n", "scene"},
    {"a zero size", "velmorant-replay 1\nbuild 0.1.0 release web\nhost web\nseed 1\nscene -\nsize 0 10\n", "size"},
    {"a short fingerprint",
     "velmorant-replay 1\nbuild 0.1.0 release web\nhost web\nseed 1\nscene -\nsize 1 1\ndata 12\n", "16 hex"},
    {"no step", HEAD + "end 3\n", "\"dt\" or \"steps\""},
    {"a zero step", HEAD + "dt 0\nend 3\n", "dt wants"},
    {"a step over a second", HEAD + "dt 1.5\nend 3\n", "dt wants"},
    {"a step that is no number", HEAD + "dt nan\nend 3\n", "dt wants"},
    {"an unknown record", HEAD + "dt 0.02\nq 3 1 1\nend 3\n", "unknown record 'q'"},
    {"frame 0", HEAD + "dt 0.02\nd 0 1 1\nend 3\n", "a frame from 1"},
    {"a frame past the largest", HEAD + "dt 0.02\nd 1000000001 1 1\nend 3\n", "a frame from 1"},
    {"frames going back", HEAD + "dt 0.02\nd 5 1 1\nu 4 1 1\nend 9\n", "comes after frame 5"},
    {"an event after the last frame", HEAD + "dt 0.02\nd 5 1 1\nend 4\n", "after the last frame"},
    {"a position that is no number", HEAD + "dt 0.02\nd 5 nan 1\nend 9\n", "finite"},
    {"a position beyond a float", HEAD + "dt 0.02\nd 5 1e39 1\nend 9\n", "finite"},
    {"a position missing", HEAD + "dt 0.02\nd 5 1\nend 9\n", "FRAME X Y"},
    {"an unknown key", HEAD + "dt 0.02\nk 5 F1\nend 9\n", "key name"},
    {"text of odd hex", HEAD + "dt 0.02\nx 5 abc\nend 9\n", "hex"},
    {"text of upper-case hex", HEAD + "dt 0.02\nx 5 AB\nend 9\n", "hex"},
    {"a screen too large", HEAD + "dt 0.02\ns 5 16385 10\nend 9\n", "s wants"},
    {"steps with a fixed step", HEAD + "dt 0.02\nt 1 10\nend 1\n", "fixed dt"},
    {"steps with a gap", HEAD + "steps\nt 2 10\nend 2\n", "frame 1 was next"},
    {"a step past an hour", HEAD + "steps\nt 1 3600000001\nend 1\n", "microseconds"},
    {"fewer steps than frames", HEAD + "steps\nt 1 10 10\nend 3\n", "2 steps for 3 frames"},
    {"no frame count", HEAD + "dt 0.02\nend 0\n", "end wants"},
    {"text after the end", GOOD + "d 11 1 1\n", "after the end"},
    {"a carriage return", HEAD + "dt 0.02\r\nend 3\n", "printable"},
    {"a doubled space", HEAD + "dt 0.02\nd 3  1 1\nend 3\n", "FRAME X Y"},
};

TEST(ReplayFile, BadFilesAreRefusedWithTheirLine) {
  // The undamaged text must pass first: many rows are built on it or its header, and if that were
  // refused itself, their refusals would prove nothing.
  ASSERT_TRUE(Replay::Parse(GOOD).Ok()) << Replay::Parse(GOOD).error;
  for (const BadFile& c : BAD_FILES) {
    SCOPED_TRACE(c.name);
    const auto parsed = Replay::Parse(c.text);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << parsed.error;
    // A refused file gives back no part of itself, even where good events came before the bad
    // line, as in the row whose frames go back from 5 to 4.
    EXPECT_TRUE(parsed.replay.events.empty());
  }
}

TEST(ReplayFile, LoadRefusesMissingAndOversizedFiles) {
  ::Test::TempFolder folder;
  const auto missing = Replay::Load(folder.File("none.replay"));
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.error.find("cannot read"), std::string::npos) << missing.error;

  // Longer than the limit by the length of GOOD. The padding after the end line would be refused
  // by the parser as well, so the message checked below is what shows that the size was the
  // reason.
  const std::string big = folder.Write("big.replay", GOOD + std::string(Replay::MAX_FILE_BYTES, '#'));
  const auto oversized = Replay::Load(big);
  EXPECT_FALSE(oversized.Ok());
  EXPECT_NE(oversized.error.find("larger than"), std::string::npos) << oversized.error;

  const auto good = Replay::Load(folder.Write("good.replay", GOOD));
  ASSERT_TRUE(good.Ok()) << good.error;
  EXPECT_EQ(good.replay.events.size(), 2u);
}

// What a frame's input looked like to the game, and its time. The pointer's position counts
// while it is pressed, held or released: moves while it is up are not recorded.
struct InputFrame {
  // Compared through the defaulted operator==, so every field counts and gameTime must match to
  // the last bit: a replay that drifts by a rounding error fails.
  std::uint64_t frame;
  bool down, held, up, canceled;
  Engine::Vector2 position;
  std::string text;
  bool enter, backspace;
  double gameTime;
  int width;
  bool operator==(const InputFrame&) const = default;
};

// Adds one InputFrame for each Update. It does not own the list it writes to, so the caller's
// vector must outlive the world that holds this component.
class InputLog : public Engine::Component {
 public:
  explicit InputLog(std::vector<InputFrame>* out) : out(out) {}
  void Update() override {
    // With the pointer neither held nor just released, the position is logged as zero. The
    // recording leaves out moves made then, so the real position could differ between the two runs
    // without being an error.
    out->push_back({Engine::Time::FrameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0), Input::PointerCanceled(),
                    Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ? Input::MousePosition() : Engine::Vector2{},
                    Input::InputString(), Input::GetKeyDown(Key::Enter), Input::GetKeyDown(Key::Backspace),
                    Engine::Time::GameTimeDouble(), Engine::Screen::Width()});
  }

 private:
  std::vector<InputFrame>* out;
};

// Plays like a bot: feeds Input from inside its Update, as a finger would.
class Finger : public Engine::Component {
 public:
  void Update() override {
    // What is fed during one frame is sampled on the next, so the press of frame 20 stands in the
    // file at frame 21.
    const std::uint64_t f = Engine::Time::FrameCount();
    if (f == 20) Input::FeedPointerDown({100, 200});
    // Frames 21 to 24 move the pointer to x 121.5 up to 124.5, so the recording has to keep
    // fractions.
    if (f > 20 && f < 25) Input::FeedPointerMove({100.5f + static_cast<float>(f), 200.25f});
    if (f == 25) Input::FeedPointerUp({130, 201});
    if (f == 26) Input::FeedPointerMove({400, 400});  // the pointer is up: left out
    if (f == 30) {
      Input::FeedPointerDown({1, 2});
      Input::FeedPointerCancel({3, 4});  // both edges fed at once: the cancel comes a frame later
    }
    if (f == 35) {
      Input::FeedText("go\xc3\xa9");
      Input::FeedKey(Key::Enter);
    }
    if (f == 36) Input::FeedKey(Key::Backspace);
    if (f == 38) Engine::Screen::SetSize(300, 500);  // a host would: the next frame's size
  }
};

class ReplaySessionTest : public ::testing::Test {
 protected:
  // Input is static state, so anything fed by an earlier test would otherwise show up in the first
  // frames of this one.
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::Reset();
    // The finger changes the screen size in frame 38, and that would stay for the tests that
    // follow.
    Engine::Screen::SetSize(HostOptions::DEFAULT_WIDTH, HostOptions::DEFAULT_HEIGHT);
  }

  // Runs 45 frames headless with `session`; `bot` adds the finger and a scripted press.
  static int Run(const std::shared_ptr<ReplaySession>& session, const std::string& dataDir, bool bot,
                 std::vector<InputFrame>& frames) {
    // A test calls Run more than once, and the second run must not begin with input left over from
    // the first.
    Input::Reset();
    auto world = std::make_shared<Engine::World>(std::make_unique<Engine::SimulatedClock>());
    HostOptions options;
    // A replay runs for exactly as many frames as were recorded; a recording is given 45, enough
    // to pass the finger's last action in frame 38.
    options.frames = session->Replaying() ? static_cast<std::int64_t>(session->Recorded().frames) : 45;
    options.frameSeconds = 0.02;
    options.dataDir = dataDir;
    options.replay = session;
    if (bot) options.presses = {{5, {10, 20}, 3}};
    // The list is captured by reference and its address handed to the log, which is sound because
    // it belongs to the caller and the run ends before Run returns.
    options.start = [&frames, bot](Engine::World& w) {
      w.CreateGameObject("log").AddComponent<InputLog>(&frames);
      if (bot) w.CreateGameObject("finger").AddComponent<Finger>();
    };
    // The host's exit code: 0 for a run that finished, 1 when the session refuses to start.
    return HeadlessHost().Run(world, options);
  }
};

TEST_F(ReplaySessionTest, AReplayGivesEveryFrameTheRecordedInputAndTime) {
  // A fixed step (headless) and measured steps (a window's frames).
  for (const double step : {0.02, 0.0}) {
    SCOPED_TRACE(step);
    ::Test::TempFolder folder;
    // Kept beside the data folder, not in it, so that writing the recording does not change the
    // folder whose fingerprint the replay is checked against.
    const std::string file = folder.File("run.replay");
    Replay header;
    header.build = {"0.1.0", "development", "desktop", "elementary1-bullet324.1"};
    header.seed = 3;
    // Decides the form of the file: 0.02 is stored as a fixed dt with no step list, while 0 makes
    // the session store one measured step for each of the 45 frames.
    header.frameSeconds = step;
    std::vector<InputFrame> recorded;
    ASSERT_EQ(Run(ReplaySession::Record(file, header, {}), folder.File("data"), true, recorded), 0);

    const auto loaded = Replay::Load(file);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_EQ(loaded.replay.frames, 45u);
    EXPECT_EQ(loaded.replay.steps.size(), step > 0 ? 0u : 45u);
    const std::string text = ::Test::TempFolder::Read(file);
    EXPECT_EQ(text.find("400"), std::string::npos) << "a move while the pointer is up was recorded:\n" << text;
    EXPECT_NE(text.find("d 5 10 20\n"), std::string::npos) << text;
    EXPECT_NE(text.find("d 21 100 200\n"), std::string::npos) << "fed during frame 20, sampled on 21:\n" << text;
    // The size set during frame 38 counts from frame 39, as pointer input does.
    EXPECT_NE(text.find("s 39 300 500\n"), std::string::npos) << text;

    std::vector<InputFrame> replayed;
    // Played with the bot off: no finger and no scripted press, so all input in the second log
    // comes from the file.
    ASSERT_EQ(Run(ReplaySession::Play(loaded.replay, {}), folder.File("data"), false, replayed), 0);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
    // The finger's input is all there.
    int downs = 0, cancels = 0;
    for (const InputFrame& f : replayed) {
      downs += f.down;
      cancels += f.canceled;
    }
    // The scripted press of frame 5 and the finger's presses fed in frames 20 and 30. Without this
    // count, two logs that were both empty of input would also compare equal.
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(cancels, 1);
  }
}

// Records against one save, then plays against a changed one and against the first one restored.
TEST_F(ReplaySessionTest, AReplayRefusesADataFolderThatChanged) {
  ::Test::TempFolder folder;
  const std::string file = folder.File("run.replay");
  Replay header;
  header.build = {"0.1.0", "development", "desktop", "elementary1-bullet324.1"};
  std::vector<InputFrame> frames;
  folder.Write("data/save.json", "{\"level\":1}");
  ASSERT_EQ(Run(ReplaySession::Record(file, header, {}), folder.File("data"), true, frames), 0);
  const auto loaded = Replay::Load(file);
  ASSERT_TRUE(loaded.Ok()) << loaded.error;

  // The new save has the same name and length as the old one, so only its contents can give the
  // change away.
  folder.Write("data/save.json", "{\"level\":2}");
  ::Test::LogCapture log;
  // Emptied so that the check below sees only frames of the refused replay.
  frames.clear();
  EXPECT_EQ(Run(ReplaySession::Play(loaded.replay, {}), folder.File("data"), false, frames), 1);
  EXPECT_TRUE(frames.empty()) << "no frame runs";
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);

  // Writing the old contents again is enough to be accepted, though the file itself was rewritten
  // in between.
  folder.Write("data/save.json", "{\"level\":1}");
  EXPECT_EQ(Run(ReplaySession::Play(loaded.replay, {}), folder.File("data"), false, frames), 0);
}

TEST(ReplaySessionFingerprint, NamesAndContentsCountAndExcludedFilesDoNot) {
  ::Test::TempFolder a, b;
  // A folder that does not exist counts as an empty one, so a first run without saved data can be
  // recorded and replayed.
  EXPECT_EQ(ReplaySession::DataFingerprint(a.Path(), {}), ReplaySession::DataFingerprint(a.File("missing"), {}));
  a.Write("x/save", "1");
  b.Write("x/save", "1");
  // Two folders at different paths agree, so the names that count are those inside the folder, not
  // where it lies.
  EXPECT_EQ(ReplaySession::DataFingerprint(a.Path(), {}), ReplaySession::DataFingerprint(b.Path(), {}));
  b.Write("events.jsonl", "{}");
  EXPECT_NE(ReplaySession::DataFingerprint(a.Path(), {}), ReplaySession::DataFingerprint(b.Path(), {}));
  // Excluded files are given by their full path. Leaving out the extra file brings the two folders
  // back to the same fingerprint, so the difference above came from that file alone.
  EXPECT_EQ(ReplaySession::DataFingerprint(a.Path(), {}),
            ReplaySession::DataFingerprint(b.Path(), {b.File("events.jsonl")}));
  b.Write("x/save", "2");
  EXPECT_NE(ReplaySession::DataFingerprint(a.Path(), {}),
            ReplaySession::DataFingerprint(b.Path(), {b.File("events.jsonl")}));
}

// ForLaunch both returns the session and fills the launch options from the file. The cases go from
// a file that is accepted, through builds that do not match, to recordings that are started anew.
TEST(ReplaySessionLaunch, AReplaySetsTheRunAndRefusesAnotherBuild) {
  ::Test::TempFolder folder;
  Replay r = Sample();
  r.events.clear();
  r.build = {"0.1.0", "development", "desktop", "elementary1-bullet324.1"};
  const std::string file = folder.Write("run.replay", r.Serialize());

  Engine::LaunchOptions options;
  options.replay = file;
  std::string error;
  ::Test::LogCapture log;
  // Another platform and host with the same maths: played as its own.
  const auto session =
      ReplaySession::ForLaunch(options, {"0.1.0", "development", "web", "elementary1-bullet324.1"}, "web", error);
  ASSERT_TRUE(session) << error;
  EXPECT_TRUE(session->Replaying());
  // Seed, scene, size and frame count now come from the file, none of them having been set in the
  // options beforehand.
  EXPECT_EQ(options.seed, r.seed);
  EXPECT_EQ(options.scene, "level");
  EXPECT_EQ(options.host.width, 1080);
  EXPECT_EQ(options.host.frames, 7);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);

  struct Other {
    Engine::ReplayBuild build;
    const char* reason;
  };
  // Version, variant and maths must match, the platform need not. The first two rows keep the
  // file's maths so that only version or variant can be the reason; the last two check that the
  // message names both the file's maths and this build's.
  const Other others[] = {
      {{"0.2.0", "development", "desktop", r.build.maths}, "not by this build"},
      {{"0.1.0", "release", "desktop", r.build.maths}, "not by this build"},
      {{"0.1.0", "development", "desktop", "elementary2-bullet324.1"}, "other maths (elementary1-bullet324.1;"},
      {{"0.1.0", "development", "web", "elementary1-bullet325.1"}, "this build's are elementary1-bullet325.1"},
  };
  for (const Other& other : others) {
    SCOPED_TRACE(other.build.maths);
    // Fresh options for each row, so that a seed found afterwards could only have come from the
    // refused file.
    Engine::LaunchOptions o;
    o.replay = file;
    EXPECT_FALSE(ReplaySession::ForLaunch(o, other.build, "window", error));
    EXPECT_NE(error.find(other.reason), std::string::npos) << error;
    EXPECT_EQ(o.seed, std::nullopt) << "nothing of a refused file is taken";
  }
  // A file of an older build, whose maths were not stamped, is refused with that reason.
  Replay older = r;
  // Such a file still parses; it is at launch that the empty maths are turned down, since they
  // cannot be shown to match.
  older.build.maths.clear();
  Engine::LaunchOptions o;
  o.replay = folder.Write("older.replay", older.Serialize());
  EXPECT_FALSE(ReplaySession::ForLaunch(o, r.build, "headless", error));
  EXPECT_NE(error.find("other maths (an older build, whose maths are not stamped"), std::string::npos) << error;
  Engine::LaunchOptions bad;
  // Ends after its first line, so it fails in the parser and not in the build check. The message
  // must still say which file it was.
  bad.replay = folder.Write("bad.replay", "velmorant-replay 1\n");
  EXPECT_FALSE(ReplaySession::ForLaunch(bad, r.build, "window", error));
  EXPECT_NE(error.find("bad.replay"), std::string::npos) << error;

  Engine::LaunchOptions page;
  page.record = folder.File("page.replay");
  EXPECT_FALSE(ReplaySession::ForLaunch(page, r.build, "web", error)) << "a page's recording needs its frames";
  // On the web host a recording is accepted only once its number of frames is set; nothing else
  // changes between the two calls.
  page.host.frames = 60;
  EXPECT_TRUE(ReplaySession::ForLaunch(page, r.build, "web", error)) << error;
}

}  // namespace
