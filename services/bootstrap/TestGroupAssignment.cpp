/*
 * Runs a single routine from Start that may wait for the remote configuration, then has it settle
 * the test group and marks itself done.
 */
#include "services/bootstrap/TestGroupAssignment.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/IABTestDataProvider.h"
#include "services/ServiceLocator.h"

namespace Game {

void TestGroupAssignment::Start() { StartRoutine(CoAssign()); }

Engine::Routine TestGroupAssignment::CoAssign() {
  if (!remoteConfig) {
    Engine::Log::Error("TestGroupAssignment: no remote configuration to assign the test group from");
    // Done stays false on this path, so it cannot be awaited without a configuration.
    co_return;
  }
  const auto provider = ServiceLocator::Resolve<Data::IABTestDataProvider>();
  if (!provider || !provider->IsDataInitialized()) {
    const float start = Engine::Time::RealtimeSinceStartup();
    co_await Engine::WaitWhile{[this, start] {
      return remoteConfig->FirebaseRemoteConfigInitializing() &&
             Engine::Time::RealtimeSinceStartup() - start < MAX_WAIT_SECONDS;
    }};
  }
  // Reached after a finished fetch, an expired wait or no wait at all.
  remoteConfig->Initialize();
  done = true;
}

}  // namespace Game
