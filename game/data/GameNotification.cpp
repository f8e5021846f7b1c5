/*
 * Keeps no copy in memory: getters read the stored preferences each time, and setters write one
 * key and flush. The flag and the price are therefore stored separately.
 */
#include "game/data/GameNotification.h"

#include "engine/platform/Prefs.h"

namespace Game::Data {

bool GameNotification::NewGunUnlocked() { return Engine::Prefs::GetInt(NewGunUnlockedKey, 0) != 0; }

void GameNotification::SetNewGunUnlocked(bool value) {
  Engine::Prefs::SetInt(NewGunUnlockedKey, value ? 1 : 0);
  Engine::Prefs::Save();
}

int GameNotification::NewGunPrice() { return Engine::Prefs::GetInt(NewGunPriceKey, 0); }

void GameNotification::SetNewGunPrice(int value) {
  Engine::Prefs::SetInt(NewGunPriceKey, value);
  Engine::Prefs::Save();
}

}  // namespace Game::Data
