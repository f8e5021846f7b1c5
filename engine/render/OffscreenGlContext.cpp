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
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int width, int height, std::string* whyNot) {
  std::string reason = "no EGL display";
  for (int attempt = 0; attempt < 2; ++attempt) {
    EGLDisplay display = OpenDisplay(attempt == 0);
    if (display == EGL_NO_DISPLAY) continue;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
      reason = "eglInitialize failed";
      continue;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          contextAttributes);
    if (context == EGL_NO_CONTEXT) {
      reason = "no OpenGL ES 3 context";
      eglTerminate(display);
      continue;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (count > 0) {
      const EGLint pbufferAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
      surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
      reason = "eglMakeCurrent failed";
      if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
      eglDestroyContext(display, context);
      eglTerminate(display);
      continue;
    }
    std::unique_ptr<OffscreenGlContext> out(new OffscreenGlContext());
    out->display = display;
    out->surface = surface;
    out->context = context;
    out->hasScreen = surface != EGL_NO_SURFACE;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    out->renderer = name ? name : "";
    Screen::SetSize(width, height);
    Screen::SetGraphicsContext(true);
    return out;
  }
  if (whyNot) *whyNot = reason;
  return nullptr;
}

OffscreenGlContext::~OffscreenGlContext() {
  Screen::SetGraphicsContext(false);
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
  eglDestroyContext(display, context);
  eglTerminate(display);
}

#endif

void OffscreenGlContext::Finish() { glFinish(); }

}  // namespace Engine
