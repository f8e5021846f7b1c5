#pragma once
// Gestures on any pointer source. Times are game time (slow motion stretches a tap).
//   TapStream             a touch shorter than MAX_TAP_TIME ended: its end position (the
//                         distance moved is not tested)
//   TapTimeStream         each held position: game seconds since the latest start
//   SwipeStream           a touch shorter than MAX_SWIPE_TIME ended more than
//                         MIN_SWIPE_NORMALIZED_DISTANCE (screen fractions) from its start
//   Swipe4DirectionStream the swipe reduced to one of four unit directions; a swipe with equal
//                         horizontal and vertical parts gives none
// An end pairs with the most recent start; an end before any start is dropped. The gesture
// streams are shared.
#include <memory>

#include "input/IInputStreamService.h"
#include "input/ITouchInputStreamService.h"

namespace HC::Reactive::Input {

class TouchInputStream final : public ITouchInputStreamService {
 public:
  static constexpr float MAX_TAP_TIME = 0.5f;
  static constexpr float MAX_SWIPE_TIME = 0.5f;
  static constexpr float MIN_SWIPE_NORMALIZED_DISTANCE = 0.17f;

  /// Keeps the source alive as long as this service.
  explicit TouchInputStream(std::shared_ptr<IInputStreamService> inputStream);

  Engine::Observable<Engine::Vector2> TouchStartStream() const override { return touchStartStream; }
  Engine::Observable<Engine::Vector2> TouchEndStream() const override { return touchEndStream; }
  Engine::Observable<Engine::Vector2> TouchPositionStream() const override { return touchPositionStream; }
  Engine::Observable<Engine::Vector2> TapStream() const override { return tapStream; }
  Engine::Observable<float> TapTimeStream() const override { return tapTimeStream; }
  Engine::Observable<Engine::Vector2> SwipeStream() const override { return swipeStream; }
  Engine::Observable<Engine::Vector2> Swipe4DirectionStream() const override { return swipe4DirectionStream; }

  /// (x / screen width, y / screen height) of a position in pixels.
  static Engine::Vector2 CalculateNormalizedVector(const Engine::Vector2& position);

 private:
  std::shared_ptr<IInputStreamService> source;
  Engine::Observable<Engine::Vector2> touchStartStream;
  Engine::Observable<Engine::Vector2> touchEndStream;
  Engine::Observable<Engine::Vector2> touchPositionStream;
  Engine::Observable<Engine::Vector2> tapStream;
  Engine::Observable<float> tapTimeStream;
  Engine::Observable<Engine::Vector2> swipeStream;
  Engine::Observable<Engine::Vector2> swipe4DirectionStream;
};

}  // namespace HC::Reactive::Input
