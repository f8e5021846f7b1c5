/*
 * Runs a World in a GLFW window on the calling thread until the frame limit, a closed window or a
 * stop request ends the loop. GLFW callbacks, fired while events are polled, turn window and input
 * events into calls on Input and the world and keep focus and framebuffer size in a WindowState
 * that the loop reads. Set-up order matters: context, window state, callbacks, Screen, replay
 * session, start hook, then frames. The last frame is drawn in full before the loop ends, and
 * teardown releases the world before the context.
 */
#include "engine/host/DesktopHost.h"

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/host/FramePacer.h"
#include "engine/host/PressScript.h"
#include "engine/host/ReplaySession.h"
#include "engine/host/TypingScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Png.h"

namespace Engine {

namespace {

// Shared by Run and the GLFW callbacks through the window's user pointer. It lives on Run's stack,
// so the window has to be destroyed before Run returns.
struct WindowState {
  World* world = nullptr;
  bool focused = true;
  bool iconified = false;
  int framebufferWidth = 0;
  int framebufferHeight = 0;
};

// Valid once Run has set the user pointer; a callback firing earlier would dereference null.
WindowState& StateOf(GLFWwindow* window) { return *static_cast<WindowState*>(glfwGetWindowUserPointer(window)); }

void OnGlfwError(int code, const char* description) {
  Log::Warning(std::string("GLFW error ") + std::to_string(code) + ": " + (description ? description : ""));
}

// Window coordinates (top-left origin, screen units) to framebuffer pixels (bottom-left).
Vector2 ToPixels(GLFWwindow* window, double x, double y) {
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(window, &ww, &wh);
  glfwGetFramebufferSize(window, &fw, &fh);
  // The scale falls back to 1 for a window of zero size, which would otherwise divide by zero.
  // With a 540x960 window on a 1080x1920 framebuffer both scales are 2, so cursor (100, 200)
  // becomes pixel (200, 1920 - 400) = (200, 1520).
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
  const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(fh - y * sy)};
}

Vector2 CursorPixels(GLFWwindow* window) {
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  return ToPixels(window, x, y);
}

// Encodes one code point in one to four bytes; surrogates and values from 0x110000 up give an
// empty string. U+00E9 takes the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string Utf8(unsigned int codepoint) {
  std::string out;
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    if (codepoint >= 0xD800 && codepoint <= 0xDFFF) return out;  // lone surrogate
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x110000) {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
  return out;
}

// Either condition alone pauses, so a restored window stays paused until it has focus as well.
// Callers store their flag first, since the state is worked out from both.
void UpdatePause(GLFWwindow* window) {
  WindowState& s = StateOf(window);
  s.world->SetApplicationPaused(!s.focused || s.iconified);
}

// `input`: the mouse and the keyboard too (a replay takes none).
void InstallCallbacks(GLFWwindow* window, bool input) {
  // Stores the size for Run to pass to Screen after polling, so the size the world sees does not
  // change in the middle of a frame.
  glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int width, int height) {
    StateOf(w).framebufferWidth = width;
    StateOf(w).framebufferHeight = height;
  });
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
    StateOf(w).focused = focused == GLFW_TRUE;
    UpdatePause(w);
  });
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
    StateOf(w).iconified = iconified == GLFW_TRUE;
    UpdatePause(w);
  });
  // A replay still follows resizing and pausing, but live input must not mix with the recorded
  // input.
  if (!input) return;
  glfwSetCursorPosCallback(window,
                           [](GLFWwindow* w, double x, double y) { Input::FeedPointerMove(ToPixels(w, x, y)); });
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    // GLFW passes no position with a button event, so the cursor is queried here.
    const Vector2 at = CursorPixels(w);
    if (action == GLFW_PRESS)
      Input::FeedPointerDown(at);
    else if (action == GLFW_RELEASE)
      Input::FeedPointerUp(at);
  });
  glfwSetCharCallback(window, [](GLFWwindow*, unsigned int codepoint) { Input::FeedText(Utf8(codepoint)); });
  glfwSetKeyCallback(window, [](GLFWwindow*, int key, int, int action, int) {
    // Presses and repeats go on from here. Holding a key repeats Backspace and the arrows, while
    // Enter, Escape, Tab and BackQuote count once per press.
    if (action == GLFW_RELEASE) return;
    const bool repeat = action == GLFW_REPEAT;
    switch (key) {
      case GLFW_KEY_ENTER:
      case GLFW_KEY_KP_ENTER:
        if (!repeat) Input::FeedKey(Key::Enter);
        break;
      case GLFW_KEY_ESCAPE:
        if (!repeat) Input::FeedKey(Key::Escape);
        break;
      case GLFW_KEY_TAB:
        if (!repeat) Input::FeedKey(Key::Tab);
        break;
      case GLFW_KEY_GRAVE_ACCENT:
        if (!repeat) Input::FeedKey(Key::BackQuote);
        break;
      case GLFW_KEY_BACKSPACE: Input::FeedKey(Key::Backspace); break;
      case GLFW_KEY_LEFT: Input::FeedKey(Key::Left); break;
      case GLFW_KEY_RIGHT: Input::FeedKey(Key::Right); break;
      case GLFW_KEY_UP: Input::FeedKey(Key::Up); break;
      case GLFW_KEY_DOWN: Input::FeedKey(Key::Down); break;
      default: break;
    }
  });
}

// Returns null when both context APIs fail. Hints persist between calls, so the second attempt
// changes the context API and keeps the version, depth and stencil requests.
GLFWwindow* OpenWindow(const HostOptions& options) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_STENCIL_BITS, 8);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (window) return window;
  Log::Warning("DesktopHost: no OpenGL ES 3.0 context through EGL; trying the native context API");
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
  return glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
}

bool WriteScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("DesktopHost: no screenshot of an empty framebuffer");
    return false;
  }
  // Four bytes per RGBA pixel; widening before the multiplication keeps a large framebuffer from
  // overflowing int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::Error("DesktopHost: reading the framebuffer failed (GL error " + std::to_string(error) + ")");
    return false;
  }
  // OpenGL rows run bottom to top.
  return Png::WriteFile(path, width, height, pixels.data(), true);
}

}  // namespace

int DesktopHost::Run(std::shared_ptr<World> world, const HostOptions& options) {
  ReplaySession* const replay = options.replay.get();
  // The loop advances the simulated clock whenever there is a session, so a world without one is
  // refused before any window opens.
  if (replay && !world->Simulated()) {
    Log::Error("DesktopHost.Run: a recorded or replayed run needs a world on a simulated clock");
    return 1;
  }
  const bool replaying = replay && replay->Replaying();
  // GLFW accepts this before glfwInit, which lets a failed initialisation be logged too.
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    Log::Error("DesktopHost: cannot open a window (is there a display?); --headless runs without one");
    return 1;
  }
  GLFWwindow* window = OpenWindow(options);
  if (!window) {
    Log::Error("DesktopHost: cannot create a window with an OpenGL ES 3.0 context");
    glfwTerminate();
    return 1;
  }
  WindowState state;
  state.world = world.get();
  glfwSetWindowUserPointer(window, &state);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  // The size callback reports changes, so the initial size has to be read here.
  glfwGetFramebufferSize(window, &state.framebufferWidth, &state.framebufferHeight);
  InstallCallbacks(window, !replaying);
  Log::Info(std::string("DesktopHost: OpenGL ES context ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  Screen::SetGraphicsContext(true);
  Screen::SetSize(state.framebufferWidth, state.framebufferHeight);
  // Gives Input a pointer position before the mouse first moves.
  if (!replaying) Input::FeedPointerMove(CursorPixels(window));
  PressScript presses(options.presses);
  TypingScript typing(options.lines);
  // Begin comes after Screen has its size and before the start hook; when it fails, no frame runs.
  if (replay && !replay->Begin(*world, Application::PersistentDataPath())) {
    glfwDestroyWindow(window);
    glfwTerminate();
    return 1;
  }
  if (options.start) World::Guard("Host start", nullptr, [&] { options.start(*world); });
  FramePacer pacer;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto seconds = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };

  int exitCode = 0;
  for (std::int64_t n = 1;; ++n) {
    // Runs at the top of the second pass, once the first frame has been swapped. A run of one
    // frame ends without it.
    if (n == 2 && options.afterFirstFrame)
      World::Guard("Host after the first frame", nullptr, [&] { options.afterFirstFrame(*world); });
    glfwPollEvents();
    // Decided before drawing, so a closed window or a stop requested by the start hook still gets
    // one complete frame. A limit of 0 means no limit.
    bool last = (options.frames > 0 && n >= options.frames) || glfwWindowShouldClose(window) || StopRequested();
    const std::uint64_t frame = world->GetTime().frameCount + 1;
    if (!replaying) {
      presses.FeedBefore(frame);
      typing.FeedBefore(frame);
    }

    Screen::SetSize(state.framebufferWidth, state.framebufferHeight);
    // With a session, the frame's time step comes from BeforeFrame instead of the wall clock.
    if (replay) world->Simulated()->Advance(replay->BeforeFrame(frame));
    // Binds the window's own framebuffer again, so the clear cannot land in a target left bound by
    // earlier rendering.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glClearColor(CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    world->Frame();
    // A quit asked for during this frame makes it the last one (with its screenshot).
    last = last || StopRequested();
    // A closed window or a reached frame limit keeps exit code 0; a stop request supplies its own.
    if (last && StopRequested()) exitCode = StopExitCode();

    // Read before the swap, after which the back buffer's contents are undefined. A failed write
    // turns exit code 0 into 1 but never replaces a stop code.
    if (last && !options.screenshotPath.empty()) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      if (!WriteScreenshot(options.screenshotPath, state.framebufferWidth, state.framebufferHeight) && exitCode == 0)
        exitCode = 1;
    }
    glfwSwapBuffers(window);
    if (last) break;
    // Measured after the swap, so time spent on vsync counts. At a target of 60, if the next frame
    // is due at 0.1167 s and this one ended at 0.1050 s, the wait is 0.0117 s.
    const double wait = pacer.WaitAfterFrame(seconds(), world->GetTime().targetFrameRate);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }

  // End is called before the exit code is tested, so the session is finished even when the run
  // already failed.
  if (replay && !replay->End(world->GetTime().frameCount) && exitCode == 0) exitCode = 1;
  // A world handed over for good goes while its context is current, so the GPU objects its
  // systems own are released into a live context.
  if (world.use_count() == 1) world.reset();
  Screen::SetGraphicsContext(false);
  glfwDestroyWindow(window);
  glfwTerminate();
  return exitCode;
}

}  // namespace Engine

#else

namespace Engine {

// Keeps the method defined where GLFW is not used, so code that names this host still links.
int DesktopHost::Run(std::shared_ptr<World>, const HostOptions&) {
  Log::Error("DesktopHost: there is no desktop window in a web build");
  return 1;
}

}  // namespace Engine

#endif
