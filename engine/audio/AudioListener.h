#pragma once
// AudioListener: marks the object whose pose is the ears of the scene (the main camera's
// object). It registers with the world's AudioSystem while it is live (enabled on an active
// object); with several, the one enabled earliest of those live counts.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
