#pragma once
// LauncherController: the launcher: one shell per tap (its bullet template is the explosive one), along the gun's
// forward direction.
#include "game/guns/GunController.h"

namespace Game {

class LauncherController final : public GunController {
 public:
  Data::GunType GunType() const override { return Data::GunType::Launcher; }
  void SpawnBullet() override { FireSingleShot(); }
};

}  // namespace Game
