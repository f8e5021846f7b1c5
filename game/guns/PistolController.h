#pragma once
// PistolController: the pistol: one bullet per tap, along the gun's forward direction.
#include "game/guns/GunController.h"

namespace Game {

class PistolController final : public GunController {
 public:
  Data::GunType GunType() const override { return Data::GunType::Pistol; }
  void SpawnBullet() override { FireSingleShot(); }
};

}  // namespace Game
