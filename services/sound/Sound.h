#pragma once
// Sound: the game's catalogue of sound effects and music, and the one call that plays them.
// Each value maps to a resource path: "Sounds/Se/" or "Sounds/Bgm/" followed by its file name.
// The service comes from the ServiceLocator on first use and is kept from then on.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tween/Sequence.h"
#include "services/sound/ISoundService.h"

namespace Game {

class Sound {
 public:
  enum class Se : std::int32_t {
    Shoot = 0,
    HitLive = 1,
    HitStone = 2,
    AttackSword = 3,
    ShieldBreak = 4,
    WoodBreak = 5,
    RewardGet = 6,
    LauncherShot = 7,
    LauncherExplode = 8,
    Coins = 9,
    CoinsBuy = 10,
    Skewer_DoubleKill = 11,
    Skewer_TripleKill = 12,
    Skewer_QuadKill = 13,
    Skewer_PentaKill = 14,
    Skewer_UltraKill = 15,
    Combo_Double = 16,
    Combo_Triple = 17,
    Combo_KillingSpree = 18,
    Combo_Rampage = 19,
    Combo_Unstoppable = 20,
    Combo_Dominating = 21,
    Combo_Godlike = 22,
    Combo_Legendary = 23,
    Headshot = 24,
    RoadImpact = 25,
  };
  static constexpr int SE_COUNT = 26;
  enum class Bgm : std::int32_t { Default = 0 };

  /// The file name; a value outside the enumeration throws std::out_of_range naming "self".
  static std::string FileName(Se self);
  static std::string FileName(Bgm self);
  static std::string FilePath(Se self);
  static std::string FilePath(Bgm self);

  static void Play(Se se);
  static void PlayLoop(Se se);
  static void Stop(Se se);
  /// A sequence that plays the effect, waits `interval` seconds (game time), `count` times in all.
  static Engine::Sequence Play(Se se, int count, float interval);
  /// The music, looping, on an effect channel.
  static void PlayLoop(Bgm bgm);

  /// The service in use (resolved on first use); nullptr when none is registered.
  static std::shared_ptr<ISoundService> SoundService();
  /// Forgets the kept service (tests, and a bootstrap that registers anew).
  static void ResetSoundService();

 private:
  static std::shared_ptr<ISoundService> soundService;
};

}  // namespace Game
