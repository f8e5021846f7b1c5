#pragma once
// The template "Prefabs/Player_Pistol": the pistol: a short black slide on a bright orange grip, with a red laser sight
// under the barrel.
#include "game/data/GunType.h"

namespace Content {

class PlayerPistolTemplate {
 public:
  static constexpr const char* PATH = Game::Data::GunRowOf(Game::Data::GunType::Pistol).templatePath;
  static void Register();
};

}  // namespace Content
