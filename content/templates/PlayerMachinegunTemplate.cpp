/*
 * Describes the machine gun as a PlayerLook (mesh, collider, muzzle, laser and the controller to
 * add) and leaves the assembly of the object to PlayerTemplate::Build. The look is made anew each
 * time the template is built. Its lengths are unscaled; Build multiplies them by GUN_SCALE.
 */
#include "content/templates/PlayerMachinegunTemplate.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"
#include "engine/resources/Templates.h"
#include "game/guns/MachineGunController.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

PlayerLook Look() {
  const Color olive(0.3f, 0.4f, 0.2f, 1), darkOlive(0.18f, 0.25f, 0.13f, 1), black(0.08f, 0.08f, 0.08f, 1);
  Engine::MeshBuilder b;
  b.AddBox({0, 0.08f, -0.15f}, {0.32f, 0.36f, 1.2f}, olive);
  b.AddBox({0, 0, -1.0f}, {0.22f, 0.34f, 0.55f}, darkOlive);
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.1f, 0.75f}));
  b.AddCylinder({0, 0, 0}, 0.13f, 0.7f, 8, darkOlive);
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.1f, 1.25f}));
  b.AddCylinder({0, 0, 0}, 0.055f, 0.6f, 8, black);
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.1f, 1.55f}));
  b.AddCylinder({0, 0, 0}, 0.085f, 0.14f, 8, black);
  b.SetTransform(PlayerTemplate::AlongX({0, -0.3f, 0.05f}));
  b.AddCylinder({0, 0, 0}, 0.3f, 0.26f, 12, Color(0.45f, 0.5f, 0.25f, 1));
  b.SetTransform(PlayerTemplate::AlongX({0, -0.3f, 0.05f}));
  b.AddCylinder({0, 0, 0}, 0.12f, 0.3f, 8, black);
  b.SetTransform(PlayerTemplate::Tilted({0, -0.25f, -0.55f}, -15));
  b.AddBox({0, 0, 0}, {0.18f, 0.4f, 0.22f}, black);
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.38f, -0.25f}));
  b.AddCylinder({0, 0, 0}, 0.075f, 0.5f, 8, black);
  // The sign of x also turns each leg about z, by 0.24 radians (about 14 degrees) either way, so
  // that the feet spread outwards.
  for (float x : {-0.12f, 0.12f}) {
    b.SetTransform(Engine::Rotate(PlayerTemplate::Tilted({x, -0.14f, 1.0f}, 20), x * 2, Vector3(0, 0, 1)));
    b.AddBox({0, 0, 0}, {0.035f, 0.4f, 0.035f}, black);
  }
  // A transform holds until it is replaced; without the reset the scope's mount would land at the
  // last leg.
  b.ResetTransform();
  b.AddBox({0, 0.3f, -0.25f}, {0.06f, 0.1f, 0.08f}, black);
  PlayerLook look;
  look.gunType = Game::Data::GunType::Machinegun;
  look.model = b.Build("Machinegun");
  look.colliderCenter = {0, -0.07f, 0.25f};
  look.colliderSize = {0.4f, 1.0f, 2.8f};
  // Just ahead of the barrel's tip, which ends at z 1.55 + 0.07 = 1.62. The laser likewise starts
  // 0.01 in front of the scope. Move these points along with the parts.
  look.muzzle = {0, 0.1f, 1.63f};
  look.hasLaser = true;
  look.laserOrigin = {0, 0.38f, 0.01f};
  look.addGun = [](Engine::GameObject& root) -> Game::GunController& {
    return root.AddComponent<Game::MachineGunController>();
  };
  return look;
}

}  // namespace

void PlayerMachinegunTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) { PlayerTemplate::Build(root, Look()); });
}

}  // namespace Content
