#pragma once
// Replay: a recorded run as the replay file holds it (--record FILE writes one, --replay FILE
// plays one back). A run is its build, its seed, its scene, its screen and the input that
// Engine::Input was fed, each on its frame; a window's run also has each frame's step, the
// real time it took, in whole microseconds, so that its replay runs on the same times.
//
// The file is text, one record a line, numbers in the classic locale:
//   velmorant-replay 1                     format and version (first line)
//   build VERSION VARIANT PLATFORM         e.g. "build 0.1.0 development desktop"
//   maths NAME                             the build's maths (Engine::MathsVersion()); older
//                                          builds wrote none
//   host headless|window|web               where it was recorded
//   seed S                                 Engine::Random's seed
//   scene NAME|-                           the check scene, "-" for the game
//   size W H                               the screen at the first frame, in pixels
//   data HEX16                             fingerprint of the data folder at the start
//   dt SECONDS | steps                     every frame's step, or one step a frame in t lines
// then, in frame order:
//   d|m|u|c F X Y                          pointer down, move (while held), up, cancel
//   k F NAME                               an editing key (Enter, Backspace, ...)
//   x F HEX                                typed text, its UTF-8 bytes in hex
//   s F W H                                the screen size from frame F on
//   t F MICROS...                          the steps of frames F, F + 1, ... (steps only)
// and last:
//   end N                                  the run ran N frames
// Events are fed before the frame they name, in the file's order. A file without its end
// line (a recording cut short) is refused as truncated.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace Engine {

struct ReplayEvent {
  enum class Kind : char {
    Down = 'd',
    Move = 'm',
    Up = 'u',
    Cancel = 'c',
    Key = 'k',
    Text = 'x',
    Size = 's',
  };
  std::uint64_t frame = 1;
  Kind kind = Kind::Down;
  /// Pointer events: the position in screen pixels (origin bottom left).
  Vector2 position{0, 0};
  Engine::Key key = Engine::Key::Enter;
  std::string text;
  int width = 0;
  int height = 0;

  bool operator==(const ReplayEvent&) const = default;
};

/// What a build says of itself in a replay file; a replay of another version, variant or maths
/// is refused.
struct ReplayBuild {
  std::string version;
  /// "development" or "release".
  std::string variant;
  /// "desktop" or "web".
  std::string platform;
  /// Engine::MathsVersion() of the build; empty for a file of a build from before maths were
  /// stamped (no "maths" line is written then).
  std::string maths;

  bool operator==(const ReplayBuild&) const = default;
};

struct ReplayParseResult;

struct Replay {
  static constexpr const char* MAGIC = "velmorant-replay";
  static constexpr int FORMAT = 1;
  /// Files above this are refused before they are read.
  static constexpr std::size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;
  /// The largest frame number (as --frames).
  static constexpr std::uint64_t MAX_FRAMES = 1'000'000'000;
  /// The longest step of one frame, in microseconds (an hour).
  static constexpr std::uint64_t MAX_STEP_MICROS = 3'600'000'000ull;
  /// Bytes of one text event.
  static constexpr std::size_t MAX_TEXT_BYTES = 1024;
  static constexpr int MAX_SIDE = 16384;

  ReplayBuild build;
  std::string host = "headless";
  std::uint64_t seed = 0;
  /// Empty: the game.
  std::string scene;
  int width = 540;
  int height = 960;
  std::uint64_t dataFingerprint = 0;
  /// Above 0: every frame's step. 0: `steps` holds one step a frame.
  double frameSeconds = 1.0 / 60.0;
  std::vector<std::uint32_t> steps;
  std::vector<ReplayEvent> events;
  std::uint64_t frames = 0;

  /// The whole file (header, events in order, steps, end).
  std::string Serialize() const;
  /// Reads a file's text; never throws: an error says what is wrong and on which line.
  static ReplayParseResult Parse(std::string_view text);
  /// Reads the file at `path` (refusing one above MAX_FILE_BYTES).
  static ReplayParseResult Load(const std::string& path);

  /// The header lines up to and including "dt" or "steps".
  std::string Header() const;
  /// One event's line (with its newline).
  static std::string EventLine(const ReplayEvent& event);
  /// A "t" line of steps from frame `first` (with its newline).
  static std::string StepsLine(std::uint64_t first, const std::uint32_t* steps, std::size_t count);

  /// The name a key has in the file, and back (false for an unknown name).
  static const char* KeyName(Engine::Key key);
  static bool KeyFromName(std::string_view name, Engine::Key& key);
};

struct ReplayParseResult {
  /// Meaningful only when Ok().
  Replay replay;
  /// Empty when the file was good.
  std::string error;
  bool Ok() const { return error.empty(); }
};

}  // namespace Engine
