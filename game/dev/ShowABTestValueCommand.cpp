/*
 * Looks the panel up in the current world on every call; without a world or a panel nothing
 * happens.
 */
#include "game/dev/ShowABTestValueCommand.h"

#if !VELMORANT_RELEASE
#include "engine/core/World.h"
#include "game/dev/ABTestDebugView.h"

namespace Game::Dev {

void ShowABTestValueCommand::Execute(const std::vector<std::string>&) {
  if (!Engine::World::HasCurrent()) return;
  if (auto* view = Engine::World::Current().FindObjectOfType<ABTestDebugView>()) view->Show();
}

}  // namespace Game::Dev
#endif
