#include "game/dev/ShowFPSTextCommand.h"

#if !VELMORANT_RELEASE
#include "engine/core/World.h"
#include "game/dev/FPSTextView.h"

namespace Game::Dev {

void ShowFPSTextCommand::Execute(const std::vector<std::string>&) {
  if (!Engine::World::HasCurrent()) return;
  // The view is found disabled too: it is off while its text is hidden.
  for (auto* root : Engine::World::Current().RootObjects())
    if (auto* view = root->GetComponentInChildren<FPSTextView>(true)) {
      view->Toggle();
      return;
    }
}

}  // namespace Game::Dev
#endif
