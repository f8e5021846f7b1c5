#pragma once
// One pointer made of the mouse and the touch screen, as a phone game sees it (web host).
//   - The first finger down drives the primary pointer (Input's mouse button 0) until it
//     lifts; other fingers only appear in the touch list.
//   - Mouse events that arrive while a finger is down, or shortly after the last one lifted at
//     the place where it lifted, are the browser's emulation of that touch and are dropped:
//     one tap is one press. A real mouse right after a touch, anywhere else, still counts.
//   - A cancelled touch releases the pointer as a cancel (Input::PointerCanceled): it clicks
//     nothing.
//   - The touch list of a frame (FrameTouches) keeps a finger's Began and its Ended on
//     separate frames even when both happened between two frames, so a quick tap is never
//     lost.
// Positions are screen pixels with the origin at the bottom left; times are seconds.
#include <vector>

#include "engine/core/Input.h"

namespace Engine {

class PointerSource {
 public:
  /// How long after a touch ends mouse events are still taken as its emulation.
  static constexpr double EMULATED_MOUSE_WINDOW = 1.0;
  /// How near (pixels) to where the last touch was a mouse event must be to be its emulation.
  static constexpr float EMULATED_MOUSE_RADIUS = 12.0f;

  void MouseDown(Vector2 position, double now);
  void MouseUp(Vector2 position, double now);
  void MouseMove(Vector2 position, double now);

  void TouchStart(int fingerId, Vector2 position, double now);
  void TouchMove(int fingerId, Vector2 position, double now);
  /// `canceled`: the system took the touch away (the pointer is still released).
  void TouchEnd(int fingerId, Vector2 position, bool canceled, double now);

  /// The touch list for the frame about to run; call once a frame before it, then hand the
  /// list to Input::FeedTouches.
  std::vector<Touch> FrameTouches();

  /// Fingers currently down.
  int FingersDown() const;

 private:
  struct Finger {
    Touch touch;
    bool reported = false;  // its Began was in an earlier frame's list
    bool ended = false;     // lifted; reported as Ended/Canceled once, then dropped
    bool endCanceled = false;
    bool movedSinceFrame = false;
  };
  Finger* FindLive(int fingerId);
  bool MouseIsEmulated(Vector2 position, double now) const;

  std::vector<Finger> fingers;
  int primaryFinger = -1;
  bool mouseDown = false;
  double lastTouchTime = -1e9;
  Vector2 lastTouchPosition{0, 0};
};

}  // namespace Engine
