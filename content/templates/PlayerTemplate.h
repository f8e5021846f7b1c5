#pragma once
// What the four player templates share: the flying gun's body and collision shape, its gun
// controller, the Player and PlayerView, the model, the muzzle, an optional laser sight, and the
// effects the view plays (got-hit sparks and the road puff on the object; muzzle flash, spray
// and break effect as templates). The collision shape is also the trigger volume: the sea and
// the blades are triggers, and their entries come through it. Its surface never bounces: the
// bounce off the road is the player's own.
//
// Layout of an instance ("Player_Pistol"), on the player layer, tagged "Player":
//   Rigidbody (interpolated), BoxCollider, <gun controller>, Player, PlayerView
//   Model         the gun, muzzle along +z, centred on the body's origin
//     Muzzle      the nozzle and the flash anchor
//     Laser       (guns with a sight) a one-unit red beam along +z, stretched by Laser
//   GotHit        sparks, inactive until a blade strikes
//   Puff          road dust, inactive until the first impact
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "game/data/GunType.h"

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

namespace Game {
class GunController;
}

namespace Content {

/// A gun's look at one unit per model unit (PlayerTemplate scales it by GUN_SCALE).
struct PlayerLook {
  Game::Data::GunType gunType = Game::Data::GunType::Pistol;
  /// The gun's model (vertex colours, lit).
  std::shared_ptr<Engine::Mesh> model;
  /// The collision box, in the model's frame.
  Engine::Vector3 colliderCenter{0, 0, 0};
  Engine::Vector3 colliderSize{0.3f, 0.6f, 1.5f};
  /// The muzzle point in the model's frame.
  Engine::Vector3 muzzle{0, 0, 1};
  /// Where the laser leaves the sight; no laser when `hasLaser` is false.
  bool hasLaser = false;
  Engine::Vector3 laserOrigin{0, 0, 0};
  /// The bullet template's path.
  const char* bullet = "Prefabs/Bullet";
  /// Adds the gun controller to the root.
  std::function<Game::GunController&(Engine::GameObject& root)> addGun;
};

class PlayerTemplate {
 public:
  /// Every look is drawn at one unit to about 2 (a pistol is 1.5 long) and built this many times
  /// larger, so that the gun reads beside people 5 to 9 units tall.
  static constexpr float GUN_SCALE = 2.0f;
  /// The path of the player template of a gun ("Prefabs/Player_Machinegun", from its row); the
  /// pistol's for a value outside the enumeration.
  static const char* PathOf(Game::Data::GunType gunType);
  /// Fills `root` as described above.
  static void Build(Engine::GameObject& root, const PlayerLook& look);

  /// Model-building frames: a piece built along +y at the origin, turned to run along +z
  /// (barrels, tubes) and moved to `center`; a piece tilted by `degrees` about x at `center`.
  static Engine::Matrix4 AlongZ(const Engine::Vector3& center);
  static Engine::Matrix4 AlongX(const Engine::Vector3& center);
  static Engine::Matrix4 Tilted(const Engine::Vector3& center, float degrees);
};

}  // namespace Content
