#pragma once
// FPSTextView: the frame-rate text the "fps" command shows and hides. When created it looks up
// the frame-rate counter (IFPSCounterService) and turns itself off; while on it writes
// "{FPS rounded} fps" to its label every frame. Toggle flips it, and the label is shown exactly
// while it is on. Development builds only.
#if !VELMORANT_RELEASE
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Game {
class IFPSCounterService;
}

namespace Game::Dev {

class FPSTextView final : public Engine::Component {
 public:
  // Scene setting.
  Engine::Ref<Engine::Text> label;
  std::shared_ptr<IFPSCounterService> fpsCounter;

  void Toggle();

  void Awake() override;
  void Update() override;
};

}  // namespace Game::Dev
#endif
