#pragma once
// SaveRetrier: writes the saves that did not reach storage (Engine::PendingSaves) again every
// RETRY_SECONDS of real time, so that a data folder that was read-only, full or forbidden gets
// the player's progress as soon as it can take it. One lives on the services' host for the run;
// it does nothing while no save is pending.
#include "engine/core/Component.h"

namespace Tavrel {

class SaveRetrier final : public Engine::Component {
 public:
  static constexpr float RETRY_SECONDS = 5.0f;

  void Update() override;

 private:
  float lastTry = -1.0f;
};

}  // namespace Tavrel
