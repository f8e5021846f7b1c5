/*
 * Searches the current world's root objects and their children for a CloudPanel and opens it.
 */
#include "game/dev/CloudsCommand.h"

#if !VELMORANT_RELEASE
#include "engine/core/World.h"
#include "game/dev/CloudPanel.h"

namespace Game::Dev {

void CloudsCommand::Execute(const std::vector<std::string>&) {
  if (Engine::World::HasCurrent())
    for (auto* root : Engine::World::Current().RootObjects())
      if (auto* panel = root->GetComponentInChildren<CloudPanel>(true)) {
        // The search ends at the first panel even if it finds no clouds, so at most one reply is
        // sent.
        if (!panel->Open()) Output(MISSING_REPLY);
        return;
      }
  Output(MISSING_REPLY);
}

}  // namespace Game::Dev
#endif
