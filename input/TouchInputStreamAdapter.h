#pragma once
// Source on the first finger of the platform's touch list. Frames without touches give
// nothing; a cancelled touch gives no end. Every stream is shared.
#include "engine/streams/Unit.h"
#include "input/IInputStreamService.h"

namespace HC::Reactive::Input {

class TouchInputStreamAdapter final : public IInputStreamService {
 public:
  explicit TouchInputStreamAdapter(const Engine::Observable<Engine::Unit>& updateStream);

  Engine::Observable<Engine::Vector2> InputStartStream() const override { return inputStartStream; }
  Engine::Observable<Engine::Vector2> InputPositionStream() const override { return inputPositionStream; }
  Engine::Observable<Engine::Vector2> InputEndStream() const override { return inputEndStream; }

 private:
  Engine::Observable<Engine::Vector2> inputStartStream;
  Engine::Observable<Engine::Vector2> inputPositionStream;
  Engine::Observable<Engine::Vector2> inputEndStream;
};

}  // namespace HC::Reactive::Input
