#pragma once
// The desktop host: a resizable GLFW window (HostOptions width x height, 540 x 960 by
// default) with an OpenGL ES 3.0 context made through EGL (GLFW's native context API when EGL
// fails), vsync on, and frames paced to the target frame rate when vsync does not hold them.
// Each frame: events polled and fed to Input (the left mouse button as the primary pointer,
// pixels from the bottom left with the framebuffer scale applied; typed characters and the
// editing keys), the framebuffer cleared to Host::CLEAR_COLOR, World::Frame (whose Render phase
// draws on top), the screenshot on the last frame, the swap. Losing focus or being iconified
// pauses the application (World::SetApplicationPaused); closing the window ends the run with
// exit code 0. Not available in web builds (Run logs an error and returns 1).
#include "engine/host/Host.h"

namespace Engine {

class DesktopHost final : public Host {
 public:
  /// Returns 1 with a logged error when no window or context can be made (no display).
  int Run(std::shared_ptr<World> world, const HostOptions& options) override;
};

}  // namespace Engine
