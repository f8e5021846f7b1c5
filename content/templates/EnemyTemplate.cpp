/*
 * Registers the builder that assembles an enemy on an empty root object: colliders, living model,
 * props, hand targets, ragdoll and two particle effects. The steps lean on each other in order,
 * since the bones returned by PersonRig carry the head's trigger, the gun, the sword and the
 * shield. The three prop meshes are built on first use and shared between enemies, while the
 * materials are made anew in each run of the builder. Pointers to the finished parts are stored in
 * Enemy and EnemyView as it goes, and those two components work through them afterwards.
 */
#include "content/templates/EnemyTemplate.h"

#include <memory>

#include "content/templates/EnemyClips.h"
#include "content/templates/PersonRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Templates.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyView.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

const Color RAGDOLL_COLOR{0.78f, 0.76f, 0.74f, 1};

// Props hang from the right hand along its -y (the way the forearm points).
std::shared_ptr<Engine::Mesh> GunMesh() {
  // The lambda runs on the first call only; later calls return the same mesh, so a change made to
  // it would show on every gun.
  static std::shared_ptr<Engine::Mesh> mesh = [] {
    const Color metal{0.2f, 0.21f, 0.24f, 1}, dark{0.08f, 0.08f, 0.09f, 1}, wood{0.45f, 0.28f, 0.15f, 1};
    Engine::MeshBuilder b;
    b.AddBox({0, -0.1f, 0.035f}, {0.05f, 0.24f, 0.065f}, metal);   // receiver
    b.AddBox({0, 0.03f, 0.03f}, {0.045f, 0.08f, 0.055f}, wood);    // stock against the wrist
    b.AddBox({0, -0.08f, -0.015f}, {0.035f, 0.05f, 0.07f}, dark);  // magazine
    b.AddCylinder({0, -0.26f, 0.045f}, 0.016f, 0.12f, 6, dark);    // barrel
    b.AddBox({0, -0.12f, 0.075f}, {0.015f, 0.06f, 0.02f}, dark);   // sight
    return b.Build("Gun");
  }();
  return mesh;
}

std::shared_ptr<Engine::Mesh> SwordMesh() {
  static std::shared_ptr<Engine::Mesh> mesh = [] {
    const Color steel{0.86f, 0.89f, 0.94f, 1}, gold{0.95f, 0.72f, 0.18f, 1}, grip{0.35f, 0.2f, 0.1f, 1};
    Engine::MeshBuilder b;
    b.AddCylinder({0, -0.02f, 0}, 0.02f, 0.1f, 6, grip);
    b.AddSphere({0, 0.04f, 0}, 0.028f, 6, 4, gold);
    b.AddBox({0, -0.08f, 0}, {0.14f, 0.03f, 0.04f}, gold);
    b.AddBox({0, -0.43f, 0}, {0.085f, 0.67f, 0.02f}, steel);
    // A strip along the middle of the blade: it spans z 0.009 to 0.013 and the blade ends at 0.01,
    // so it stands 0.003 proud, on the +z face only.
    b.AddBox({0, -0.43f, 0.011f}, {0.02f, 0.6f, 0.004f}, Color(0.6f, 0.64f, 0.7f, 1));
    // Half a turn about z sends (x, y) to (-x, -y), so the cone points down the blade. Its centre
    // at 0.81 lands at -0.81 and its base at -0.765, just where the steel box ends (-0.43 -
    // 0.335). It is set after the other parts because their coordinates are already the hand's
    // own.
    b.SetTransform(Engine::Rotate(Engine::Matrix4(1.0f), Engine::Mathf::PI, Vector3(0, 0, 1)));
    b.AddCone({0, 0.81f, 0}, 0.06f, 0.09f, 4, steel);
    return b.Build("Sword");
  }();
  return mesh;
}

std::shared_ptr<Engine::Mesh> ShieldMesh() {
  static std::shared_ptr<Engine::Mesh> mesh = [] {
    const Color face{0.16f, 0.36f, 0.88f, 1}, rim{0.72f, 0.74f, 0.78f, 1}, gold{0.97f, 0.78f, 0.2f, 1};
    Engine::MeshBuilder b;
    // The layers overlap in depth, and each one's front lies ahead of the last: rim at 0.0005,
    // face at 0.019, gold at 0.024. No two fronts share a plane, which would make them flicker.
    // The rim is 0.05 larger than the face both ways, leaving a border of 0.025.
    b.AddBox({0, 0, -0.012f}, {0.4f, 0.48f, 0.025f}, rim);
    b.AddBox({0, 0, 0.004f}, {0.35f, 0.43f, 0.03f}, face);
    b.AddBox({0, 0, 0.021f}, {0.05f, 0.4f, 0.006f}, gold);
    b.AddBox({0, 0.05f, 0.021f}, {0.3f, 0.05f, 0.006f}, gold);
    b.AddSphere({0, 0.05f, 0.03f}, 0.045f, 8, 4, gold);
    return b.Build("Shield");
  }();
  return mesh;
}

// The parent's layer is copied at the moment of the call, so it must be set on the parent
// beforehand.
Engine::GameObject& Prop(Engine::GameObject& parent, const char* name, std::shared_ptr<Engine::Mesh> mesh,
                         const std::shared_ptr<Engine::Material>& material) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(parent.Layer());
  o.AddComponent<Engine::MeshRenderer>(std::move(mesh), material);
  return o;
}

// Sets up what both one-shot effects share. With a rate of 0, particles come only from the bursts
// the caller adds through Settings(). Simulating in world space leaves particles already thrown
// where they are when the enemy moves.
Engine::ParticleSystem& Burst(Engine::GameObject& parent, const char* name) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  auto& p = o.AddComponent<Engine::ParticleSystem>();
  Engine::ParticleSettings& s = p.Settings();
  s.playOnAwake = false;
  s.looping = false;
  s.duration = 0.5f;
  s.rateOverTime = 0;
  s.simulationSpace = Engine::SimulationSpace::World;
  s.shape = Engine::ParticleShape::Sphere;
  s.maxParticles = 64;
  return p;
}

}  // namespace

void EnemyTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    Engine::World& world = root.world();
    root.SetName("Enemy");
    root.SetTag("Person");
    root.SetLayer(Engine::Layers::NameToLayer("Person"));
    auto& body = root.AddComponent<Engine::BoxCollider>();
    body.SetSize(Vector3(0.36f, PersonRig::HEIGHT, 0.26f));
    // The centre is at half the height, so the box runs from the root's origin at the feet up to
    // PersonRig::HEIGHT.
    body.SetCenter(Vector3(0, PersonRig::HEIGHT * 0.5f, 0));
    auto& enemy = root.AddComponent<Game::Enemy>();
    auto& view = root.AddComponent<Game::EnemyView>();
    // Each component refers to the other, so both are added before either link is set.
    enemy.enemyView = &view;
    view.enemy = &enemy;

    // The living model.
    auto bodyMaterial = std::make_shared<Engine::Material>("EnemyBody");
    // Made inside the builder, not static like the meshes, so a change to one enemy's material
    // leaves the others alone. The gun, sword and shield of one enemy share this one.
    auto propMaterial = std::make_shared<Engine::Material>("EnemyProp");
    Engine::GameObject& model = world.CreateGameObject("Model", &root.transform());
    model.SetLayer(root.Layer());
    auto& animator = model.AddComponent<Engine::Animator>(EnemyClips::Controller());
    PersonRig::Built living = PersonRig::BuildModel(model, bodyMaterial);
    // The arms are looked up by bone name, so these strings must match the names PersonRig gives
    // its bones, and the calls come after BuildModel has made them.
    animator.SetArm(Engine::IKGoal::RightHand, "UpperArm.R", "LowerArm.R", "Hand.R");
    animator.SetArm(Engine::IKGoal::LeftHand, "UpperArm.L", "LowerArm.L", "Hand.L");
    enemy.animated = &animator;
    for (Engine::Renderer* r : living.renderers) enemy.animatedRenderers.emplace_back(r);

    Engine::GameObject& head = living.bones.at("Head")->gameObject();
    // Hung from the head bone, so the trigger follows the animation instead of staying at the
    // root's rest height.
    Engine::GameObject& headShape = world.CreateGameObject("HeadCollider", &head.transform());
    headShape.SetTag("PersonHead");
    headShape.SetLayer(Engine::Layers::NameToLayer("PlayerHead"));
    headShape.transform().SetLocalPosition(Vector3(0, PersonRig::HEAD_CENTER_Y, 0));
    auto& headCollider = headShape.AddComponent<Engine::SphereCollider>();
    headCollider.SetRadius(PersonRig::HEAD_RADIUS);
    headCollider.SetIsTrigger(true);
    enemy.headCollider = &headCollider;
    Engine::GameObject& headPoint = world.CreateGameObject("HeadPoint", &head.transform());
    headPoint.transform().SetLocalPosition(Vector3(0, 0.2f, 0));
    enemy.headPoint = &headPoint.transform();

    Engine::GameObject& rightHand = living.bones.at("Hand.R")->gameObject();
    // Both weapons hang from the same hand and are left switched on here; the view receives both
    // and can show the one it needs.
    Engine::GameObject& gun = Prop(rightHand, "Gun", GunMesh(), propMaterial);
    Engine::GameObject& sword = Prop(rightHand, "Sword", SwordMesh(), propMaterial);
    Engine::GameObject& blade = world.CreateGameObject("Blade", &sword.transform());
    blade.SetTag("Attack");
    blade.SetLayer(Engine::Layers::NameToLayer("Attack"));
    auto& bladeTrigger = blade.AddComponent<Engine::BoxCollider>();
    bladeTrigger.SetIsTrigger(true);
    // Covers y from -0.825 to -0.075, from the guard almost to the tip at -0.855. At 0.12 it is
    // wider and much thicker than the steel (0.085 by 0.02), which makes a fast swing easier to
    // register.
    bladeTrigger.SetCenter(Vector3(0, -0.45f, 0));
    bladeTrigger.SetSize(Vector3(0.12f, 0.75f, 0.12f));
    // Starts disabled, so the sword touches nothing until the trigger is enabled through
    // enemy.attackCollider.
    bladeTrigger.SetEnabled(false);
    enemy.attackCollider = &bladeTrigger;
    Engine::GameObject& shield = Prop(living.bones.at("Chest")->gameObject(), "Shield", ShieldMesh(), propMaterial);
    shield.transform().SetLocalPosition(Vector3(-0.02f, 0.14f, 0.15f));
    view.gun = &gun;
    view.sword = &sword;
    view.shield = &shield;

    // Where gunmen's hands go: in front of the chest until the aim moves them.
    Engine::GameObject& handR = world.CreateGameObject("HandTarget.R", &root.transform());
    handR.transform().SetLocalPosition(Vector3(0.03f, 0.72f, 0.34f));
    Engine::GameObject& handL = world.CreateGameObject("HandTarget.L", &root.transform());
    handL.transform().SetLocalPosition(Vector3(-0.01f, 0.7f, 0.3f));
    // The right hand comes first, the left second. Both targets hang from the root and not from a
    // bone, so the clips do not move them.
    enemy.handPoints = {&handR.transform(), &handL.transform()};

    // The ragdoll: the same bones, bodies and joints, its own colour.
    auto ragdollMaterial = std::make_shared<Engine::Material>("EnemyRagdoll", RAGDOLL_COLOR);
    Engine::GameObject& ragdoll = world.CreateGameObject("Ragdoll", &root.transform());
    // Switched off before BuildRagdoll, so the bodies and joints are added under an object that is
    // already inactive and do not simulate beside the living model.
    ragdoll.SetActive(false);
    PersonRig::Built dead = PersonRig::BuildRagdoll(ragdoll, ragdollMaterial, Engine::Layers::DEFAULT_LAYER);
    enemy.ragdoll = &ragdoll;
    enemy.ragdollRoot = dead.root;
    // The ragdoll's renderers go to the view, apart from the living model's, which the Enemy
    // holds.
    for (Engine::Renderer* r : dead.renderers) view.ragdollRenderers.emplace_back(r);

    // The hit: a puff of dust and sparks where the bullet went in.
    auto& hitFx = Burst(root, "HitFx");
    {
      Engine::ParticleSettings& s = hitFx.Settings();
      s.radius = 0.3f;
      s.bursts = {Engine::ParticleBurst{0, 18}};
      s.startLifetime = Engine::FloatRange(0.2f, 0.5f);
      s.startSpeed = Engine::FloatRange(3, 9);
      s.startSize = Engine::FloatRange(0.4f, 1.0f);
      s.startColor = Engine::ColorRange(Color(1, 0.95f, 0.75f, 1), Color(1, 0.55f, 0.2f, 1));
      s.colorOverLifetime = Engine::Gradient::Between(Engine::Colors::White, Color(1, 1, 1, 0));
      // Particles shrink to a fifth over their life: one that starts at size 1.0 ends at 0.2.
      s.sizeOverLifetime = Engine::Curve::Linear(1, 0.2f);
    }
    // Since playOnAwake is off, activating the object does not start the burst; it has to be
    // played as well. The same holds for the break effect below.
    hitFx.gameObject().SetActive(false);
    enemy.hitFx = &hitFx;

    // The shield's break: blue and gold splinters thrown out and falling.
    auto& breakFx = Burst(root, "BreakFx");
    {
      Engine::ParticleSettings& s = breakFx.Settings();
      s.radius = 1.0f;
      s.bursts = {Engine::ParticleBurst{0, 24}};
      s.startLifetime = Engine::FloatRange(0.6f, 1.1f);
      s.startSpeed = Engine::FloatRange(4, 11);
      s.startSize = Engine::FloatRange(0.5f, 1.2f);
      s.startColor = Engine::ColorRange(Color(0.16f, 0.36f, 0.88f, 1), Color(0.97f, 0.78f, 0.2f, 1));
      s.gravityModifier = 2;
      s.mesh = Engine::Primitives::Cube();
      // Splinters stay opaque for the first 70 percent of their life and then fade: one that lives
      // 1 second starts to fade at 0.7.
      s.colorOverLifetime =
          Engine::Gradient{{0, Engine::Colors::White}, {0.7f, Engine::Colors::White}, {1, Color(1, 1, 1, 0)}};
    }
    breakFx.gameObject().SetActive(false);
    view.breakFx = &breakFx;
  });
}

}  // namespace Content
