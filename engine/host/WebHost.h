#pragma once
// The web host (Emscripten): the page's canvas "#canvas" with a WebGL 2 context, frames on the
// browser's animation frames (emscripten_set_main_loop), paced to the target frame rate.
//   Start    the persistent data folder (HostOptions::dataDir) is mounted as IndexedDB and
//            loaded with FS.syncfs(true, ...); the first frame runs only after that load ends
//            (a failed load is logged and the game runs on an empty folder).
//   Canvas   fills the page (the shell's CSS); its drawing buffer follows its CSS size times
//            the device pixel ratio, checked every frame, and sets Screen's size.
//   Input    touches (touchstart/move/end/cancel on the canvas, default action prevented so
//            no emulated mouse event doubles a tap) and the mouse feed one pointer through a
//            PointerSource, plus Input::FeedTouches; typed characters and editing keys as on
//            the desktop.
//   Pause    the page's visibilitychange pauses and resumes the application.
//   Page     window.velmorant.frames counts frames run, .ready turns true after the first,
//            .paused mirrors the pause, .width/.height the drawing buffer, .pointer the
//            primary pointer as the last frame read it ({presses: frames on which it went
//            down, held, x, y}), .storage "indexeddb" or "memory"; engine log errors
//            and exceptions go to console.error, warnings to console.warn.
// With HostOptions::frames > 0 the loop stops after that many frames (the page stays up).
// Run returns 0 at once; the loop keeps the world alive for the life of the page. Not
// available in desktop builds (Run logs an error and returns 1).
#include "engine/host/Host.h"

namespace Engine {

class WebHost final : public Host {
 public:
  int Run(std::shared_ptr<World> world, const HostOptions& options) override;
  /// Sends the engine log to the page's console (errors, exceptions and asserts to
  /// console.error, warnings to console.warn, the rest to console.log) instead of stdout and
  /// stderr. Run does it; main calls it first so that even a bad command line shows as an
  /// error. Does nothing outside web builds.
  static void AttachConsole();
};

}  // namespace Engine
