/*
 * Reads touch 0 on each update and routes it by phase to the start, position or end stream, so one
 * frame gives at most one of the three; the frame of a press gives a start without a position.
 */
#include "input/TouchInputStreamAdapter.h"

#include "engine/core/Input.h"

namespace HC::Reactive::Input {

using Engine::Touch;
using Engine::TouchPhase;

TouchInputStreamAdapter::TouchInputStreamAdapter(const Engine::Observable<Engine::Unit>& updateStream) {
  // The count is tested first because touch 0 exists only while the list is not empty.
  auto firstTouch = updateStream.Filter([](const Engine::Unit&) { return Engine::Input::TouchCount() > 0; })
                        .Select([](const Engine::Unit&) { return Engine::Input::GetTouch(0); });
  auto position = [](const Touch& t) { return t.position; };
  inputStartStream =
      firstTouch.Filter([](const Touch& t) { return t.phase == TouchPhase::Began; }).Select(position).Share();
  inputPositionStream =
      firstTouch
          .Filter([](const Touch& t) { return t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary; })
          .Select(position)
          .Share();
  inputEndStream =
      firstTouch.Filter([](const Touch& t) { return t.phase == TouchPhase::Ended; }).Select(position).Share();
}

}  // namespace HC::Reactive::Input
