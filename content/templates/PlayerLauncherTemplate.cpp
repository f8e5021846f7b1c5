/*
 * Describes one gun as a PlayerLook and hands it to the shared PlayerTemplate builder. Look merges
 * the primitives into a single coloured mesh and adds the collider, muzzle, laser, bullet and
 * controller. It runs on each build, so each gun gets a fresh mesh.
 */
#include "content/templates/PlayerLauncherTemplate.h"

#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/resources/Templates.h"
#include "game/guns/LauncherController.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

PlayerLook Look() {
  const Color khaki(0.74f, 0.64f, 0.38f, 1), red(0.9f, 0.16f, 0.1f, 1), black(0.08f, 0.08f, 0.08f, 1);
  Engine::MeshBuilder b;
  // The transform applies to each shape added until it is replaced, so it is set anew for each
  // part of the tube.
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.05f, 0}));
  b.AddCylinder({0, 0, 0}, 0.2f, 2.2f, 10, khaki);
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.05f, 0.6f}));
  b.AddCylinder({0, 0, 0}, 0.215f, 0.1f, 10, Color(0.5f, 0.43f, 0.25f, 1));
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.05f, -1.12f}));
  b.AddCylinder({0, 0, 0}, 0.26f, 0.16f, 10, Color(0.25f, 0.25f, 0.25f, 1));
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.05f, 1.16f}));
  b.AddCylinder({0, 0, 0}, 0.23f, 0.12f, 10, Color(0.6f, 0.1f, 0.08f, 1));
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.05f, 1.46f}));
  b.AddCone({0, 0, 0}, 0.25f, 0.5f, 10, red);
  b.SetTransform(PlayerTemplate::Tilted({0, -0.3f, -0.1f}, -10));
  b.AddBox({0, 0, 0}, {0.14f, 0.38f, 0.18f}, black);
  // Without the reset the next boxes would inherit the grip's tilt and offset.
  b.ResetTransform();
  b.AddBox({0, -0.26f, 0.45f}, {0.12f, 0.3f, 0.14f}, black);
  b.AddBox({-0.25f, 0.2f, 0.25f}, {0.1f, 0.18f, 0.3f}, black);
  PlayerLook look;
  look.gunType = Game::Data::GunType::Launcher;
  look.model = b.Build("Launcher");
  look.colliderCenter = {0, -0.1f, 0.25f};
  look.colliderSize = {0.52f, 0.8f, 2.9f};
  // Just ahead of the warhead's tip (1.46 + 0.25 = 1.71) and the collider's front (0.25 + 1.45 =
  // 1.70). Move it along with either.
  look.muzzle = {0, 0.05f, 1.72f};
  look.hasLaser = true;
  look.laserOrigin = {-0.25f, 0.2f, 0.41f};
  look.bullet = "Prefabs/ExplosiveBullet";
  look.addGun = [](Engine::GameObject& root) -> Game::GunController& {
    return root.AddComponent<Game::LauncherController>();
  };
  return look;
}

}  // namespace

void PlayerLauncherTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) { PlayerTemplate::Build(root, Look()); });
}

}  // namespace Content
