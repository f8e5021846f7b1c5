/*
 * Keeps the hint flags as integers in the preferences: both setters go through Store, which saves
 * at once, and the getters treat an absent key as false.
 */
#include "game/data/PlayHints.h"

#include "engine/platform/Prefs.h"

namespace Game::Data {

namespace {
void Store(const std::string& key, bool value) {
  Engine::Prefs::SetInt(key, value ? 1 : 0);
  Engine::Prefs::Save();
}
}  // namespace

bool PlayHints::TapUnderstood() { return Engine::Prefs::GetInt(TapUnderstoodKey, 0) != 0; }
void PlayHints::SetTapUnderstood(bool value) { Store(TapUnderstoodKey, value); }
bool PlayHints::RhythmUnderstood() { return Engine::Prefs::GetInt(RhythmUnderstoodKey, 0) != 0; }
void PlayHints::SetRhythmUnderstood(bool value) { Store(RhythmUnderstoodKey, value); }

}  // namespace Game::Data
