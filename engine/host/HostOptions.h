#pragma once
// What a host is asked to do for one run: how many frames, the frame step of a simulated
// clock, the screen size, scripted presses and typed lines, and the screenshot. Filled from the command line
// (CommandLine) or directly by tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

class ReplaySession;

/// A scripted tap or hold of the primary pointer: pressed at the start of frame `frame`
/// (frames count from 1, as Time::FrameCount reads inside that frame) and released so that
/// GetMouseButtonUp is true on frame `frame + holdFrames`.
struct ScriptedPress {
  std::uint64_t frame = 1;
  /// Screen pixels, origin at the bottom left.
  Vector2 position{0, 0};
  /// Frames the pointer stays down, at least 1.
  int holdFrames = 1;

  bool operator==(const ScriptedPress&) const = default;
};

/// A scripted line of typing: `text` arrives as typed characters (Input::InputString) on frame
/// `frame` and Enter (Input::GetKeyDown) on frame `frame + 1`, as a keyboard types it.
struct ScriptedLine {
  std::uint64_t frame = 1;
  std::string text;

  bool operator==(const ScriptedLine&) const = default;
};

struct HostOptions {
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;

  /// Frames to run before the host returns 0; 0 runs until the window closes or a quit is
  /// requested (Host::RequestQuit, SIGINT, SIGTERM).
  std::int64_t frames = 0;
  /// Seconds per frame of the simulated clock (headless host only).
  double frameSeconds = 1.0 / 60.0;
  /// Window size in screen coordinates (desktop) or the fixed screen size (headless).
  int width = DEFAULT_WIDTH;
  int height = DEFAULT_HEIGHT;
  /// Desktop: a PNG of the last frame written here. Empty: none.
  std::string screenshotPath;
  /// Presses injected into Engine::Input on their frames (desktop and headless).
  std::vector<ScriptedPress> presses;
  /// Lines typed on their frames (desktop and headless).
  std::vector<ScriptedLine> lines;
  std::string title = "Velmorant";
  /// Web: the persistent data folder, mounted on IndexedDB before the first frame (empty:
  /// Application::PersistentDataPath()).
  std::string dataDir;
  /// Called once when the host is ready and before the first frame: the window and its
  /// context exist (Screen's size and graphics flag are set) and, on the web, the data folder
  /// has been loaded. Build the scene here, not before Run: what the game reads at start
  /// (preferences, saves, the audio device) is only there from now on.
  std::function<void(World&)> start;
  /// Called once between the first frame and the second (never in a run of one frame): the
  /// part of the start that can wait until the first frame's picture (a loading screen) is
  /// out, which so comes as early as it can, above all in a browser. The same frame on every
  /// host, so runs and replays keep one frame order.
  std::function<void(World&)> afterFirstFrame;
  /// Records the run or plays a recording back (--record, --replay); the world must then run
  /// on a simulated clock, which the host moves by the session's steps. Empty: neither.
  std::shared_ptr<ReplaySession> replay;
};

}  // namespace Engine
