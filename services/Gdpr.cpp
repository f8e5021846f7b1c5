/*
 * Stores two independent consent flags as integers in the preferences, writing 1 or 0 and reading
 * back any nonzero value as true.
 */
#include "services/Gdpr.h"

#include "engine/platform/Prefs.h"

namespace Game {

bool Gdpr::Accepted() { return Engine::Prefs::GetInt(AcceptedKey, 0) != 0; }

void Gdpr::SetAccepted(bool value) {
  Engine::Prefs::SetInt(AcceptedKey, value ? 1 : 0);
  Engine::Prefs::Save();
}

bool Gdpr::CanSkipCheck() { return Engine::Prefs::GetInt(CanSkipCheckKey, 0) != 0; }

void Gdpr::SetCanSkipCheck(bool value) {
  Engine::Prefs::SetInt(CanSkipCheckKey, value ? 1 : 0);
  Engine::Prefs::Save();
}

}  // namespace Game
