#include "kit/SaveRetrier.h"

#include "engine/core/Time.h"
#include "engine/platform/PendingSaves.h"

namespace Tavrel {

void SaveRetrier::Update() {
  if (Engine::PendingSaves::Count() == 0) return;
  const float now = Engine::Time::RealtimeSinceStartup();
  if (lastTry < 0.0f) lastTry = now;  // the first retry comes RETRY_SECONDS after the failure was seen
  if (now - lastTry < RETRY_SECONDS) return;
  lastTry = now;
  Engine::PendingSaves::RetryAll();
}

}  // namespace Tavrel
