/*
 * Builds enemies, bullets and static targets in code inside one stepped world, so that shots can
 * be tested without loading a scene. A bullet's contact goes through Route to Enemy::Hit or
 * Enemy::HitExplode, and the outcome comes back to the test through the list from Reports. Route
 * finds its targets by tag, so the tags given by the builders decide what a bullet can affect. The
 * world owns what the builders create, so the returned references must not be used after the scene
 * is gone.
 */
#pragma once
// A headless world with the pieces of a shot: a road, small enemies built like the enemy
// template (body box, animated model with a head, hand targets, a two-bone ragdoll, props and
// a blade trigger), bullets, and a router that hands each bullet contact to the enemy it
// touched the way the game's shot resolution does (normal bullets: Hit on "Person"; explosive
// bullets: an explosion of radius 10 on "Person", "FinishBox" and "Road").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Layers.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/bullets/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyView.h"
#include "tests/support/TestWorld.h"

namespace Test {

class CombatScene {
 public:
  static constexpr int PERSON_LAYER = 12;
  static constexpr int BULLET_LAYER = 9;
  static constexpr int ATTACK_LAYER = 13;
  static constexpr int HEAD_LAYER = 14;
  /// The ragdoll's own colour (the fade starts from it).
  static constexpr Engine::Color RAGDOLL_COLOR{0.8f, 0.8f, 0.85f, 1};

  // Asks for the physics system before any object exists. The returned reference is not needed
  // here.
  CombatScene() { physics(); }

  // These two operators skip the TestWorld wrapper and give the engine's world itself, so a test
  // can create its own objects beside the fixture's.
  Engine::World& operator*() { return *world; }
  Engine::World* operator->() { return &*world; }
  void Step(int frames = 1) { world.Step(frames); }
  void StepSeconds(double s) { world.StepSeconds(s); }
  Engine::PhysicsWorld& physics() { return world->GetSystem<Engine::PhysicsWorld>(); }

  /// A static slab tagged `tag` whose top is at y = `top`, from z0 to z1.
  Engine::GameObject& Slab(const std::string& tag, float z0, float z1, float top = 0, int layer = 0) {
    Engine::GameObject& o = world->CreateGameObject(tag);
    o.SetTag(tag);
    o.SetLayer(layer);
    // The slab is 1 thick, so its centre lies half a unit under the top. The default road, from
    // -20 to 200, is centred at z = 90 and is 220 long. z0 must be smaller than z1, or the box
    // gets no valid length.
    o.transform().SetPosition(Engine::Vector3(0, top - 0.5f, (z0 + z1) * 0.5f));
    o.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(40, 1, z1 - z0));
    return o;
  }
  Engine::GameObject& Road(float z0 = -20, float z1 = 200) { return Slab("Road", z0, z1); }
  /// A static wall across the course at z (for a target of any tag).
  Engine::GameObject& Wall(const std::string& tag, float z) {
    Engine::GameObject& o = world->CreateGameObject(tag);
    o.SetTag(tag);
    // The wall is 10 high and centred at 5, so it stands on y = 0. Its faces lie 0.25 before and
    // behind z, which matters when a test works out the point of impact.
    o.transform().SetPosition(Engine::Vector3(0, 5, z));
    o.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(40, 10, 0.5f));
    return o;
  }

  /// The controller of every fixture enemy: one-second clips for each state.
  static std::shared_ptr<Engine::AnimatorController> Controller() {
    // A new controller for each call, so enemies share no states or clips.
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const char* name : {"Gunplay", "Sword", "Shield_Idle", "Shield_Impact", "Dance"}) {
      // The name is turned into a std::string because comparing two char pointers would compare
      // addresses. The flag is false for Shield_Impact alone, the one state that leads on to
      // another.
      auto clip = std::make_shared<Engine::AnimationClip>(name, std::string(name) != "Shield_Impact");
      // The key name must match the model's "Torso" child. The clip tilts it by 10 degrees at half
      // a second and ends on the pose it began with, so a repeat shows no jump.
      clip->AddEulerKey("Torso", 0, Engine::Vector3(0, 0, 0));
      clip->AddEulerKey("Torso", 0.5f, Engine::Vector3(10, 0, 0));
      clip->AddEulerKey("Torso", 1, Engine::Vector3(0, 0, 0));
      auto& state = controller->AddState(name, clip);
      if (std::string(name) == "Shield_Impact") state.next = "Shield_Idle";
    }
    return controller;
  }

  /// An enemy of one local unit's height standing at `at`, facing -z (towards the player)
  /// unless `facing` says otherwise. Its kind is set before it starts.
  Game::Enemy& MakeEnemy(const Engine::Vector3& at, Game::Data::PersonType kind,
                         const Engine::Vector3& facing = Engine::Vector3(0, 0, -1)) {
    Engine::World& w = *world;
    // The root stays inactive until the last line of the setup. If it were active now, Enemy and
    // EnemyView could start while their pointers are still unset.
    Engine::GameObject& root = w.CreateInactiveGameObject("Enemy");
    root.SetTag("Person");
    root.SetLayer(PERSON_LAYER);
    root.transform().SetPosition(at);
    root.transform().SetRotation(Engine::LookRotation(facing));
    auto& body = root.AddComponent<Engine::BoxCollider>();
    body.SetSize(Engine::Vector3(0.4f, 1, 0.3f));

    auto bodyMaterial = std::make_shared<Engine::Material>("Body");
    Engine::GameObject& model = w.CreateGameObject("Model", &root.transform());
    auto& animator = model.AddComponent<Engine::Animator>(Controller());
    Engine::GameObject& torso = w.CreateGameObject("Torso", &model.transform());
    torso.transform().SetLocalPosition(Engine::Vector3(0, 0.5f, 0));
    auto& torsoRenderer = torso.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Cube, bodyMaterial);
    Engine::GameObject& head = w.CreateGameObject("Head", &torso.transform());
    // The offsets add up: torso at 0.5, head at 0.9 and head point at 1.0, the full height of the
    // enemy in local units.
    head.transform().SetLocalPosition(Engine::Vector3(0, 0.4f, 0));
    Engine::GameObject& headShape = w.CreateGameObject("HeadCollider", &head.transform());
    // This tag is not "Person", so Route passes over the head. An explosion that reaches both
    // shapes therefore hits the enemy once, through the body box.
    headShape.SetTag("PersonHead");
    headShape.SetLayer(HEAD_LAYER);
    auto& headCollider = headShape.AddComponent<Engine::SphereCollider>();
    headCollider.SetRadius(0.1f);
    // As a trigger the head gives no solid contact, so it cannot stop a bullet or push anything.
    headCollider.SetIsTrigger(true);
    Engine::GameObject& headPoint = w.CreateGameObject("HeadPoint", &head.transform());
    headPoint.transform().SetLocalPosition(Engine::Vector3(0, 0.1f, 0));
    // Props after the bones, so that the pose copy finds no counterpart for them.
    Engine::GameObject& gun = w.CreateGameObject("Gun", &torso.transform());
    Engine::GameObject& sword = w.CreateGameObject("Sword", &torso.transform());
    Engine::GameObject& blade = w.CreateGameObject("Blade", &sword.transform());
    blade.SetTag("Attack");
    blade.SetLayer(ATTACK_LAYER);
    auto& bladeTrigger = blade.AddComponent<Engine::BoxCollider>();
    bladeTrigger.SetIsTrigger(true);
    bladeTrigger.SetSize(Engine::Vector3(0.05f, 0.6f, 0.05f));
    // The blade cuts nobody until its collider is switched on. Enemy gets hold of it through
    // attackCollider below.
    bladeTrigger.SetEnabled(false);
    Engine::GameObject& shield = w.CreateGameObject("Shield", &torso.transform());

    Engine::GameObject& handR = w.CreateGameObject("HandTargetR", &root.transform());
    Engine::GameObject& handL = w.CreateGameObject("HandTargetL", &root.transform());

    // The ragdoll mirrors the model's bones: Torso with a Head.
    auto ragdollMaterial = std::make_shared<Engine::Material>("Ragdoll", RAGDOLL_COLOR);
    Engine::GameObject& ragdoll = w.CreateGameObject("Ragdoll", &root.transform());
    // Kept inactive so that its bodies do not fall or collide while the animated model stands. Its
    // bones have the names and offsets of the model's, so a pose copied over by name fits without
    // a jump.
    ragdoll.SetActive(false);
    Engine::GameObject& rTorso = w.CreateGameObject("Torso", &ragdoll.transform());
    rTorso.transform().SetLocalPosition(Engine::Vector3(0, 0.5f, 0));
    rTorso.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(0.3f, 0.6f, 0.2f));
    rTorso.AddComponent<Engine::Rigidbody>();
    // Torso and head share one material, made anew for each enemy, so a fade on one enemy's
    // ragdoll cannot tint another's.
    auto& rTorsoRenderer = rTorso.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Cube, ragdollMaterial);
    Engine::GameObject& rHead = w.CreateGameObject("Head", &rTorso.transform());
    rHead.transform().SetLocalPosition(Engine::Vector3(0, 0.4f, 0));
    rHead.AddComponent<Engine::SphereCollider>().SetRadius(0.12f);
    auto& rHeadBody = rHead.AddComponent<Engine::Rigidbody>();
    (void)rHeadBody;
    auto& neck = rHead.AddComponent<Engine::ConeTwistJoint>();
    // The head sits 0.4 above the torso's centre, so an anchor 0.1 below it lies at 0.3. That is
    // the top of the torso box, which is 0.6 high, so the head turns about the neck.
    neck.SetAnchor(Engine::Vector3(0, -0.1f, 0));
    neck.SetAxis(Engine::Vector3(0, 1, 0));
    // The torso's Rigidbody has to exist by now, because it is looked up here and would otherwise
    // come back as null.
    neck.SetConnectedBody(rTorso.GetComponent<Engine::Rigidbody>());
    auto& rHeadRenderer = rHead.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Sphere, ragdollMaterial);

    Engine::GameObject& hitFx = w.CreateGameObject("HitFx", &root.transform());
    auto& hitParticles = hitFx.AddComponent<Engine::ParticleSystem>();
    // Without this the effect would play as soon as its object is switched on, and a test could
    // not tell whether the game had asked for it.
    hitParticles.Settings().playOnAwake = false;
    hitFx.SetActive(false);
    Engine::GameObject& breakFx = w.CreateGameObject("BreakFx", &root.transform());
    auto& breakParticles = breakFx.AddComponent<Engine::ParticleSystem>();
    breakParticles.Settings().playOnAwake = false;
    breakFx.SetActive(false);

    // The two components come last because they point at the parts built above. They also point at
    // each other, so both must exist before the links are set.
    auto& enemy = root.AddComponent<Game::Enemy>();
    auto& view = root.AddComponent<Game::EnemyView>();
    enemy.animated = &animator;
    enemy.animatedRenderers = {&torsoRenderer};
    enemy.headPoint = &headPoint.transform();
    enemy.headCollider = &headCollider;
    enemy.handPoints = {&handR.transform(), &handL.transform()};
    enemy.ragdoll = &ragdoll;
    enemy.ragdollRoot = &rTorso.transform();
    enemy.hitFx = &hitParticles;
    enemy.attackCollider = &bladeTrigger;
    enemy.enemyView = &view;
    enemy.personType = kind;
    view.enemy = &enemy;
    view.ragdollRenderers = {&rTorsoRenderer, &rHeadRenderer};
    view.breakFx = &breakParticles;
    view.gun = &gun;
    view.sword = &sword;
    view.shield = &shield;
    // Everything above must be in place by now, since this lets the components start. A personType
    // changed later would come after that start.
    root.SetActive(true);
    return enemy;
  }

  /// A bullet at `at` looking along `forward`, its contacts routed like the game does.
  Game::Bullet& MakeBullet(const Engine::Vector3& at, const Engine::Vector3& forward,
                           Game::Data::BulletType type = Game::Data::BulletType::Normal, bool route = true) {
    Engine::World& w = *world;
    Engine::GameObject& o = w.CreateInactiveGameObject("Bullet");
    o.SetLayer(BULLET_LAYER);
    o.transform().SetPosition(at);
    o.transform().SetRotation(Engine::LookRotation(forward));
    // Kinematic, so gravity does not bend the path and a contact does not push the bullet aside.
    o.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    o.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
    auto& bullet = o.AddComponent<Game::Bullet>();
    bullet.bulletType = type;
    Engine::GameObject& model = w.CreateGameObject("Model", &o.transform());
    Engine::GameObject& sparks = w.CreateGameObject("Sparks", &o.transform());
    auto& sparkParticles = sparks.AddComponent<Engine::ParticleSystem>();
    Engine::GameObject& hit = w.CreateGameObject("HitFx", &o.transform());
    auto& hitParticles = hit.AddComponent<Engine::ParticleSystem>();
    hitParticles.Settings().playOnAwake = false;
    hit.SetActive(false);
    auto& trail = o.AddComponent<Engine::TrailRenderer>();
    bullet.bulletModel = &model;
    bullet.sparkFX = &sparkParticles;
    bullet.hitFx = &hitParticles;
    bullet.trail = &trail;
    o.SetActive(true);
    // With route set to false a contact reaches no enemy through this scene and does not count in
    // explosions, which leaves the handling to the test.
    if (route) Route(bullet);
    return bullet;
  }

  /// Hands each contact of `bullet` on, as the game's shot resolution does.
  void Route(Game::Bullet& bullet) {
    // The handler keeps a Ref that can be tested, not a bare pointer, so it can give up when the
    // bullet is no longer there.
    Engine::Ref<Game::Bullet> ref(&bullet);
    bullet.OnCollisionEnterStream()
        .Subscribe([this, ref](const Engine::Collision& c) {
          // The contact list is checked here because front() on an empty vector is undefined.
          if (!ref || !c.gameObject || c.contacts.empty()) return;
          Engine::GameObject& other = *c.gameObject;
          const Engine::ContactPoint& contact = c.contacts.front();
          // Normal bullets affect just the enemy they touched and ignore other tags. Every other
          // bullet type goes on to the explosion branch.
          if (ref->GetBulletType() == Game::Data::BulletType::Normal) {
            if (other.CompareTag("Person"))
              if (auto* enemy = other.GetComponentInParent<Game::Enemy>())
                enemy->Hit(*ref, contact.point, contact.normal);
            return;
          }
          if (other.CompareTag("Person") || other.CompareTag("FinishBox") || other.CompareTag("Road")) {
            // Counts contacts, not victims: a blast on an empty road adds one, and so does a blast
            // that reaches three enemies.
            ++explosions;
            // The blast is centred on the bullet, not on the contact point, so with a bullet
            // radius of 0.1 the centre can lie a little off the surface.
            const Engine::Vector3 center = ref->transform().Position();
            // The query returns shapes, not enemies, so an enemy with two shapes tagged "Person"
            // would be hit twice. The enemies built here have one.
            for (Engine::Collider* shape : physics().OverlapSphere(center, 10, Engine::PhysicsWorld::ALL_LAYERS))
              if (shape->gameObject().CompareTag("Person"))
                if (auto* enemy = shape->GetComponentInParent<Game::Enemy>()) enemy->HitExplode(*ref, center, 10);
          }
        })
        .AddTo(bullet);
  }

  /// Collects the hit reports of `enemy`.
  std::shared_ptr<std::vector<Game::HitReport>> Reports(Game::Enemy& enemy) {
    // The list is shared between the caller and the handler. It grows as reports arrive, and the
    // handler can still write to it after the caller has let go of its copy.
    auto out = std::make_shared<std::vector<Game::HitReport>>();
    enemy.OnHitStream().Subscribe([out](const Game::HitReport& r) { out->push_back(r); }).AddTo(enemy);
    return out;
  }

  // One total for all routed bullets of the scene, never set back to zero here.
  int explosions = 0;

 private:
  // Declared last, so it is destroyed first, while the counter that the routed handlers write to
  // still exists. Those handlers hold the scene's address, so a scene with live bullets must not
  // be moved.
  TestWorld world;
};

}  // namespace Test
