#pragma once
// MuteToggle: the player's sound switch on the interface. A click on `button` mutes or unmutes
// every sound of the process (Engine::AudioSystem::SetMuted) and keeps the choice in the stored
// preferences under MUTED_KEY (the integer 1 while muted, 0 otherwise), saved at once, so that
// it holds across restarts and page reloads. A save that fails is logged by the preferences; the
// choice still holds for this run. Awake applies the stored choice (a missing value or one of
// another type is "sound on").
//
// `icon` shows the state by its shape, not only by colour: `soundOnSprite` (a speaker with
// sound waves) while sound plays, `mutedSprite` (the speaker with a cross) while muted.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace Tavrel {

class MuteToggle final : public Engine::Component {
 public:
  static inline const std::string MUTED_KEY = "Velmorant.Sound.Muted";

  // Scene data.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> icon;
  std::shared_ptr<Engine::Sprite> soundOnSprite;
  std::shared_ptr<Engine::Sprite> mutedSprite;

  /// The stored choice (false when none is stored).
  static bool StoredMuted();

  bool Muted() const { return muted; }
  /// Applies `value` to the sound, the icon and the stored preferences.
  void SetMuted(bool value);

  void Awake() override;

 private:
  void ShowState();
  bool muted = false;
};

}  // namespace Tavrel
