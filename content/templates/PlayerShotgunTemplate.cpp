/*
 * Models the shotgun and registers a builder for it under PATH. Look() describes the gun in
 * unscaled model units and PlayerTemplate::Build makes the object from that description.
 * `hasLaser` keeps its default of false, so Build adds no beam.
 */
#include "content/templates/PlayerShotgunTemplate.h"

#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/resources/Templates.h"
#include "game/guns/ShotgunController.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

PlayerLook Look() {
  const Color steel(0.72f, 0.74f, 0.78f, 1), wood(0.6f, 0.33f, 0.13f, 1), dark(0.2f, 0.2f, 0.22f, 1);
  Engine::MeshBuilder b;
  for (float x : {-0.09f, 0.09f}) {
    b.SetTransform(PlayerTemplate::AlongZ({x, 0.12f, 0.5f}));
    b.AddCylinder({0, 0, 0}, 0.085f, 1.8f, 10, steel);
    // The barrel ends at 0.5 + 1.8 / 2 = 1.4. This thin dark disc is centred at 1.41, so it shows
    // just past the end as the bore.
    b.SetTransform(PlayerTemplate::AlongZ({x, 0.12f, 1.41f}));
    b.AddCylinder({0, 0, 0}, 0.06f, 0.03f, 10, Color(0.05f, 0.05f, 0.05f, 1));
  }
  b.ResetTransform();
  b.AddBox({0, 0.22f, 0.5f}, {0.06f, 0.03f, 1.8f}, Color(0.5f, 0.52f, 0.56f, 1));
  b.AddBox({0, 0.05f, -0.55f}, {0.3f, 0.34f, 0.6f}, dark);
  b.AddBox({0, -0.04f, 0.35f}, {0.32f, 0.18f, 0.7f}, wood);
  b.SetTransform(PlayerTemplate::Tilted({0, -0.1f, -1.15f}, 12));
  b.AddBox({0, 0, 0}, {0.26f, 0.36f, 0.8f}, Color(0.55f, 0.3f, 0.12f, 1));
  // Placed in the stock's tilted frame, so the butt plate stays flush with the stock if the angle
  // changes.
  b.AddBox({0, 0, -0.42f}, {0.28f, 0.4f, 0.06f}, Color(0.08f, 0.08f, 0.08f, 1));
  b.ResetTransform();
  b.AddBox({0, -0.17f, -0.55f}, {0.05f, 0.1f, 0.25f}, dark);
  PlayerLook look;
  look.gunType = Game::Data::GunType::Shotgun;
  look.model = b.Build("Shotgun");
  look.colliderCenter = {0, 0, -0.05f};
  look.colliderSize = {0.36f, 0.55f, 3.0f};
  // x is 0: shots leave from between the two barrels, not from one of them.
  look.muzzle = {0, 0.12f, 1.45f};
  look.addGun = [](Engine::GameObject& root) -> Game::GunController& {
    auto& gun = root.AddComponent<Game::ShotgunController>();
    gun.bulletCountRange = {3, 6};
    gun.extraBulletCount = 2;
    return gun;
  };
  return look;
}

}  // namespace

void PlayerShotgunTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) { PlayerTemplate::Build(root, Look()); });
}

}  // namespace Content
