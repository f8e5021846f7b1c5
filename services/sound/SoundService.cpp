/*
 * Forwards each call to the sound manager with the fixed arguments filled in, and silently drops
 * it when the reference no longer yields a manager.
 */
#include "services/sound/SoundService.h"

namespace Game {

void SoundService::PlayBgm(const std::string& name, bool loop) {
  if (auto* m = soundManager.Get()) m->PlayBgm(name, 0, loop, 0.5f, 0, 0, true);
}

void SoundService::PlaySe(const std::string& name, bool loop) {
  if (auto* m = soundManager.Get()) m->PlaySe(name, 0, loop, true, 1, 0);
}

void SoundService::StopSe(const std::string& name) {
  if (auto* m = soundManager.Get()) m->StopSe(name, 0);
}

}  // namespace Game
