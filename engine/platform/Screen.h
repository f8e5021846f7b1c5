#pragma once
// The screen the game draws to: size in pixels (the window's framebuffer on the desktop, the
// canvas on the web, a fixed size headless) and whether a graphics context is current.
// Hosts set these; everything else reads them.
namespace Engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  /// True when an OpenGL ES 3.0 / WebGL 2 context is current on the main thread.
  static bool HasGraphicsContext();
  static void SetGraphicsContext(bool available);
};

}  // namespace Engine
