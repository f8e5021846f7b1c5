/*
 * Merges mouse and touch events into one primary pointer, fed to Input as they arrive, and a touch
 * list built once a frame. A finger stays in the fingers vector until FrameTouches has listed both
 * its beginning and its end. Touch events also refresh the last touch time and place, against
 * which mouse presses and moves are tested, so both kinds need the same clock.
 */
#include "engine/host/PointerSource.h"

#include <algorithm>

namespace Engine {

bool PointerSource::MouseIsEmulated(Vector2 position, double now) const {
  if (FingersDown() > 0) return true;
  // The browser's emulation of a touch comes where the finger was; a real mouse elsewhere.
  const Vector2 d = position - lastTouchPosition;
  // Squares are compared to avoid a root: an offset of (6, 8) gives 100 against 144 and is
  // dropped, (10, 10) gives 200 and counts.
  return now - lastTouchTime < EMULATED_MOUSE_WINDOW &&
         d.x * d.x + d.y * d.y <= EMULATED_MOUSE_RADIUS * EMULATED_MOUSE_RADIUS;
}

void PointerSource::MouseDown(Vector2 position, double now) {
  if (MouseIsEmulated(position, now) || mouseDown) return;
  mouseDown = true;
  Input::FeedPointerMove(position);
  Input::FeedPointerDown(position);
}

void PointerSource::MouseUp(Vector2 position, double now) {
  // No emulation test here: a press that went through needs its release even if a finger has
  // landed since.
  if (!mouseDown) return;
  mouseDown = false;
  Input::FeedPointerUp(position);
}

void PointerSource::MouseMove(Vector2 position, double now) {
  if (MouseIsEmulated(position, now)) return;
  Input::FeedPointerMove(position);
}

PointerSource::Finger* PointerSource::FindLive(int fingerId) {
  // Ended entries are passed over, so an id used again before its end was listed gets an entry of
  // its own.
  for (Finger& f : fingers)
    if (f.touch.fingerId == fingerId && !f.ended) return &f;
  return nullptr;
}

int PointerSource::FingersDown() const {
  return static_cast<int>(std::count_if(fingers.begin(), fingers.end(), [](const Finger& f) { return !f.ended; }));
}

void PointerSource::TouchStart(int fingerId, Vector2 position, double now) {
  lastTouchTime = now;
  lastTouchPosition = position;
  if (FindLive(fingerId)) return;  // a repeated start of a finger already down
  Finger f;
  f.touch = {fingerId, position, TouchPhase::Began};
  fingers.push_back(f);
  // A finger that lands while the pointer is held is not promoted later, when the pointer comes
  // free.
  if (primaryFinger < 0 && !mouseDown) {
    primaryFinger = fingerId;
    Input::FeedPointerMove(position);
    Input::FeedPointerDown(position);
  }
}

void PointerSource::TouchMove(int fingerId, Vector2 position, double now) {
  lastTouchTime = now;
  lastTouchPosition = position;
  Finger* f = FindLive(fingerId);
  if (!f) return;
  f->touch.position = position;
  f->movedSinceFrame = true;
  if (fingerId == primaryFinger) Input::FeedPointerMove(position);
}

void PointerSource::TouchEnd(int fingerId, Vector2 position, bool canceled, double now) {
  lastTouchTime = now;
  lastTouchPosition = position;
  Finger* f = FindLive(fingerId);
  if (!f) return;
  f->touch.position = position;
  f->ended = true;
  f->endCanceled = canceled;
  if (fingerId == primaryFinger) {
    primaryFinger = -1;
    Input::FeedPointerMove(position);
    if (canceled)
      Input::FeedPointerCancel(position);
    else
      Input::FeedPointerUp(position);
  }
}

std::vector<Touch> PointerSource::FrameTouches() {
  std::vector<Touch> list;
  list.reserve(fingers.size());
  for (Finger& f : fingers) {
    Touch t = f.touch;
    if (!f.reported) {
      t.phase = TouchPhase::Began;  // an ended finger still shows its Began first
      f.reported = true;
    } else if (f.ended) {
      t.phase = f.endCanceled ? TouchPhase::Canceled : TouchPhase::Ended;
      f.touch.phase = t.phase;  // reported: dropped below
    } else {
      t.phase = f.movedSinceFrame ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    f.movedSinceFrame = false;
    list.push_back(t);
  }
  // The stored phase changes only once the end is listed, so a finger lifted before its first
  // listing survives this sweep.
  std::erase_if(fingers, [](const Finger& f) {
    return f.ended && (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled);
  });
  return list;
}

}  // namespace Engine
