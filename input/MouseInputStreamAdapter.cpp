/*
 * Polls the primary button on each update and turns it into press, hold and release positions. Two
 * subscriptions owned by the adapter keep a shared flag from the press and release streams, and
 * that flag gates the hold stream, so a button already held before the adapter existed gives no
 * positions.
 */
#include "input/MouseInputStreamAdapter.h"

#include "engine/core/Input.h"

namespace HC::Reactive::Input {

using Engine::Vector2;

MouseInputStreamAdapter::MouseInputStreamAdapter(const Engine::Observable<Engine::Unit>& updateStream) {
  // The lambdas hold the flag by shared pointer instead of capturing this, so a stream that
  // outlives the adapter still reads valid memory.
  auto started = isInputStarted;
  inputStartStream = updateStream.Filter([](const Engine::Unit&) { return Engine::Input::GetMouseButtonDown(0); })
                         .Select([](const Engine::Unit&) { return Engine::Input::MousePosition(); })
                         .Share();
  inputPositionStream =
      updateStream.Filter([started](const Engine::Unit&) { return *started && Engine::Input::GetMouseButton(0); })
          .Select([](const Engine::Unit&) { return Engine::Input::MousePosition(); })
          .Share();
  inputEndStream = updateStream.Filter([](const Engine::Unit&) { return Engine::Input::GetMouseButtonUp(0); })
                       .Select([](const Engine::Unit&) { return Engine::Input::MousePosition(); })
                       .Share();
  // Made first, so that in the frame of a press the flag is set before positions are tested.
  startSubscription = inputStartStream.Subscribe([started](const Vector2&) { *started = true; });
  endSubscription = inputEndStream.Subscribe([started](const Vector2&) { *started = false; });
}

MouseInputStreamAdapter::~MouseInputStreamAdapter() {
  startSubscription.Dispose();
  endSubscription.Dispose();
}

}  // namespace HC::Reactive::Input
