/*
 * Models the pistol from coloured boxes and one short cylinder and registers a builder for it
 * under PATH. Look() gathers the mesh, collision box, muzzle, laser origin and a function that
 * adds the gun controller, in unscaled model units; PlayerTemplate::Build turns them into the
 * finished object. Look() is called inside the registered callback, so the mesh is built anew each
 * time that runs.
 */
#include "content/templates/PlayerPistolTemplate.h"

#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/resources/Templates.h"
#include "game/guns/PistolController.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

PlayerLook Look() {
  const Color slide(0.16f, 0.17f, 0.2f, 1), frame(0.08f, 0.08f, 0.1f, 1), grip(0.95f, 0.5f, 0.12f, 1);
  Engine::MeshBuilder b;
  b.AddBox({0, 0.16f, 0.15f}, {0.26f, 0.24f, 1.25f}, slide);
  b.AddBox({0, 0.29f, 0.15f}, {0.18f, 0.03f, 1.15f}, Color(0.34f, 0.35f, 0.4f, 1));
  b.AddBox({0, 0.32f, 0.72f}, {0.05f, 0.06f, 0.06f}, frame);
  b.AddBox({0, 0.32f, -0.4f}, {0.18f, 0.06f, 0.06f}, frame);
  b.AddBox({0, 0, 0.1f}, {0.24f, 0.12f, 1.05f}, frame);
  b.SetTransform(PlayerTemplate::AlongZ({0, 0.16f, 0.8f}));
  b.AddCylinder({0, 0, 0}, 0.07f, 0.06f, 8, Color(0.02f, 0.02f, 0.02f, 1));
  b.SetTransform(PlayerTemplate::Tilted({0, -0.33f, -0.33f}, -18));
  b.AddBox({0, 0, 0}, {0.25f, 0.62f, 0.32f}, grip);
  b.ResetTransform();
  b.AddBox({0, -0.15f, 0.08f}, {0.06f, 0.05f, 0.34f}, frame);
  b.AddBox({0, -0.1f, 0.02f}, {0.04f, 0.12f, 0.04f}, frame);
  b.AddBox({0, -0.11f, 0.47f}, {0.15f, 0.12f, 0.32f}, Color(0.85f, 0.1f, 0.08f, 1));
  PlayerLook look;
  look.gunType = Game::Data::GunType::Pistol;
  look.model = b.Build("Pistol");
  look.colliderCenter = {0, -0.16f, 0.1f};
  look.colliderSize = {0.3f, 1.0f, 1.4f};
  // Just ahead of the slide, whose front face is at 0.15 + 1.25 / 2 = 0.775.
  look.muzzle = {0, 0.16f, 0.85f};
  look.hasLaser = true;
  // 0.01 in front of the red sight box, which ends at 0.47 + 0.32 / 2 = 0.63.
  look.laserOrigin = {0, -0.11f, 0.64f};
  look.addGun = [](Engine::GameObject& root) -> Game::GunController& {
    return root.AddComponent<Game::PistolController>();
  };
  return look;
}

}  // namespace

void PlayerPistolTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) { PlayerTemplate::Build(root, Look()); });
}

}  // namespace Content
