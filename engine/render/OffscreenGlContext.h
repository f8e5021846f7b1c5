#pragma once
// OffscreenGlContext: an OpenGL ES 3.0 context without a window, made through EGL (Mesa): on
// the surfaceless platform's display (else the default display), with a pbuffer surface when
// the display offers one, else surfaceless. The display is initialised once and kept for the
// run, so the driver stays loaded between contexts. Tests, benchmarks and headless captures use it; the desktop and web
// hosts make their own. While it lives it is current on the creating thread and
// Screen::HasGraphicsContext() is true (restored to false when it goes). Not available in the
// web build (Create fails there).
#include <memory>
#include <string>

namespace Engine {

class OffscreenGlContext {
 public:
  /// A context with a `width` x `height` default framebuffer (when a pbuffer could be made),
  /// sets Screen's size; nullptr when no context can be made (`whyNot` says why).
  static std::unique_ptr<OffscreenGlContext> Create(int width, int height, std::string* whyNot = nullptr);
  ~OffscreenGlContext();
  OffscreenGlContext(const OffscreenGlContext&) = delete;
  OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  /// False for a surfaceless context: only render textures can be drawn into then.
  bool HasScreen() const { return hasScreen; }
  /// "GL_RENDERER" of the context, e.g. "llvmpipe (...)".
  const std::string& Renderer() const { return renderer; }
  /// Waits until every submitted command has run (for timing).
  static void Finish();

 private:
  OffscreenGlContext() = default;
  [[maybe_unused]] void* display = nullptr;
  [[maybe_unused]] void* surface = nullptr;
  [[maybe_unused]] void* context = nullptr;
  bool hasScreen = false;
  std::string renderer;
};

}  // namespace Engine
