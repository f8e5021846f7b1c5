#pragma once
// The template "Prefabs/Player_Launcher": the launcher: a fat khaki tube with a red warhead in front, two black grips
// and a side sight with a laser; it fires the explosive shell.
#include "game/data/GunType.h"

namespace Content {

class PlayerLauncherTemplate {
 public:
  static constexpr const char* PATH = Game::Data::GunRowOf(Game::Data::GunType::Launcher).templatePath;
  static void Register();
};

}  // namespace Content
