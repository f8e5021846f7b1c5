#pragma once
// The source layer of the touch kit: start, held position and end of the primary pointer.
// Positions are screen pixels, origin at the bottom left, x right, y up.
#include "engine/core/Math.h"
#include "engine/streams/Observable.h"

namespace HC::Reactive::Input {

class IInputStreamService {
 public:
  virtual ~IInputStreamService() = default;
  /// The pointer went down (its position).
  virtual Engine::Observable<Engine::Vector2> InputStartStream() const = 0;
  /// The pointer is down: once per frame, its position.
  virtual Engine::Observable<Engine::Vector2> InputPositionStream() const = 0;
  /// The pointer went up (its position).
  virtual Engine::Observable<Engine::Vector2> InputEndStream() const = 0;
};

}  // namespace HC::Reactive::Input
