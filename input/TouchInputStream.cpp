/*
 * Derives taps, hold times, swipes and four-way directions from a source's start, position and end
 * streams. Starts and ends are timestamped and joined into pairs, and both taps and swipes are
 * filters on that one shared pair stream, so a single quick touch can raise both. The directions
 * are split off the swipe stream and merged back into one.
 */
#include "input/TouchInputStream.h"

#include <cmath>
#include <utility>

#include "engine/platform/Screen.h"
#include "engine/streams/StreamSystem.h"

namespace HC::Reactive::Input {

using Engine::Observable;
using Engine::Timestamped;
using Engine::Vector2;

namespace {
using Stamp = Timestamped<Vector2>;
using StartEnd = std::pair<Stamp, Stamp>;  // (start, end)
}  // namespace

Vector2 TouchInputStream::CalculateNormalizedVector(const Vector2& position) {
  return Vector2(position.x / static_cast<float>(Engine::Screen::Width()),
                 position.y / static_cast<float>(Engine::Screen::Height()));
}

TouchInputStream::TouchInputStream(std::shared_ptr<IInputStreamService> inputStream) : source(std::move(inputStream)) {
  touchStartStream = source->InputStartStream();
  touchPositionStream = source->InputPositionStream();
  touchEndStream = source->InputEndStream();

  const Observable<Stamp> starts = touchStartStream.Timestamp();
  const Observable<Stamp> ends = touchEndStream.Timestamp();
  const Observable<StartEnd> touches =
      ends.WithLatestFrom(starts, [](const Stamp& end, const Stamp& start) { return StartEnd(start, end); }).Share();

  tapStream = touches.Filter([](const StartEnd& p) { return p.second.time - p.first.time < MAX_TAP_TIME; })
                  .Select([](const StartEnd& p) { return p.second.value; })
                  .Share();

  // The clock is read at each held position, so the value grows while the touch lasts.
  tapTimeStream = touchPositionStream.WithLatestFrom(starts, [](const Vector2&, const Stamp& start) {
    return static_cast<float>(Engine::StreamSystem::Now() - start.time);
  });

  // On a 1000 x 2000 screen a quick touch from (200, 500) to (400, 600) gives (0.2, 0.05), length
  // about 0.206, and passes. The same 200 pixels moved straight up give 0.1 and are dropped.
  swipeStream = touches.Filter([](const StartEnd& p) { return p.second.time - p.first.time < MAX_SWIPE_TIME; })
                    .Select([](const StartEnd& p) {
                      return CalculateNormalizedVector(p.second.value) - CalculateNormalizedVector(p.first.value);
                    })
                    .Filter([](const Vector2& v) { return glm::length(v) > MIN_SWIPE_NORMALIZED_DISTANCE; })
                    .Share();

  // The axis is chosen on screen fractions, not pixels: on a 1000 x 2000 screen a move of 150 by
  // 200 pixels is (0.15, 0.1) and counts as horizontal.
  auto vertical = swipeStream.Filter([](const Vector2& v) { return std::fabs(v.y) > std::fabs(v.x); });
  auto horizontal = swipeStream.Filter([](const Vector2& v) { return std::fabs(v.y) < std::fabs(v.x); });
  auto up =
      vertical.Filter([](const Vector2& v) { return v.y > 0; }).Select([](const Vector2&) { return Vector2(0, 1); });
  auto down =
      vertical.Filter([](const Vector2& v) { return v.y < 0; }).Select([](const Vector2&) { return Vector2(0, -1); });
  auto right =
      horizontal.Filter([](const Vector2& v) { return v.x > 0; }).Select([](const Vector2&) { return Vector2(1, 0); });
  auto left =
      horizontal.Filter([](const Vector2& v) { return v.x < 0; }).Select([](const Vector2&) { return Vector2(-1, 0); });
  // The four filters exclude one another, so a swipe gives at most one direction.
  swipe4DirectionStream = Observable<Vector2>::MergeAll({up, down, right, left}).Share();
}

}  // namespace HC::Reactive::Input
