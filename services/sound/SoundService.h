#pragma once
// SoundService: ISoundService over the kit's sound manager with the game's fixed settings:
// music at 0 dB with a 0.5 s fade-out and the same track ignored; effects at 0 dB, pitch 1, no
// delay, each effect restarting itself rather than overlapping; stops without a fade.
#include "engine/core/Ref.h"
#include "kit/sound/SoundManager.h"
#include "services/sound/ISoundService.h"

namespace Game {

class SoundService final : public ISoundService {
 public:
  explicit SoundService(Tavrel::SoundManager& soundManager) : soundManager(&soundManager) {}

  void PlayBgm(const std::string& name, bool loop) override;
  void PlaySe(const std::string& name, bool loop) override;
  void StopSe(const std::string& name) override;

 private:
  Engine::Ref<Tavrel::SoundManager> soundManager;
};

}  // namespace Game
