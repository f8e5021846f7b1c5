/*
 * Makes an OpenGL ES 3 context without a window, through EGL, and makes it current on the calling
 * thread. Create takes the shared display, picks a config, then builds the context and, if a
 * config matched, an offscreen surface; a failure at any of these checks returns nullptr with a
 * reason. Screen learns of the context once it is current, and the destructor undoes this in
 * reverse. The web build has just a Create that declines.
 */
#include "engine/render/OffscreenGlContext.h"

#include "engine/platform/Screen.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif
#include <GLES3/gl3.h>

namespace Engine {

#ifdef __EMSCRIPTEN__

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int, int, std::string* whyNot) {
  if (whyNot) *whyNot = "no offscreen EGL context in the web build";
  return nullptr;
}

OffscreenGlContext::~OffscreenGlContext() = default;

#else

namespace {

EGLDisplay OpenDisplay(bool surfaceless) {
  if (surfaceless) {
    // An extension function has to be looked up at run time. Without it this attempt yields no
    // display and the caller goes on to the default one.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// One initialised display for the whole run: terminating it unloads the driver, and later
// contexts would load it again (and leak checkers would lose the driver's names).
EGLDisplay SharedDisplay(std::string& reason) {
  static EGLDisplay shared = EGL_NO_DISPLAY;
  static bool tried = false;
  // Failure is remembered as well: later calls report it without trying again.
  if (tried) {
    if (shared == EGL_NO_DISPLAY) reason = "no EGL display";
    return shared;
  }
  tried = true;
  // The first attempt asks for Mesa's surfaceless platform, which needs no window system; the
  // second asks for the default display.
  for (int attempt = 0; attempt < 2 && shared == EGL_NO_DISPLAY; ++attempt) {
    EGLDisplay display = OpenDisplay(attempt == 0);
    if (display == EGL_NO_DISPLAY) continue;
    EGLint major = 0, minor = 0;
    if (eglInitialize(display, &major, &minor)) shared = display;
  }
  if (shared == EGL_NO_DISPLAY) reason = "no EGL display could be initialised";
  return shared;
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int width, int height, std::string* whyNot) {
  std::string reason;
  EGLDisplay display = SharedDisplay(reason);
  if (display == EGL_NO_DISPLAY) {
    if (whyNot) *whyNot = reason;
    return nullptr;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_DEPTH_SIZE,
                                     24,
                                     EGL_NONE};
  // `count` starts at 0, so if the choice fails or matches nothing, the code below takes the path
  // without a config.
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &count);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  EGLContext context =
      eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    if (whyNot) *whyNot = "no OpenGL ES 3 context";
    return nullptr;
  }
  // A pbuffer needs a config. Without one the context is made current with no surface, which
  // leaves no default framebuffer to draw to, and hasScreen becomes false.
  EGLSurface surface = EGL_NO_SURFACE;
  if (count > 0) {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
  }
  if (!eglMakeCurrent(display, surface, surface, context)) {
    // Frees what this call made; the display stays, as it is shared.
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    if (whyNot) *whyNot = "eglMakeCurrent failed";
    return nullptr;
  }
  // Built after the last failure check, so the destructor doesn't meet a half-made context.
  std::unique_ptr<OffscreenGlContext> out(new OffscreenGlContext());
  out->display = display;
  out->surface = surface;
  out->context = context;
  out->hasScreen = surface != EGL_NO_SURFACE;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null, from which a std::string must not be built.
  out->renderer = name ? name : "";
  Screen::SetSize(width, height);
  Screen::SetGraphicsContext(true);
  return out;
}

OffscreenGlContext::~OffscreenGlContext() {
  Screen::SetGraphicsContext(false);
  // The context is released first, because EGL puts off destroying one that is still current. The
  // shared display stays initialised.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
  eglDestroyContext(display, context);
}

#endif

// Blocks until the GL commands issued so far have completed.
void OffscreenGlContext::Finish() { glFinish(); }

}  // namespace Engine
