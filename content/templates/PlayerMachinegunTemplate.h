#pragma once
// The template "Prefabs/Player_Machinegun": the machine gun: an olive receiver with a long shrouded barrel, a drum
// magazine, a bipod and a scope with a laser.
#include "game/data/GunType.h"

namespace Content {

class PlayerMachinegunTemplate {
 public:
  static constexpr const char* PATH = Game::Data::GunRowOf(Game::Data::GunType::Machinegun).templatePath;
  static void Register();
};

}  // namespace Content
