/*
 * Connects the scene's components by handing each one the streams it listens to, so they exchange
 * events rather than calling one another. The game manager and the interface form a loop: level
 * events go out to the interface, and its end-of-sequence events and gun choices come back.
 */
#include "game/flow/CompositionRoot.h"

#include "engine/core/Log.h"
#include "game/coins/LevelCoinManager.h"
#include "game/flow/GameAnalytics.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelPalette.h"
#include "game/ui/GameUI.h"
#include "game/ui/PlayHint.h"

namespace Game {

void CompositionRoot::Awake() {
  // The four required references are tested before the first subscription, so the scene is wired
  // completely or not at all; the palette is left out because it may be absent.
  if (!gameUI || !gameManager || !levelCoinManager || !gameAnalytics) {
    Engine::Log::Error("CompositionRoot: a reference of the scene is missing; the scene is not wired");
    return;
  }
  gameUI->InitializeStream(gameManager->LoadLevelStream(), gameManager->LevelEndStream(),
                           gameManager->LevelFailedStream(), gameManager->FirstShotStream());
  // The hint belongs to the interface and may be missing; the rest of the wiring goes on without
  // it.
  if (auto* hint = gameUI->playHint.Get())
    hint->InitializeStream(gameManager->LoadLevelStream(), gameManager->PlayerShotStream(),
                           gameManager->LevelEndStream(), gameManager->LevelFailedStream());
  gameManager->InitializeStream(gameUI->LevelCompleteAnimationEndStream(), gameUI->LevelFailedAnimationEndStream(),
                                gameUI->OnGunSelectStream());
  levelCoinManager->InitializeStream(gameManager->LoadLevelStream(), gameManager->LevelFailedStream());
  gameAnalytics->InitializeStream(gameManager->GameStartStream(), gameManager->LevelEndStream(),
                                  gameManager->LevelFailedStream());
  if (auto* palette = levelPalette.Get()) palette->InitializeStream(gameManager->LoadLevelStream());
}

}  // namespace Game
