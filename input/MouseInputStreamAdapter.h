#pragma once
// Source on the primary pointer button (the mouse, or the first finger that the platform
// reports as the primary button). Built on a per-frame stream; every stream is shared.
// In the frame of a press subscribers get a start and a position; in the frame of the release
// only an end. A release without a press seen here still gives an end.
#include <memory>

#include "engine/streams/Subscription.h"
#include "engine/streams/Unit.h"
#include "input/IInputStreamService.h"

namespace HC::Reactive::Input {

class MouseInputStreamAdapter final : public IInputStreamService {
 public:
  explicit MouseInputStreamAdapter(const Engine::Observable<Engine::Unit>& updateStream);
  ~MouseInputStreamAdapter() override;
  MouseInputStreamAdapter(const MouseInputStreamAdapter&) = delete;
  MouseInputStreamAdapter& operator=(const MouseInputStreamAdapter&) = delete;

  Engine::Observable<Engine::Vector2> InputStartStream() const override { return inputStartStream; }
  Engine::Observable<Engine::Vector2> InputPositionStream() const override { return inputPositionStream; }
  Engine::Observable<Engine::Vector2> InputEndStream() const override { return inputEndStream; }
  /// True between a press seen by the adapter and the next release.
  bool IsInputStarted() const { return *isInputStarted; }

 private:
  Engine::Observable<Engine::Vector2> inputStartStream;
  Engine::Observable<Engine::Vector2> inputPositionStream;
  Engine::Observable<Engine::Vector2> inputEndStream;
  std::shared_ptr<bool> isInputStarted = std::make_shared<bool>(false);
  Engine::Subscription startSubscription;
  Engine::Subscription endSubscription;
};

}  // namespace HC::Reactive::Input
