#pragma once
// Builds the touch service the game uses: gestures over the primary pointer button, driven by
// the per-frame stream of `updateSource` (a host object that lives for the whole run).
#include <memory>

#include "engine/core/Component.h"
#include "input/ITouchInputStreamService.h"

namespace HC::Reactive::Input {

class TouchInputStreamFactory {
 public:
  static std::shared_ptr<ITouchInputStreamService> Create(Engine::Component& updateSource);
};

}  // namespace HC::Reactive::Input
