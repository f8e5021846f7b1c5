/*
 * Deactivates the hit area's whole object, leaving an unset reference alone.
 */
#include "game/dev/DebugUI.h"

#if !VELMORANT_RELEASE
#include "engine/core/GameObject.h"

namespace Game::Dev {

void DebugUI::Awake() {
  if (hitArea) hitArea->gameObject().SetActive(false);
}

}  // namespace Game::Dev
#endif
