#include "engine/host/WebHost.h"

#include "engine/platform/FileSystem.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <GLES3/gl3.h>
#include <emscripten/console.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Input.h"
#include "engine/host/FramePacer.h"
#include "engine/host/PointerSource.h"
#include "engine/host/ReplaySession.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/TextEntryOpener.h"

namespace Engine {

namespace {

constexpr const char* CANVAS = "#canvas";

struct WebLoop {
  std::shared_ptr<World> world;
  HostOptions options;
  PointerSource pointer;
  FramePacer pacer;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  double cssWidth = 1;
  double cssHeight = 1;
  int width = 0;
  int height = 0;
  Vector2 lastMouse{0, 0};
  std::int64_t framesRun = 0;
  std::int64_t presses = 0;  // frames on which the pointer went down
};

// Lives for the page: the browser calls into it after main has returned.
WebLoop* loop = nullptr;

double NowSeconds() { return emscripten_get_now() / 1000.0; }

// clang-format off
EM_JS(void, velmorant_page_init, (), {
  var v = window.velmorant = window.velmorant || {};
  v.frames = 0;
  v.ready = false;
  v.paused = false;
  v.storage = "loading";
  v.pointer = {presses: 0, held: false, x: 0, y: 0};
});
// clang-format on

// clang-format off
EM_JS(void, velmorant_page_frame, (double frames, int width, int height, double presses, int held, float x, float y), {
  var v = window.velmorant;
  v.frames = frames;
  v.width = width;
  v.height = height;
  v.pointer = {presses: presses, held: !!held, x: x, y: y};
  if (!v.ready) {
    v.ready = true;
    if (typeof v.onready === "function") v.onready();
  }
});
// clang-format on

// Notes in window.velmorant.timings when a start-up step of the program ended (ms after navigation).
// clang-format off
EM_JS(void, velmorant_page_timing, (const char* step), {
  var v = window.velmorant;
  if (v.timings) v.timings[UTF8ToString(step)] = performance.now();
});
// clang-format on

// clang-format off
EM_JS(void, velmorant_page_paused, (int paused), { window.velmorant.paused = !!paused; });
// clang-format on

// 1 while the page's focus is on an element that takes typed text (an <input>, a <textarea>,
// an editable element): its keys are the element's, not the game's.
// clang-format off
EM_JS(int, velmorant_text_field_focused, (), {
  var e = document.activeElement;
  if (!e) return 0;
  var tag = e.tagName;
  return tag === "INPUT" || tag === "TEXTAREA" || e.isContentEditable ? 1 : 0;
});
// clang-format on

// Mounts IndexedDB at `dir` and loads it; reports through velmorant_web_storage_loaded.
// Only one tab of the game holds the saves: the folder goes back to IndexedDB as a whole, so two
// tabs writing in turn would undo each other's progress. A tab takes the Web Lock
// "velmorant-saves" for its lifetime before it loads the folder; a second tab waits for it
// (window.velmorant.storage is "waiting" and the page tells the player) and loads the newest
// saves once the first tab has closed. Without Web Locks the tab goes on as before.
// The folder's database is "velmorant", the game's own name (the file system would name it
// after the folder, and a portal's origin holds many games, each with its folder "/data",
// whose syncs would delete each other's files). Saves of builds that kept them under the
// folder's name are copied over at the first start that finds the game's own database empty;
// the old database is left as it was.
// clang-format off
EM_JS(void, velmorant_mount_storage, (const char* dirText), {
  var dir = UTF8ToString(dirText);
  var v = window.velmorant;
  var report = function(state) {
    v.storage = state;
    if (typeof v.onstorage === "function") v.onstorage(state);
  };
  var done = function(state) {
    report(state);
    _velmorant_web_storage_loaded(state === "indexeddb" ? 1 : 0);
  };
  var mount = function() {
    try {
      FS.mkdirTree(dir);
    } catch (e) {
    }
    if (typeof IDBFS === "undefined" || typeof indexedDB === "undefined") {
      console.warn("WebHost: no IndexedDB here; saves last only while the page is open");
      done("memory");
      return;
    }
    var database = "velmorant";
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) { return getDB(name === dir ? database : name, callback); };
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      console.warn("WebHost: cannot mount IndexedDB at " + dir + ": " + e);
      done("memory");
      return;
    }
    var load = function(then) {
      try {
        FS.syncfs(true, then);
      } catch (e) {
        then(e);
      }
    };
    var loaded = function(err) {
      if (err) console.warn("WebHost: loading saved data from IndexedDB failed: " + err);
      done(err ? "memory" : "indexeddb");
    };
    // Whether the database named after the folder exists (opened without creating it).
    var oldExists = function(then) {
      var probe;
      try {
        probe = indexedDB.open(dir);
      } catch (e) {
        then(false);
        return;
      }
      probe.onupgradeneeded = function() { probe.transaction.abort(); };
      probe.onsuccess = function() {
        probe.result.close();
        then(true);
      };
      probe.onerror = function(event) {
        event.preventDefault();
        then(false);
      };
    };
    load(function(err) {
      var empty = true;
      try {
        empty = FS.readdir(dir).length <= 2;
      } catch (e) {
      }
      if (err || !empty) {
        loaded(err);
        return;
      }
      oldExists(function(exists) {
        if (!exists) {
          loaded(null);
          return;
        }
        database = dir;
        load(function(oldErr) {
          database = "velmorant";
          if (oldErr) {
            console.warn("WebHost: the saves of an earlier build could not be read: " + oldErr);
            loaded(null);
            return;
          }
          FS.syncfs(false, function(copyErr) {
            if (copyErr) console.warn("WebHost: the saves of an earlier build could not be copied: " + copyErr);
            else console.log("WebHost: the saves of an earlier build were copied over");
            loaded(null);
          });
        });
      });
    });
  };
  var locks = typeof navigator !== "undefined" && navigator.locks;
  if (!locks || typeof locks.request !== "function") {
    mount();
    return;
  }
  var hold = function() { return new Promise(function() {}); };
  var held = function(lock) {
    if (!lock) return false;
    mount();
    return true;
  };
  try {
    locks.request("velmorant-saves", {ifAvailable: true}, function(lock) {
      if (held(lock)) return hold();
      report("waiting");
      locks.request("velmorant-saves", function(later) {
        held(later);
        return hold();
      }).catch(function(e) {
        console.warn("WebHost: waiting for the saves failed: " + e);
      });
      return undefined;
    }).catch(function(e) {
      console.warn("WebHost: the saves lock is not available: " + e);
      mount();
    });
  } catch (e) {
    console.warn("WebHost: the saves lock is not available: " + e);
    mount();
  }
});
// clang-format on

void ForwardLog(const std::string& message, const std::string& trace, LogType type) {
  std::string text = std::string("[") + LogTypeName(type) + "] " + message;
  if (!trace.empty()) text += "\n  at " + trace;
  if (type == LogType::Error || type == LogType::Exception || type == LogType::Assert)
    emscripten_console_error(text.c_str());
  else if (type == LogType::Warning)
    emscripten_console_warn(text.c_str());
  else
    emscripten_console_log(text.c_str());
}

bool consoleAttached = false;

// The drawing buffer follows the canvas's CSS size times the device pixel ratio. It is only
// set when that changed: setting it reallocates the buffer (tens of ms for a phone's screen in
// a browser), even to the same size. The page sizes the canvas so before the program starts.
void FitCanvas(WebLoop& l) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
  if (cssW < 1) cssW = 1;
  if (cssH < 1) cssH = 1;
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  l.cssWidth = cssW;
  l.cssHeight = cssH;
  if (w != l.width || h != l.height) {
    emscripten_set_canvas_element_size(CANVAS, w, h);
    l.width = w;
    l.height = h;
  }
  Screen::SetSize(l.width, l.height);
}

// CSS pixels from the canvas's top left to drawing-buffer pixels from the bottom left.
Vector2 ToPixels(const WebLoop& l, double x, double y) {
  return {static_cast<float>(x * l.width / l.cssWidth), static_cast<float>(l.height - y * l.height / l.cssHeight)};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  WebLoop& l = *loop;
  const double now = NowSeconds();
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button == 0) l.pointer.MouseUp(l.lastMouse, now);
    return EM_FALSE;
  }
  l.lastMouse = ToPixels(l, e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
    l.pointer.MouseDown(l.lastMouse, now);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    l.pointer.MouseMove(l.lastMouse, now);
  return EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  WebLoop& l = *loop;
  const double now = NowSeconds();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int id = static_cast<int>(t.identifier);
    const Vector2 at = ToPixels(l, t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: l.pointer.TouchStart(id, at, now); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: l.pointer.TouchMove(id, at, now); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: l.pointer.TouchEnd(id, at, false, now); break;
      default: l.pointer.TouchEnd(id, at, true, now); break;
    }
  }
  // Handled: the browser must not scroll, zoom or send the emulated mouse events. A cancel
  // cannot be prevented (asking logs an error in the console).
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
  if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // browser shortcuts
  // A text field's keys (the on-screen keyboard's element) reach the field untouched: handling
  // them here, ahead of it, would prevent their default, and the field would get no text.
  if (velmorant_text_field_focused()) return EM_FALSE;
  const std::string key = e->key;
  const bool repeat = e->repeat;
  if (key == "Enter") {
    if (!repeat) Input::FeedKey(Key::Enter);
  } else if (key == "Escape") {
    if (!repeat) Input::FeedKey(Key::Escape);
  } else if (key == "Tab") {
    if (!repeat) Input::FeedKey(Key::Tab);
  } else if (key == "Backspace") {
    Input::FeedKey(Key::Backspace);
  } else if (key == "ArrowLeft") {
    Input::FeedKey(Key::Left);
  } else if (key == "ArrowRight") {
    Input::FeedKey(Key::Right);
  } else if (key == "ArrowUp") {
    Input::FeedKey(Key::Up);
  } else if (key == "ArrowDown") {
    Input::FeedKey(Key::Down);
  } else {
    // A printable key names its character (one code point); named keys ("Shift") are longer.
    std::size_t codepoints = 0;
    for (unsigned char c : key) codepoints += (c & 0xC0) != 0x80;
    if (codepoints != 1) return EM_FALSE;
    if (std::strcmp(e->code, "Backquote") == 0 && !repeat) Input::FeedKey(Key::BackQuote);
    Input::FeedText(key);
  }
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  const bool hidden = e->hidden != 0;
  loop->world->SetApplicationPaused(hidden);
  velmorant_page_paused(hidden ? 1 : 0);
  return EM_FALSE;
}

// Tells the page where a tap opens a text field now (see TextEntryOpener): CSS pixels from the
// canvas's top left.
void OfferTextEntryOpeners(WebLoop& l) {
  std::vector<OnScreenKeyboard::PageOpener> openers;
  const double sx = l.cssWidth / l.width;
  const double sy = l.cssHeight / l.height;
  for (const TextEntryOpener::Target& t : TextEntryOpener::Collect(*l.world)) {
    const Rect& r = t.screenRect;
    openers.push_back({static_cast<float>(r.x * sx), static_cast<float>((l.height - r.y - r.height) * sy),
                       static_cast<float>(r.width * sx), static_cast<float>(r.height * sy), t.multiline});
  }
  OnScreenKeyboard::OfferOnPage(openers);
}

void Tick(void*) {
  WebLoop& l = *loop;
  World& world = *l.world;
  if (!l.pacer.FrameDue(NowSeconds(), world.GetTime().targetFrameRate)) return;
  // On the animation frame after the first: the browser shows a frame only once its callback
  // has returned.
  if (l.framesRun == 1 && l.options.afterFirstFrame)
    World::Guard("Host after the first frame", nullptr, [&] { l.options.afterFirstFrame(world); });
  FitCanvas(l);
  ReplaySession* const replay = l.options.replay.get();
  if (!replay || !replay->Replaying()) Input::FeedTouches(l.pointer.FrameTouches());
  if (replay) world.Simulated()->Advance(replay->BeforeFrame(world.GetTime().frameCount + 1));
  if (l.context > 0) {
    emscripten_webgl_make_context_current(l.context);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, l.width, l.height);
    glClearColor(Host::CLEAR_COLOR.r, Host::CLEAR_COLOR.g, Host::CLEAR_COLOR.b, Host::CLEAR_COLOR.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  if (l.framesRun == 0) velmorant_page_timing("frameStart");
  world.Frame();
  if (l.framesRun == 0) velmorant_page_timing("frameEnd");
  ++l.framesRun;
  if (!replay || !replay->Replaying()) OfferTextEntryOpeners(l);
  if (Input::GetMouseButtonDown(0)) ++l.presses;
  const Vector2 at = Input::MousePosition();
  velmorant_page_frame(static_cast<double>(l.framesRun), l.width, l.height, static_cast<double>(l.presses),
                       Input::GetMouseButton(0) ? 1 : 0, at.x, at.y);
  // A page cannot exit: a finished run (frames, or Application::Quit) only stops its loop.
  if ((l.options.frames > 0 && l.framesRun >= l.options.frames) || Host::StopRequested()) {
    emscripten_cancel_main_loop();
    if (replay) replay->End(world.GetTime().frameCount);
  }
}

void StartLoop() {
  WebLoop& l = *loop;
  FitCanvas(l);
  ReplaySession* const replay = l.options.replay.get();
  const std::string dataDir = l.options.dataDir.empty() ? Application::PersistentDataPath() : l.options.dataDir;
  if (replay && (!l.world->Simulated() || !replay->Begin(*l.world, dataDir))) {
    Log::Error("WebHost: the run is not started: its recording or replay cannot go on");
    return;
  }
  if (l.options.start) World::Guard("Host start", nullptr, [&] { l.options.start(*l.world); });
  velmorant_page_timing("started");
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // 0 frames a second: on the browser's animation frames. No simulated infinite loop: Run has
  // returned, and main with it.
  emscripten_set_main_loop_arg(Tick, nullptr, 0, EM_FALSE);
  if (replay && replay->Replaying()) return;  // a replay takes no input of the page
  emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
}

}  // namespace

void WebHost::AttachConsole() {
  if (consoleAttached) return;
  consoleAttached = true;
  Log::SetConsoleEnabled(false);
  Log::Subscribe(ForwardLog);
}

int WebHost::Run(std::shared_ptr<World> world, const HostOptions& options) {
  if (loop) {
    Log::Error("WebHost.Run: the page already runs a world");
    return 1;
  }
  loop = new WebLoop();
  loop->world = std::move(world);
  loop->options = options;

  velmorant_page_init();
  AttachConsole();

  // The page (web/shell.js) made the canvas's context with these attributes while the program
  // downloaded; a canvas has one context, and asking again gives that one.
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  emscripten_get_canvas_element_size(CANVAS, &loop->width, &loop->height);
  loop->context = emscripten_webgl_create_context(CANVAS, &attributes);
  if (loop->context > 0) {
    emscripten_webgl_make_context_current(loop->context);
    Screen::SetGraphicsContext(true);
  } else {
    Log::Error("WebHost: this browser gives no WebGL 2 context; the game runs without a picture");
    Screen::SetGraphicsContext(false);
  }

  velmorant_page_timing("context");
  const std::string dataDir = options.dataDir.empty() ? Application::PersistentDataPath() : options.dataDir;
  velmorant_mount_storage(dataDir.c_str());
  return 0;
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void velmorant_web_storage_loaded(int fromIndexedDb) {
  if (!Engine::loop) return;
  if (!fromIndexedDb) {
    Engine::Log::Warning("WebHost: saves kept in memory only");
    Engine::FileSystem::SetPersistentStorageAvailable(false);
  }
  Engine::StartLoop();
}

#else

namespace Engine {

void WebHost::AttachConsole() {}

int WebHost::Run(std::shared_ptr<World>, const HostOptions&) {
  Log::Error("WebHost: the web host runs only in a web build");
  return 1;
}

}  // namespace Engine

#endif
