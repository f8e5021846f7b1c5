/*
 * Turns a PlayerLook into a complete player gun, so that the gun templates differ only in the look
 * they pass. Build puts the body, the collider, the gun controller, the player and its view on the
 * root, and hangs the model with its muzzle and optional laser below it. The look is in unscaled
 * units and GUN_SCALE is applied here to the mesh, the collider and the anchor points, while the
 * objects keep a scale of one. The matrix helpers serve the look builders, which use them to place
 * parts of their meshes.
 */
#include "content/templates/PlayerTemplate.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/templates/GunBreakTemplate.h"
#include "content/templates/MuzzleFlashTemplate.h"
#include "content/templates/MuzzleSprayTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/guns/GunController.h"
#include "game/guns/Laser.h"
#include "game/player/Player.h"
#include "game/player/PlayerView.h"

namespace Content {

namespace {

constexpr int PLAYER_LAYER = 8;
/// The beam's thickness (world units).
constexpr float LASER_WIDTH = 0.06f;

// One white material serves all guns, as the colours come from the meshes.
std::shared_ptr<Engine::Material> GunMaterial() {
  static auto material = std::make_shared<Engine::Material>("Gun", Engine::Colors::White);
  return material;
}

std::shared_ptr<Engine::Material> LaserMaterial() {
  static auto material = [] {
    auto m = std::make_shared<Engine::Material>("Laser", Engine::Color(1, 0.12f, 0.1f, 0.75f),
                                                Engine::ShadingMode::Unlit, Engine::RenderMode::Transparent);
    m->SetReceivesFog(false);
    return m;
  }();
  return material;
}

// A unit box from z 0 to 1 rather than centred, so the object's z scale is the beam's length and
// the beam grows away from its origin.
std::shared_ptr<Engine::Mesh> BeamMesh() {
  static auto mesh = Engine::MeshBuilder().AddBox({0, 0, 0.5f}, {1, 1, 1}).Build("LaserBeam");
  return mesh;
}

// Sets the layer on each child itself, so the parts do not depend on inheriting it from the root.
Engine::GameObject& Child(Engine::GameObject& parent, const char* name, const Engine::Vector3& localPosition) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(PLAYER_LAYER);
  o.transform().SetLocalPosition(localPosition);
  return o;
}

/// Red and white sparks thrown out when a blade strikes.
Engine::ParticleSystem& GotHitFx(Engine::GameObject& root) {
  Engine::GameObject& o = Child(root, "GotHit", {0, 0, 0});
  Engine::ParticleSettings s;
  s.duration = 0.4f;
  s.looping = false;
  s.playOnAwake = false;
  s.rateOverTime = 0;
  // One burst of 28 at time 0 and a rate of 0: the sparks come all at once.
  s.bursts = {{0, 28}};
  s.shape = Engine::ParticleShape::Sphere;
  s.radius = 0.3f;
  s.startLifetime = {0.25f, 0.5f};
  s.startSpeed = {6, 12};
  s.startSize = {0.15f, 0.35f};
  s.startColor = {Engine::Color(1, 0.15f, 0.1f, 1), Engine::Color(1, 0.95f, 0.8f, 1)};
  s.colorOverLifetime = Engine::Gradient{{0, Engine::Color(1, 1, 1, 1)}, {1, Engine::Color(1, 1, 1, 0)}};
  s.sizeOverLifetime = Engine::Curve::Linear(1, 0.3f);
  // In world space the sparks stay where they were thrown while the gun moves on.
  s.simulationSpace = Engine::SimulationSpace::World;
  auto& fx = o.AddComponent<Engine::ParticleSystem>(s);
  // Inactive and with playOnAwake off, so nothing plays when the gun is built; whoever uses the
  // effect has to activate the object first.
  o.SetActive(false);
  return fx;
}

/// Dust kicked up where the gun hits the road.
Engine::ParticleSystem& PuffFx(Engine::GameObject& root) {
  Engine::GameObject& o = Child(root, "Puff", {0, 0, 0});
  Engine::ParticleSettings s;
  s.duration = 0.8f;
  s.looping = false;
  s.playOnAwake = false;
  s.rateOverTime = 0;
  s.bursts = {{0, 16}};
  s.shape = Engine::ParticleShape::Sphere;
  s.radius = 0.4f;
  s.startLifetime = {0.5f, 0.9f};
  s.startSpeed = {1.5f, 3.5f};
  s.startSize = {0.5f, 0.9f};
  s.startColor = {Engine::Color(0.85f, 0.8f, 0.7f, 0.9f), Engine::Color(0.95f, 0.92f, 0.85f, 0.9f)};
  s.colorOverLifetime = Engine::Gradient{{0, Engine::Color(1, 1, 1, 1)}, {1, Engine::Color(1, 1, 1, 0)}};
  // The cloud swells while it fades: a grain that starts at size 0.5 goes from 0.3 to 0.8. The
  // slightly negative gravity lets it drift upwards.
  s.sizeOverLifetime = Engine::Curve::Linear(0.6f, 1.6f);
  s.gravityModifier = -0.05f;
  s.simulationSpace = Engine::SimulationSpace::World;
  auto& fx = o.AddComponent<Engine::ParticleSystem>(s);
  o.SetActive(false);
  return fx;
}

}  // namespace

// A gun type whose row has no template path gets the pistol's, so callers need not handle null for
// it.
const char* PlayerTemplate::PathOf(Game::Data::GunType gunType) {
  const char* path = Game::Data::GunRowOf(gunType).templatePath;
  return path ? path : Game::Data::GunRowOf(Game::Data::GunType::Pistol).templatePath;
}

// Turns a part built along y to point along +z, about its own centre, because the translation is
// applied after the turn. With centre (0, 0.1, 0.75) the point (0, 0.35, 0) lands at (0, 0.1,
// 1.1).
Engine::Matrix4 PlayerTemplate::AlongZ(const Engine::Vector3& center) {
  return Engine::Rotate(glm::translate(Engine::Matrix4(1), center), Engine::Mathf::PI / 2, Engine::Vector3(1, 0, 0));
}

// The same for the x axis: the negative quarter turn about z takes +y to +x.
Engine::Matrix4 PlayerTemplate::AlongX(const Engine::Vector3& center) {
  return Engine::Rotate(glm::translate(Engine::Matrix4(1), center), -Engine::Mathf::PI / 2, Engine::Vector3(0, 0, 1));
}

// Positive degrees lean the top towards +z: at 20 degrees a point 0.2 above the centre moves about
// 0.07 forwards.
Engine::Matrix4 PlayerTemplate::Tilted(const Engine::Vector3& center, float degrees) {
  return Engine::Rotate(glm::translate(Engine::Matrix4(1), center), degrees * Engine::Mathf::Deg2Rad,
                        Engine::Vector3(1, 0, 0));
}

// The look must bring a model and an addGun function, as both are used without a test; the laser
// is optional.
void PlayerTemplate::Build(Engine::GameObject& root, const PlayerLook& look) {
  root.SetLayer(PLAYER_LAYER);
  root.SetTag("Player");
  auto& rb = root.AddComponent<Engine::Rigidbody>();
  rb.SetMass(1);
  rb.SetDrag(0);
  rb.SetAngularDrag(0.05f);
  // Steps come 50 a second and frames 60: the tumbling gun is drawn between its last two steps.
  rb.SetInterpolation(true);
  auto& shape = root.AddComponent<Engine::BoxCollider>();
  shape.SetCenter(look.colliderCenter * GUN_SCALE);
  shape.SetSize(look.colliderSize * GUN_SCALE);
  // The road bounce is the player's own (bouncePower): the surface itself never bounces, whatever
  // it lands on.
  Engine::PhysicsMaterial surface;
  surface.bounciness = 0;
  // Taking the minimum of the two surfaces makes the result 0 even against a bouncy one; an
  // average would let some of its bounce through.
  surface.bounceCombine = Engine::PhysicsMaterialCombine::Minimum;
  shape.SetMaterial(surface);

  // The mesh itself is scaled, not its object: the laser below takes world lengths.
  auto mesh = Engine::MeshBuilder()
                  .AddMesh(*look.model, glm::scale(Engine::Matrix4(1), Engine::Vector3(GUN_SCALE)))
                  .Build(look.model->Name());
  Engine::GameObject& model = Child(root, "Model", {0, 0, 0});
  model.AddComponent<Engine::MeshRenderer>(mesh, GunMaterial());
  // The muzzle and the laser hang under the model, not the root, so they follow whatever is done
  // to the model's transform.
  Engine::GameObject& muzzle = Child(model, "Muzzle", look.muzzle * GUN_SCALE);
  if (look.hasLaser) {
    Engine::GameObject& beam = Child(model, "Laser", look.laserOrigin * GUN_SCALE);
    // Starts the beam at its length for no hit, so it has a sensible size from the start.
    beam.transform().SetLocalScale({LASER_WIDTH, LASER_WIDTH, Game::Laser::NO_HIT_LENGTH});
    beam.AddComponent<Engine::MeshRenderer>(BeamMesh(), LaserMaterial());
    beam.AddComponent<Game::Laser>().maxLength = 100;
  }

  Game::GunController& gun = look.addGun(root);
  // Shots and the muzzle flash share this one transform, so moving the look's muzzle point moves
  // both.
  gun.nozzle = &muzzle.transform();
  gun.bulletPrefab = Engine::TemplateRef(look.bullet);

  auto& player = root.AddComponent<Game::Player>();
  auto& view = root.AddComponent<Game::PlayerView>();
  view.player = &player;
  view.flashFxPrefab = Engine::TemplateRef(MuzzleFlashTemplate::PATH);
  view.flashSprayFxPrefab = Engine::TemplateRef(MuzzleSprayTemplate::PATH);
  view.breakFxPrefab = Engine::TemplateRef(GunBreakTemplate::PATH);
  view.flashFxAnchor = &muzzle.transform();
  view.gunModel = &model;
  // The two effects are children of the root and not of the model, so they can still show when the
  // model is switched off.
  view.gotHitFx = &GotHitFx(root);
  view.puffFx = &PuffFx(root);
  view.gunType = look.gunType;
}

}  // namespace Content
