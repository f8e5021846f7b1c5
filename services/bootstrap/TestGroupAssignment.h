#pragma once
// TestGroupAssignment: the start-up's last word on the A/B test group. When no group is stored
// for this application version, it waits while the remote configuration is still being
// obtained, for at most MAX_WAIT_SECONDS of real time (checked once a frame); then it calls
// RemoteConfig::Initialize, which assigns and stores a group when none is stored. A stored
// group means no wait. Put it on an object that survives scene changes.
#include <memory>

#include "engine/core/Component.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace Game {

class TestGroupAssignment final : public Engine::Component {
 public:
  static constexpr float MAX_WAIT_SECONDS = 5.0f;

  /// Set before the component starts.
  std::shared_ptr<Game::RemoteConfig> remoteConfig;

  void Start() override;
  /// Initialize has run.
  bool Done() const { return done; }

 private:
  Engine::Routine CoAssign();
  bool done = false;
};

}  // namespace Game
