#pragma once
// MovingWall: an obstacle that moves up by `distance` over `duration` seconds and back, for
// ever (a yoyo loop with the tween library's default ease), from where it stands when created.
#include "engine/core/Component.h"

namespace Game {

class MovingWall final : public Engine::Component {
 public:
  float distance = 10;
  float duration = 2;

  void Awake() override;
};

}  // namespace Game
