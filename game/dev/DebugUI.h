#pragma once
// DebugUI: holds the developer hit-area rectangle, which is hidden as soon as the component is
// created. Development builds only.
#if !VELMORANT_RELEASE
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Game::Dev {

class DebugUI final : public Engine::Component {
 public:
  // Scene setting.
  Engine::Ref<Engine::RectTransform> hitArea;

  void Awake() override;
};

}  // namespace Game::Dev
#endif
