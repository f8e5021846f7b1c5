#pragma once
// A player on a gun body: the flight fixture plus a Player (and the gun controller of the
// chosen gun) fed by hand-made tap and level-end streams.
#include "engine/streams/Subject.h"
#include "game/guns/LauncherController.h"
#include "game/guns/MachineGunController.h"
#include "game/guns/PistolController.h"
#include "game/guns/ShotgunController.h"
#include "game/player/Player.h"
#include "tests/support/FlightFixture.h"

namespace PlayerTest {

class PlayerFixture : public ::Test::FlightFixture {
 public:
  /// An active player of gun `gunId` (also the saved choice) at `position`, muzzle along
  /// `forward`. `beforePlayer` runs on the inactive object before the Player is added.
  template <class Before = void (*)(Engine::GameObject&)>
  Game::Player& MakePlayer(
      int gunId, const Engine::Vector3& position, const Engine::Vector3& forward = {0, 0, 1},
      Before beforePlayer = [](Engine::GameObject&) {}) {
    userData->data.currentGunId = gunId;
    Engine::GameObject& o = GunBody(position, forward);
    Game::GunController* gun = nullptr;
    switch (gunId) {
      case 1: gun = &o.AddComponent<Game::ShotgunController>(); break;
      case 2: gun = &o.AddComponent<Game::MachineGunController>(); break;
      case 3: gun = &o.AddComponent<Game::LauncherController>(); break;
      default: gun = &o.AddComponent<Game::PistolController>(); break;
    }
    gun->bulletPrefab = Engine::TemplateRef(BULLET);
    beforePlayer(o);
    Game::Player& player = o.AddComponent<Game::Player>();
    player.InitializeStream(taps.AsObservable(), levelEnd.AsObservable());
    o.SetActive(true);
    return player;
  }
  static Engine::Rigidbody& Body(Game::Player& p) { return *p.GetComponent<Engine::Rigidbody>(); }
  void Tap() { taps.OnNext({100, 100}); }

  Engine::Subject<Engine::Vector2> taps;
  Engine::Subject<Engine::Unit> levelEnd;
};

}  // namespace PlayerTest
