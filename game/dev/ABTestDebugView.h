#pragma once
// ABTestDebugView: the developer panel that shows the player's A/B test values. Hidden when
// created; Show opens it and a click on its full-screen background closes it. As soon as the
// A/B test provider has a group stored (checked once a frame from the scene's start), the
// panel's text lists every tunable property with its value. The component sits outside `root`
// (on its parent, say), so hiding the panel does not stop it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::Dev {

class ABTestDebugView final : public Engine::Component {
 public:
  // Scene settings.
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::Text> debugText;
  Engine::Ref<Engine::Button> background;

  void Awake() override;
  void Start() override;
  /// Opens the panel.
  void Show();

 private:
  Engine::Routine CoShowValues();
};

}  // namespace Game::Dev
