#pragma once
// The gesture layer of the touch kit: the source's raw streams and the gestures made of them.
#include "engine/core/Math.h"
#include "engine/streams/Observable.h"

namespace HC::Reactive::Input {

class ITouchInputStreamService {
 public:
  virtual ~ITouchInputStreamService() = default;
  virtual Engine::Observable<Engine::Vector2> TouchStartStream() const = 0;
  virtual Engine::Observable<Engine::Vector2> TouchEndStream() const = 0;
  virtual Engine::Observable<Engine::Vector2> TouchPositionStream() const = 0;
  /// A short touch ended: its end position.
  virtual Engine::Observable<Engine::Vector2> TapStream() const = 0;
  /// While a touch is held, once per frame: game seconds since it began.
  virtual Engine::Observable<float> TapTimeStream() const = 0;
  /// A short touch ended far enough from its start: the displacement in screen fractions.
  virtual Engine::Observable<Engine::Vector2> SwipeStream() const = 0;
  /// The swipe as up (0, 1), down (0, -1), right (1, 0) or left (-1, 0).
  virtual Engine::Observable<Engine::Vector2> Swipe4DirectionStream() const = 0;
};

}  // namespace HC::Reactive::Input
