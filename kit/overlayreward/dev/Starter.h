#pragma once
// Starter: the developer launcher of the reward overlay. At the scene's start it finds the
// overlay in the scene, resets and hides it, and puts four buttons side by side along the top
// edge of the screen, each a quarter of its width:
//   "Box => Coin"  present box, header "SURPRISE BOX"; on claim: coin reward 100, claim
//                  header "COIN GET", claim
//   "Box => Item"  present box with the sample item (rotation (10, 45, 0), scale 0.5), header
//                  "SURPRISE BOX", claim header "AVATAR GET"; on claim: claim
//   "Coin"         opened coin reward of 10 to 1999, header "COIN GET"; on claim: claim
//   "Item"         opened sample item in the same pose, header "NEW AVATAR", claim header
//                  "AVATAR GET"; on claim: claim
// Decline and completion do nothing. Development builds only.
#if !VELMORANT_RELEASE
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/ui/Button.h"
#include "kit/overlayreward/Manager.h"

namespace Tavrel::HyperCasual::OverlayReward::Dev {

class Starter final : public Engine::Component {
 public:
  /// Height of the buttons in reference pixels.
  static constexpr float BUTTON_HEIGHT = 120.0f;

  /// Scene setting: the sample item shown by the item presentations.
  Engine::TemplateRef sampleItem;

  void Start() override;

  void PlayBoxCoin();
  void PlayBoxItem();
  void PlayCoin();
  void PlayItem();
  Manager* Overlay() const { return manager.Get(); }
  /// The launcher's button with this label, or nullptr (tests).
  Engine::Button* FindButton(const std::string& label) const;

 private:
  void AddButton(Engine::Transform& bar, int index, const std::string& label, void (Starter::*play)());
  Engine::Ref<Manager> manager;
};

}  // namespace Tavrel::HyperCasual::OverlayReward::Dev
#endif
