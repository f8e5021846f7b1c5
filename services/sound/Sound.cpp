/*
 * Turns a catalogue value into a resource path and passes it to the sound service. FileName picks
 * the name, FilePath puts the folder in front, and the play and stop calls hand the result on,
 * doing nothing when no service is found. The service sits in one static pointer shared by these
 * calls, filled on demand by SoundService and emptied by ResetSoundService.
 */
#include "services/sound/Sound.h"

#include <array>
#include <stdexcept>

#include "engine/core/ProcessState.h"
#include "engine/tween/Tweens.h"
#include "services/ServiceLocator.h"

namespace Game {

// Null means not resolved yet. A failed lookup leaves it null, so the next call asks the locator
// again and a service registered late is still found.
std::shared_ptr<ISoundService> Sound::soundService;

namespace {
// Indexed by the numeric value of Se, so the order must follow the enumeration: Se::Coins is 9 and
// picks "coins". A new effect needs its value, its entry here and a higher SE_COUNT together; an
// array with too few entries still compiles and holds null pointers at its end.
constexpr std::array<const char*, Sound::SE_COUNT> SE_FILES = {"shoot",
                                                               "hit_live",
                                                               "hit_stone",
                                                               "attack_sword",
                                                               "shield_break",
                                                               "wood_break",
                                                               "reward_get",
                                                               "launcher_shot",
                                                               "launcher_explode",
                                                               "coins",
                                                               "coins_buy",
                                                               "skewer_Double_Kill",
                                                               "skewer_Triple_Kill",
                                                               "skewer_Quadkill",
                                                               "skewer_Pentakill",
                                                               "skewer_Ultrakill",
                                                               "combo_Double_Combo",
                                                               "combo_Triple_Combo",
                                                               "combo_Killingspree",
                                                               "combo_Rampage",
                                                               "combo_Unstoppable",
                                                               "combo_Dominating",
                                                               "combo_Godlike",
                                                               "combo_Legendary",
                                                               "headshot",
                                                               "road_impact"};

[[noreturn]] void OutOfRange(std::int32_t value) {
  throw std::out_of_range(
      "Specified argument was out of the range of valid values. (Parameter 'self') Actual value was " +
      std::to_string(value) + ".");
}
}  // namespace

std::string Sound::FileName(Se self) {
  const auto v = static_cast<std::int32_t>(self);
  // A cast can put any integer into the enumeration, so both ends are checked before indexing: 25
  // is the last valid value, 26 and -1 throw.
  if (v < 0 || v >= SE_COUNT) OutOfRange(v);
  return SE_FILES[static_cast<size_t>(v)];
}

std::string Sound::FileName(Bgm self) {
  if (self != Bgm::Default) OutOfRange(static_cast<std::int32_t>(self));
  return "default";
}

std::string Sound::FilePath(Se self) { return "Sounds/Se/" + FileName(self); }
std::string Sound::FilePath(Bgm self) { return "Sounds/Bgm/" + FileName(self); }

std::shared_ptr<ISoundService> Sound::SoundService() {
  if (!soundService) soundService = ServiceLocator::Resolve<ISoundService>();
  return soundService;
}

void Sound::ResetSoundService() { soundService.reset(); }

namespace {
// The constant exists for its initializer, which hands the reset function to ProcessState during
// static initialization.
[[maybe_unused]] const bool registered =
    Engine::ProcessState::Register("sound catalogue service", &Sound::ResetSoundService);
}  // namespace

void Sound::Play(Se se) {
  // The path is built only once a service is found, so a value out of range throws here only when
  // there is one.
  if (auto s = SoundService()) s->PlaySe(FilePath(se), false);
}
void Sound::PlayLoop(Se se) {
  if (auto s = SoundService()) s->PlaySe(FilePath(se), true);
}
void Sound::Stop(Se se) {
  if (auto s = SoundService()) s->StopSe(FilePath(se));
}
Engine::Sequence Sound::Play(Se se, int count, float interval) {
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  for (int i = 0; i < count; ++i) {
    sequence.AppendCallback([se] { Play(se); });
    sequence.AppendInterval(interval);
  }
  return sequence;
}

void Sound::PlayLoop(Bgm bgm) {
  if (auto s = SoundService()) s->PlaySe(FilePath(bgm), true);
}

}  // namespace Game
