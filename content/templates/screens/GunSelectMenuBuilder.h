#pragma once
// The gun select menu over the bottom of the screen: a navy panel with "CHOOSE YOUR GUN", a close
// button "X" and a card per gun (picture, name, "Lv. {0}" while locked, "BUY" and the price while
// buyable, "NEED MORE COINS" over it while the coins fall short, "SELECTED" on the chosen card);
// the screen beside the panel dims. `icons` are the guns' pictures by gun id.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace Game {
class GunSelectMenu;
}

namespace Content {

class GunSelectMenuBuilder {
 public:
  static Game::GunSelectMenu& Build(Engine::GameObject& canvas,
                                    const std::vector<std::shared_ptr<Engine::Sprite>>& icons);
};

}  // namespace Content
