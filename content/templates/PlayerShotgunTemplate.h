#pragma once
// The template "Prefabs/Player_Shotgun": the shotgun: a long silver double barrel over a wooden pump and stock; no
// sight.
#include "game/data/GunType.h"

namespace Content {

class PlayerShotgunTemplate {
 public:
  static constexpr const char* PATH = Game::Data::GunRowOf(Game::Data::GunType::Shotgun).templatePath;
  static void Register();
};

}  // namespace Content
