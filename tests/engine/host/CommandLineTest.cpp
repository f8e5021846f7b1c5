/*
 * Checks how argument lists become launch options, and which lists are refused. Two tables do most
 * of the work: each row of the first is parsed and handed to its own check of the resulting
 * options, while each row of the second must fail with an error containing a given piece of text.
 * Separate tests cover the argc/argv form, number parsing under a foreign global locale, and the
 * usage text. The cases share no state, except that the locale test changes a process-wide setting
 * and puts it back.
 */
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/CommandLine.h"

namespace {

using Engine::CommandLine;
using Engine::LaunchOptions;
using Engine::ScriptedLine;
using Engine::ScriptedPress;

struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  // A plain function pointer, so the lambdas in the table cannot capture; each sees only the
  // options it is given.
  void (*check)(const LaunchOptions&);
};

const GoodCase GOOD[] = {
    {"nothing gives the desktop defaults",
     {},
     [](const LaunchOptions& o) {
       EXPECT_FALSE(o.headless);
       EXPECT_FALSE(o.help);
       // The seed is optional rather than zero by default because 0 is a seed a user may ask for,
       // as the "--seed=0" row shows.
       EXPECT_FALSE(o.seed.has_value());
       EXPECT_EQ(o.dataDir, "");
       EXPECT_EQ(o.identifier, "") << "empty: the build's identifier stays";
       // Zero can stand for "no number given" because the flag itself refuses 0.
       EXPECT_EQ(o.host.frames, 0);
       EXPECT_DOUBLE_EQ(o.host.frameSeconds, 1.0 / 60.0);
       EXPECT_EQ(o.host.width, 540);
       EXPECT_EQ(o.host.height, 960);
       EXPECT_TRUE(o.host.screenshotPath.empty());
       EXPECT_TRUE(o.host.presses.empty());
     }},
    {"every flag with a separate value",
     {"--headless", "--frames", "120", "--seed", "42", "--data-dir", "saves", "--dt", "0.02", "--screenshot", "out.png",
      "--size", "1080x1920"},
     [](const LaunchOptions& o) {
       EXPECT_TRUE(o.headless);
       EXPECT_EQ(o.host.frames, 120);
       EXPECT_EQ(o.seed, 42u);
       EXPECT_EQ(o.dataDir, "saves");
       EXPECT_DOUBLE_EQ(o.host.frameSeconds, 0.02);
       EXPECT_EQ(o.host.screenshotPath, "out.png");
       EXPECT_EQ(o.host.width, 1080);
       EXPECT_EQ(o.host.height, 1920);
     }},
    {"values after an equals sign",
     {"--frames=7", "--seed=0", "--dt=1e-3", "--data-dir=a=b"},
     [](const LaunchOptions& o) {
       EXPECT_EQ(o.host.frames, 7);
       EXPECT_EQ(o.seed, 0u);
       EXPECT_DOUBLE_EQ(o.host.frameSeconds, 0.001);
       // Only the first equals sign separates flag from value; later ones belong to the value.
       EXPECT_EQ(o.dataDir, "a=b");
     }},
    {"a package identifier",
     {"--identifier", "com.velmorant.game"},
     [](const LaunchOptions& o) { EXPECT_EQ(o.identifier, "com.velmorant.game"); }},
    {"a remote-configuration file",
     {"--remote-config=config/remote.json"},
     [](const LaunchOptions& o) { EXPECT_EQ(o.remoteConfig, "config/remote.json"); }},
    {"the largest seed",
     {"--seed", "18446744073709551615"},
     [](const LaunchOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
    {"developer scenes and the sound check",
     {"--scene", "reference", "--play-sounds"},
     [](const LaunchOptions& o) {
       EXPECT_EQ(o.scene, "reference");
       EXPECT_TRUE(o.playSounds);
     }},
    {"the bot, on and on or for a number of levels",
     {"--bot", "--levels=1000000000"},
     [](const LaunchOptions& o) {
       EXPECT_TRUE(o.bot);
       // The largest count accepted. Without --levels the field stays 0, a value the flag refuses,
       // so 0 can mean no limit.
       EXPECT_EQ(o.levels, 1000000000);
     }},
    {"the bot without a limit", {"--bot"}, [](const LaunchOptions& o) { EXPECT_EQ(o.levels, 0); }},
    {"a later flag wins",
     {"--frames", "5", "--frames", "9"},
     [](const LaunchOptions& o) { EXPECT_EQ(o.host.frames, 9); }},
    {"a one second step is allowed",
     {"--dt", "1"},
     [](const LaunchOptions& o) { EXPECT_DOUBLE_EQ(o.host.frameSeconds, 1.0); }},
    {"help", {"--help"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.help); }},
    {"short help", {"-h"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.help); }},
    {"presses in frame order, with and without a hold",
     {"--press", "10:270,480", "--press=12:0.5,959.5:3", "--press", "16:1,2"},
     [](const LaunchOptions& o) {
       ASSERT_EQ(o.host.presses.size(), 3u);
       // A press without a third part is held for one frame. The next press may start no sooner
       // than frame + hold + 1, which leaves a frame for the release: 10 + 1 + 1 = 12 here, and 12
       // + 3 + 1 = 16 for the one after. Both follow-ups sit exactly on that limit.
       EXPECT_EQ(o.host.presses[0], (ScriptedPress{10, {270, 480}, 1}));
       EXPECT_EQ(o.host.presses[1], (ScriptedPress{12, {0.5f, 959.5f}, 3}));
       EXPECT_EQ(o.host.presses[2], (ScriptedPress{16, {1, 2}, 1}));
     }},
    {"a press at the last frame and the largest coordinate",
     {"--press", "1000000000:3.4e38,0:1000000000"},
     [](const LaunchOptions& o) {
       ASSERT_EQ(o.host.presses.size(), 1u);
       // Frame and hold both stop at 1000000000. The coordinate is just under the largest float,
       // about 3.403e38; the failing table has 3.5e38, just over it.
       EXPECT_EQ(o.host.presses[0], (ScriptedPress{1000000000, {3.4e38f, 0}, 1000000000}));
     }},
    {"typed lines in frame order: the text is everything after the first colon",
     {"--type", "100:c 500", "--type=102:l  2:x", "--type", "1000000000:ヘルプ"},
     [](const LaunchOptions& o) {
       ASSERT_EQ(o.host.lines.size(), 3u);
       EXPECT_EQ(o.host.lines[0], (ScriptedLine{100, "c 500"}));
       // The second colon and the double space survive, so the text is neither split again nor
       // trimmed. Frame 102 is also the earliest allowed after a line at 100, since typed lines
       // must be two frames apart.
       EXPECT_EQ(o.host.lines[1], (ScriptedLine{102, "l  2:x"}));
       // Text outside ASCII passes through unchanged.
       EXPECT_EQ(o.host.lines[2], (ScriptedLine{1000000000, "ヘルプ"}));
     }},
    {"a recording with the flags it writes down",
     {"--headless", "--seed", "9", "--record", "run.replay", "--press", "5:1,2"},
     [](const LaunchOptions& o) {
       EXPECT_EQ(o.record, "run.replay");
       EXPECT_EQ(o.seed, 9u);
       // Seed and presses may accompany a recording, whereas a replay refuses both because it sets
       // them itself.
       EXPECT_EQ(o.host.presses.size(), 1u);
     }},
    {"a replay with the flags it leaves alone",
     {"--replay=run.replay", "--headless", "--data-dir", "d", "--log-events", "e.jsonl"},
     [](const LaunchOptions& o) {
       EXPECT_EQ(o.replay, "run.replay");
       EXPECT_TRUE(o.record.empty());
       EXPECT_EQ(o.logEvents, "e.jsonl");
       // An empty path means that no video was asked for.
       EXPECT_TRUE(o.video.path.empty());
     }},
    {"a video of a replay at its defaults",
     {"--replay", "run.replay", "--video", "out.mp4"},
     [](const LaunchOptions& o) {
       EXPECT_EQ(o.video.path, "out.mp4");
       // The video has its own default size, separate from the window's 540 by 960.
       EXPECT_EQ(o.video.width, 1080);
       EXPECT_EQ(o.video.height, 1920);
       EXPECT_EQ(o.video.fps, 30);
     }},
    {"a video's size and rate at their limits",
     {"--replay", "run.replay", "--video=out.mp4", "--video-size", "4096x2", "--video-fps=60"},
     [](const LaunchOptions& o) {
       // 4096 is the longest side accepted and 2 the shortest tried. Sides must be even: the
       // failing table refuses 1081 as well as 4098. Of the rates, 30 and 60 pass while 24 does
       // not.
       EXPECT_EQ(o.video.width, 4096);
       EXPECT_EQ(o.video.height, 2);
       EXPECT_EQ(o.video.fps, 60);
     }},
};

class CommandLineGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGood, Parses) {
  const auto result = CommandLine::Parse(GetParam().args);
  // Stops here on a failed parse, so that the check does not go on to read options from a refused
  // command line.
  ASSERT_TRUE(result.Ok()) << result.error;
  GetParam().check(result.options);
}

// Tests are numbered from zero in table order, so Case0 is the first row; inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineGood, ::testing::ValuesIn(GOOD),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct BadCase {
  std::vector<std::string> args;
  // A fragment that must occur somewhere in the error: usually the flag, sometimes the faulty
  // value or the first frame that would have been accepted.
  const char* errorMentions;
};

// Many rows sit one step past a limit accepted above, such as 1000000001 frames or a seed of
// 18446744073709551616. The "frame N" rows check the computed hint: a press at 5 held for 2 frames
// makes 5 + 2 + 1 = 8 the earliest next one. Rows about a video's size or rate also carry a valid
// --replay and --video, which leaves the value itself as the only thing to refuse.
const BadCase BAD[] = {
    {{"--bogus"}, "--bogus"},
    {{"game.level"}, "game.level"},
    {{"-x"}, "-x"},
    {{"--frames"}, "--frames"},
    {{"--frames", "0"}, "--frames"},
    {{"--frames", "-5"}, "--frames"},
    {{"--frames", "12x"}, "12x"},
    {{"--frames", ""}, "--frames"},
    {{"--frames", "1.5"}, "--frames"},
    {{"--frames", "99999999999999999999"}, "--frames"},
    {{"--frames", "1000000001"}, "--frames"},
    {{"--seed", "-1"}, "--seed"},
    {{"--seed", "18446744073709551616"}, "--seed"},
    {{"--seed", "abc"}, "--seed"},
    {{"--seed", "+3"}, "--seed"},
    {{"--dt", "0"}, "--dt"},
    {{"--dt", "-0.1"}, "--dt"},
    {{"--dt", "2"}, "--dt"},
    {{"--dt", "0,5"}, "0,5"},
    {{"--dt", "nan"}, "--dt"},
    {{"--dt", "inf"}, "--dt"},
    {{"--dt", " 0.5"}, "--dt"},
    {{"--dt", "0.5s"}, "--dt"},
    {{"--identifier"}, "--identifier"},
    {{"--identifier", ""}, "--identifier"},
    {{"--remote-config"}, "--remote-config"},
    {{"--remote-config="}, "--remote-config"},
    {{"--identifier", "com..game"}, "com..game"},
    {{"--identifier", "com.game; rm"}, "--identifier"},
    {{"--data-dir", ""}, "--data-dir"},
    {{"--data-dir"}, "--data-dir"},
    {{"--screenshot"}, "--screenshot"},
    {{"--size", "540"}, "--size"},
    {{"--size", "0x960"}, "--size"},
    {{"--size", "540x-1"}, "--size"},
    {{"--size", "20000x960"}, "--size"},
    {{"--headless=yes"}, "--headless"},
    {{"--press", "10"}, "--press"},
    {{"--press", "0:1,2"}, "--press"},
    {{"--press", "3:1"}, "--press"},
    {{"--press", "3:-1,2"}, "--press"},
    {{"--press", "3:1,2:0"}, "--press"},
    {{"--press", "3:1,2:x"}, "--press"},
    {{"--press", "5:1,1", "--press", "4:1,1"}, "frame 7"},
    {{"--press", "5:1,1:2", "--press", "7:1,1"}, "frame 8"},
    {{"--press", "1:1,84952712e75"}, "--press"},  // finite as a double, not as a float
    {{"--press", "1:3.5e38,1"}, "--press"},
    {{"--press", "18446744073709551615:1,1", "--press", "1:1,1"}, "--press"},  // the order check would wrap
    {{"--press", "1000000001:1,1"}, "--press"},
    {{"--press", "1:1,1:2147483647"}, "--press"},
    {{"--type", "help"}, "--type"},
    {{"--type", "5:"}, "--type"},
    {{"--type", "0:help"}, "--type"},
    {{"--type", "-1:help"}, "--type"},
    {{"--type", ":help"}, "--type"},
    {{"--type", "1000000001:help"}, "--type"},
    {{"--type", "5:a", "--type", "6:b"}, "frame 7"},  // the second line would share the first's Enter
    {{"--type", "5:a", "--type", "3:b"}, "frame 7"},
    {{"--scene"}, "--scene"},
    {{"--scene", ""}, "--scene"},
    {{"--scene", "../etc"}, "--scene"},
    {{"--scene", "Reference"}, "--scene"},
    {{"--play-sounds=1"}, "--play-sounds"},
    {{"--record"}, "--record"},
    {{"--record", ""}, "--record"},
    {{"--replay="}, "--replay"},
    // A replay sets these itself.
    {{"--replay", "r", "--record", "s"}, "--record does not go with --replay"},
    {{"--press", "1:1,1", "--replay", "r"}, "--press does not go with --replay"},
    {{"--replay", "r", "--type", "1:c 5"}, "--type does not go with --replay"},
    {{"--replay", "r", "--seed", "1"}, "--seed does not go with --replay"},
    {{"--replay", "r", "--dt", "0.5"}, "--dt does not go with --replay"},
    {{"--replay", "r", "--size", "10x10"}, "--size does not go with --replay"},
    {{"--replay", "r", "--frames", "10"}, "--frames does not go with --replay"},
    {{"--replay", "r", "--scene", "level"}, "--scene does not go with --replay"},
    {{"--replay", "r", "--bot"}, "--bot does not go with --replay"},
    {{"--bot=yes"}, "--bot"},
    {{"--levels", "3"}, "--bot"},
    {{"--bot", "--levels", "0"}, "--levels"},
    {{"--bot", "--levels", "1000000001"}, "--levels"},
    {{"--bot", "--scene", "reference"}, "--scene"},
    {{"--video", "out.mp4"}, "needs --replay"},
    {{"--replay", "r", "--video", ""}, "--video wants"},
    {{"--replay", "r", "--video", "o.mp4", "--video-size", "1081x1920"}, "--video-size"},
    {{"--replay", "r", "--video", "o.mp4", "--video-size", "1080x4098"}, "--video-size"},
    {{"--replay", "r", "--video", "o.mp4", "--video-size", "0x0"}, "--video-size"},
    {{"--replay", "r", "--video", "o.mp4", "--video-fps", "24"}, "--video-fps"},
    {{"--replay", "r", "--video", "o.mp4", "--video-fps", "30.0"}, "--video-fps"},
    {{"--replay", "r", "--video-fps", "60"}, "--video"},
    {{"--replay", "r", "--video", "o.mp4", "--screenshot", "s.png"}, "--screenshot"},
};

class CommandLineBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBad, IsAUsageError) {
  const auto result = CommandLine::Parse(GetParam().args);
  // Parse reports bad input through its result, so there is an error text to search once this
  // holds.
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.error.find(GetParam().errorMentions), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineBad, ::testing::ValuesIn(BAD),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CommandLine, ReadsArgvAfterTheProgramName) {
  // The count of 4 includes the program name. Parse refuses bare words, as the "game.level" row
  // shows, so this test would fail if the first entry were read as an argument.
  const char* argv[] = {"velmorant", "--headless", "--frames", "3"};
  const auto result = CommandLine::Parse(4, argv);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_TRUE(result.options.headless);
  EXPECT_EQ(result.options.host.frames, 3);
}

// A global locale whose decimal separator is a comma, as in much of Europe.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(CommandLine, DecimalPointIgnoresTheGlobalLocale) {
  // The new locale owns the facet and deletes it, so there is no matching delete here. The call
  // returns the previous global locale, which is kept for the restore.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const auto result = CommandLine::Parse({"--dt", "0.25"});
  const auto comma = CommandLine::Parse({"--dt", "0,25"});
  // Restored before the first assertion, because a failing ASSERT leaves the test at once and the
  // comma would then stay in force for later tests.
  std::locale::global(before);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_DOUBLE_EQ(result.options.host.frameSeconds, 0.25);
  // The comma form must be refused even while the global locale calls it correct, so a command
  // line means the same on every machine.
  EXPECT_FALSE(comma.Ok());
}

TEST(CommandLine, UsageNamesEveryFlag) {
  const std::string usage = CommandLine::Usage();
  // The list is kept by hand, so a new flag is checked here once it is added. Each missing flag is
  // reported by name, without stopping at the first.
  for (const char* flag :
       {"--headless", "--frames", "--seed", "--data-dir", "--dt", "--screenshot", "--size", "--press", "--type",
        "--record", "--replay", "--video", "--video-size", "--video-fps", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
