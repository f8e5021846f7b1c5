#pragma once
// The program's command line. Flags (each also accepted as --flag=value):
//   --headless            no window, GPU or audio device; simulated clock
//   --frames N            run N frames (N >= 1), then exit 0
//   --seed S              seed of Engine::Random (0 .. 2^64-1); default: from the clock
//   --data-dir DIR        persistent data folder (created at start)
//   --identifier ID       package identifier instead of the build's (Application::Identifier)
//   --remote-config FILE  remote configuration of the local analytics service: a JSON object
//                         from key to string value (read at each fetch)
//   --dt SECONDS          headless frame step, 0 < SECONDS <= 1 (default 1/60)
//   --screenshot FILE     desktop: PNG of the last frame (headless runs write none)
//   --size WxH            window size (desktop) or screen size (headless), default 540x960
//   --press F:X,Y[:H]     headless and desktop: press the pointer at pixel X,Y (origin bottom
//                         left) on frame F for H frames (default 1); repeatable, in frame
//                         order, each press after the frame on which the one before ends
//   --type F:TEXT         headless and desktop: TEXT typed on frame F, Enter on frame F + 1;
//                         repeatable, in frame order, each line after the Enter of the one before
//   --record FILE         write the run (seed, scene, screen, input on its frames, a window's
//                         frame times) to FILE as a replay (engine/host/Replay.h)
//   --replay FILE         play the run recorded in FILE back; it sets the seed, scene, screen,
//                         step and frame count, so none of those flags (nor --press, --type
//                         or --record) goes with it
//   --bot                 the game played by the bot, taps through the pointer (no --scene)
//   --levels N            with --bot: end the run (exit 0) after N levels (1 .. 1000000000)
//   --hand-cursor         the hand cursor of promotional videos on, whatever its setting
//   --video FILE          with --replay: render the replay off screen into FILE, an MP4 video
//                         (H.264 and AAC sound; desktop development builds)
//   --video-size WxH      the video's size, each side even and at most 4096 (default 1080x1920)
//   --video-fps N         the video's frame rate, 30 or 60 (default 30)
//   --help                usage
// Numbers are read the same in every locale. Parsing never exits or throws: a bad argument
// comes back as an error text, and the caller prints it with the usage and exits 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostOptions.h"
#include "engine/host/VideoSettings.h"

namespace Engine {

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  /// Developer check: play the game's sounds one after another, then quit.
  bool playSounds = false;
  /// The scene to build (empty: the default); the program checks the name.
  std::string scene;
  std::optional<std::uint64_t> seed;
  /// Empty: the platform's default folder.
  std::string dataDir;
  /// Empty: the build's package identifier.
  std::string identifier;
  /// The local remote-configuration file; empty: the build's, or none.
  std::string remoteConfig;
  /// The file of the game's event log (one JSON line per event); empty: none.
  std::string logEvents;
  /// The replay file to write, or to play back; empty: none.
  std::string record;
  std::string replay;
  /// The game played by the bot.
  bool bot = false;
  /// With bot: levels to play before the run ends; 0 plays on.
  std::int64_t levels = 0;
  /// The hand cursor on (else as its setting says).
  bool handCursor = false;
  /// --video: the video of the replay to write (an empty path: none).
  VideoSettings video;
  HostOptions host;
};

struct CommandLineResult {
  LaunchOptions options;
  /// Empty when the arguments were good.
  std::string error;
  bool Ok() const { return error.empty(); }
};

class CommandLine {
 public:
  /// Exit code for a bad command line.
  static constexpr int USAGE_EXIT_CODE = 2;

  /// Parses the arguments after the program name.
  static CommandLineResult Parse(const std::vector<std::string>& args);
  static CommandLineResult Parse(int argc, const char* const* argv);
  /// The usage text, `program` as its first word.
  static std::string Usage(const std::string& program = "velmorant");
};

}  // namespace Engine
