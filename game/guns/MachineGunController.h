#pragma once
// MachineGunController: fires one bullet at the tap, then a burst: one more bullet every
// GameParameter::machineGunShotInterval milliseconds of game time (slow motion slows it) until
// the touch ends (TouchEndStream of the touch-input service), Stop (level end) or the
// controller's destruction. Burst shots have no recoil and no spin kick; a new tap ends a burst
// that still runs before starting its own.
#include <optional>

#include "engine/streams/Subscription.h"
#include "game/guns/GunController.h"

namespace Game {

class MachineGunController final : public GunController {
 public:
  Data::GunType GunType() const override { return Data::GunType::Machinegun; }
  void SpawnBullet() override;
  /// Ends the running burst, if any.
  void Stop() override;
  /// A burst is running.
  bool IsBursting() const { return disposable.has_value(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  /// The running burst's timer, or none.
  std::optional<Engine::Subscription> disposable;
};

}  // namespace Game
