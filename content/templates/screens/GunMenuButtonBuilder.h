#pragma once
// The gun menu button in the bottom right corner: the gun's picture (its name without one) on a
// white rounded card with "GUNS", and a red dot with "!" while a new gun waits. `icons` are the
// guns' pictures by gun id.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace Game {
class GunMenuButton;
}

namespace Content {

class GunMenuButtonBuilder {
 public:
  static Game::GunMenuButton& Build(Engine::GameObject& canvas,
                                    const std::vector<std::shared_ptr<Engine::Sprite>>& icons);
};

}  // namespace Content
