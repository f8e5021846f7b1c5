#pragma once
// A host runs a world's frames on one platform: it owns the window or canvas, the graphics
// context, the platform's input events and the clock's pace. Three exist:
//   DesktopHost   GLFW window with an OpenGL ES 3.0 context, the mouse as the pointer.
//   HeadlessHost  no window, GPU or audio device; frames on the world's simulated clock.
//   WebHost       the browser's animation frames, a WebGL 2 canvas, touches and the mouse.
// Every host runs the same World::Frame, so the frame order is the same everywhere. Before
// each frame a host feeds Engine::Input and keeps Engine::Screen's size and graphics flag
// current.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"

namespace Engine {

class Host {
 public:
  /// What a host with a graphics context clears the screen to before each frame renders:
  /// the sky of the course.
  static constexpr Color CLEAR_COLOR{0.47f, 0.73f, 0.95f, 1.0f};

  virtual ~Host() = default;

  /// Runs frames of `world` until the options' frame count is reached, the window closes or a
  /// stop is requested (StopRequested); returns the process exit code: 0 on a normal end, the
  /// code given to Application::Quit when the game quit. The web host hands
  /// the loop to the browser and returns 0 at once, keeping its share of `world` alive for the
  /// life of the page. A host that holds the last share of `world` when its loop ends
  /// destroys it before it releases the graphics context.
  virtual int Run(std::shared_ptr<World> world, const HostOptions& options) = 0;

  /// True when the run should end after the current frame: the game called
  /// Application::Quit, or SIGINT or SIGTERM arrived (see QuitOnSignals).
  static bool StopRequested();
  /// The exit code of a stopped run: Application::ExitCode() when the game quit, else 0.
  static int StopExitCode();
  /// Makes SIGINT and SIGTERM end the run after the current frame with exit code 0, so an
  /// interrupted run still shuts down cleanly (and writes its screenshot).
  static void QuitOnSignals();
  /// Forgets a signal that arrived (tests; a new run starts clean).
  static void ClearSignal();
};

}  // namespace Engine
