/*
 * Builds a whole bullet from code on an empty root object: a kinematic body with a sphere
 * collider, the slug's mesh, a trail, flying sparks and an impact effect. One function makes both
 * kinds, taking colours and sizes from one of two constant looks and choosing the particle numbers
 * by the same explosive flag. The parts are children of the root, and the bullet component
 * receives pointers to them as they are made. The impact effect is a small tree of its own that is
 * left inactive at the end.
 */
#include "content/templates/BulletTemplate.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "game/bullets/Bullet.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

// Colours of the slug, its trail, sparks and impact; sizes in units; the trail's life in flight
// (cut to the bullet's stopped duration when it stops).
struct Look {
  Color body, nose, trailStart, trailEnd, spark, hit, hitEnd;
  float length, radius, trailWidth, trailSeconds;
};

// Values follow the order of the fields: seven colours, then length, radius, trail width and trail
// seconds. The end colours of the trail and the hit have zero alpha, so both fade out.
const Look NORMAL{{1.0f, 0.78f, 0.3f, 1},
                  {1.0f, 0.93f, 0.6f, 1},
                  {1.0f, 0.95f, 0.7f, 1},
                  {1.0f, 0.6f, 0.15f, 0},
                  {1.0f, 0.85f, 0.4f, 1},
                  {1.0f, 0.9f, 0.6f, 1},
                  {0.6f, 0.55f, 0.5f, 0},
                  0.7f,
                  0.12f,
                  0.35f,
                  0.3f};
// Against the normal slug, the shell is longer (1.1 to 0.7) and thicker (0.22 to 0.12), with a
// wider trail that lasts longer.
const Look EXPLOSIVE{{0.35f, 0.42f, 0.2f, 1},
                     {0.9f, 0.15f, 0.1f, 1},
                     {1.0f, 0.7f, 0.3f, 1},
                     {0.4f, 0.4f, 0.4f, 0},
                     {1.0f, 0.55f, 0.1f, 1},
                     {1.0f, 0.8f, 0.3f, 1},
                     {0.25f, 0.2f, 0.2f, 0},
                     1.1f,
                     0.22f,
                     0.6f,
                     0.45f};

std::shared_ptr<Engine::Mesh> SlugMesh(const Look& look) {
  Engine::MeshBuilder b;
  // Along +z: a cylinder body with a cone nose.
  const float bodyLength = look.length * 0.65f;
  // The shapes below are laid out along y; a quarter turn about x carries +y to +z, the way the
  // slug points.
  b.SetTransform(Engine::Rotate(Engine::Matrix4(1.0f), Engine::Mathf::PI * 0.5f, Vector3(1, 0, 0)));
  // Body and nose share the length 65 to 35 and meet without a gap, centred on the origin. For the
  // normal slug of 0.7 the body is 0.455 long and runs from -0.35 to 0.105, and the nose runs from
  // there to 0.35.
  b.AddCylinder(Vector3(0, -look.length * 0.5f + bodyLength * 0.5f, 0), look.radius, bodyLength, 8, look.body);
  b.AddCone(Vector3(0, look.length * 0.5f - (look.length - bodyLength) * 0.5f, 0), look.radius,
            look.length - bodyLength, 8, look.nose);
  return b.Build("BulletSlug");
}

// The new object copies its parent's layer, so the parent's layer must be set before this is
// called.
Engine::ParticleSystem& Particles(Engine::GameObject& parent, const char* name) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(parent.Layer());
  return o.AddComponent<Engine::ParticleSystem>();
}

}  // namespace

void BulletTemplate::Register() {
  // The registered path gives the normal bullet only; the explosive one needs a call to Build with
  // its type.
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) { Build(root, Game::Data::BulletType::Normal); });
}

void BulletTemplate::Build(Engine::GameObject& root, Game::Data::BulletType type) {
  const bool explosive = type == Game::Data::BulletType::Explosive;
  const Look& look = explosive ? EXPLOSIVE : NORMAL;
  Engine::World& world = root.world();
  root.SetName(explosive ? "ExplosiveBullet" : "Bullet");
  // Set before any child is made, because the model and the effects copy the root's layer.
  root.SetLayer(Engine::Layers::NameToLayer("Bullet"));

  auto& body = root.AddComponent<Engine::Rigidbody>();
  // A kinematic body is not moved by forces or gravity, so the bullet's path is left to code.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  // 0.15 for the normal bullet, 0.225 for the shell.
  root.AddComponent<Engine::SphereCollider>().SetRadius(explosive ? RADIUS * 1.5f : RADIUS);

  auto& bullet = root.AddComponent<Game::Bullet>();
  bullet.bulletType = type;

  // The slug: unlit so that it glows whatever the light.
  auto material = std::make_shared<Engine::Material>("BulletModel", Engine::Colors::White,
                                                     explosive ? Engine::ShadingMode::Lit : Engine::ShadingMode::Unlit);
  Engine::GameObject& model = world.CreateGameObject("Model", &root.transform());
  model.SetLayer(root.Layer());
  // Only the normal slug's material is unlit; the shell's is lit. The material is white for both,
  // the colours being in the mesh.
  model.AddComponent<Engine::MeshRenderer>(SlugMesh(look), material);
  bullet.bulletModel = &model;

  auto& trail = root.AddComponent<Engine::TrailRenderer>();
  trail.SetDuration(look.trailSeconds);
  trail.SetStartWidth(look.trailWidth);
  // Zero at the end tapers the trail to a point.
  trail.SetEndWidth(0);
  trail.SetStartColor(look.trailStart);
  trail.SetEndColor(look.trailEnd);
  trail.SetMinVertexDistance(0.3f);
  bullet.trail = &trail;

  // Sparks thrown back from the slug while it flies.
  auto& sparks = Particles(root, "Sparks");
  // A half turn about y makes the cone open along -z, behind the slug.
  sparks.transform().SetLocalRotation(Engine::AngleAxis(180, Vector3(0, 1, 0)));
  {
    Engine::ParticleSettings& p = sparks.Settings();
    // In world space the sparks stay where they were thrown instead of being carried along with
    // the bullet.
    p.simulationSpace = Engine::SimulationSpace::World;
    p.rateOverTime = explosive ? 90.0f : 60.0f;
    p.startLifetime = Engine::FloatRange(0.08f, explosive ? 0.35f : 0.18f);
    p.startSpeed = Engine::FloatRange(2, 8);
    p.startSize = Engine::FloatRange(explosive ? 0.25f : 0.12f, explosive ? 0.6f : 0.25f);
    p.startColor = Engine::ColorRange(look.spark, Color(1, 1, 0.8f, 1));
    p.colorOverLifetime = Engine::Gradient::Between(Engine::Colors::White, Color(1, 1, 1, 0));
    p.shape = Engine::ParticleShape::Cone;
    p.angle = 20;
    // Ample for the rate: the shell emits 90 a second for at most 0.35 s each, about 32 alive at
    // once.
    p.maxParticles = 64;
  }
  bullet.sparkFX = &sparks;

  // The impact: a flash with a spray along the effect's up axis (the contact's normal).
  auto& hit = Particles(root, "HitFx");
  {
    Engine::ParticleSettings& p = hit.Settings();
    // With no looping, no emission over time and one burst at time 0, each play gives a single
    // puff. The spray and the core are set up the same way.
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.3f;
    p.rateOverTime = 0;
    p.simulationSpace = Engine::SimulationSpace::World;
    p.shape = Engine::ParticleShape::Sphere;
    p.radius = explosive ? 1.5f : 0.1f;
    p.bursts = {Engine::ParticleBurst{0, explosive ? 40 : 6}};
    p.startLifetime = Engine::FloatRange(explosive ? 0.4f : 0.1f, explosive ? 0.9f : 0.2f);
    p.startSpeed = Engine::FloatRange(explosive ? 4.0f : 0.5f, explosive ? 14.0f : 1.5f);
    p.startSize = Engine::FloatRange(explosive ? 2.5f : 0.5f, explosive ? 5.0f : 0.9f);
    p.startColor = Engine::ColorRange(look.hit, Color(1, 1, 0.9f, 1));
    p.colorOverLifetime =
        explosive ? Engine::Gradient{{0, Engine::Colors::White}, {0.4f, Color(1, 0.55f, 0.15f, 1)}, {1, look.hitEnd}}
                  : Engine::Gradient::Between(Engine::Colors::White, look.hitEnd);
    // The explosion's puffs grow as they fade, from at most 5 units to 8, while the normal hit
    // shrinks to under a third.
    p.sizeOverLifetime = Engine::Curve::Linear(1, explosive ? 1.6f : 0.3f);
    p.maxParticles = 64;
  }
  auto& spray = Particles(hit.gameObject(), "Spray");
  // A quarter turn back about x carries the cone's +z to the effect's +y, so the spray leaves
  // along the normal when the effect's up axis is laid on it.
  spray.transform().SetLocalRotation(Engine::AngleAxis(-90, Vector3(1, 0, 0)));
  {
    Engine::ParticleSettings& p = spray.Settings();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.3f;
    p.rateOverTime = 0;
    p.simulationSpace = Engine::SimulationSpace::World;
    p.shape = Engine::ParticleShape::Cone;
    p.angle = 35;
    p.bursts = {Engine::ParticleBurst{0, explosive ? 30 : 14}};
    p.startLifetime = Engine::FloatRange(0.2f, explosive ? 0.8f : 0.45f);
    p.startSpeed = Engine::FloatRange(explosive ? 8.0f : 4.0f, explosive ? 20.0f : 10.0f);
    p.startSize = Engine::FloatRange(explosive ? 0.4f : 0.12f, explosive ? 0.9f : 0.3f);
    p.startColor = Engine::ColorRange(look.spark, Color(0.8f, 0.75f, 0.7f, 1));
    // Pulls the debris down in an arc, harder than plain gravity would.
    p.gravityModifier = 1.5f;
    p.colorOverLifetime = Engine::Gradient::Between(Engine::Colors::White, Color(1, 1, 1, 0));
    p.maxParticles = 64;
  }
  if (explosive) {
    // A white-hot core that flashes before the fire spreads.
    auto& core = Particles(hit.gameObject(), "Core");
    Engine::ParticleSettings& p = core.Settings();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.2f;
    p.rateOverTime = 0;
    p.simulationSpace = Engine::SimulationSpace::World;
    p.shape = Engine::ParticleShape::Sphere;
    p.radius = 0.8f;
    p.bursts = {Engine::ParticleBurst{0, 12}};
    p.startLifetime = Engine::FloatRange(0.12f, 0.3f);
    p.startSpeed = Engine::FloatRange(1, 4);
    p.startSize = Engine::FloatRange(2.0f, 3.5f);
    p.startColor = Engine::ColorRange(Color(1, 1, 0.85f, 1), Color(1, 0.9f, 0.4f, 1));
    p.colorOverLifetime = Engine::Gradient::Between(Engine::Colors::White, Color(1, 0.7f, 0.2f, 0));
    p.sizeOverLifetime = Engine::Curve::Linear(0.6f, 1.4f);
    // Drawn after the fire and the spray, which keep the default order, so that the flash is not
    // hidden behind them.
    core.SetSortingOrder(1);
  }
  // Done last, with the spray and the core already below it, so one call hides all of them. The
  // effect must be activated before it can show.
  hit.gameObject().SetActive(false);
  bullet.hitFx = &hit;
}

}  // namespace Content
