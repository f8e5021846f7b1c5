/*
 * Runs an enemy from spawn to removal. Awake gathers the parts and draws the size, and Start
 * settles the kind, on which the shield, the animation and the blade routine depend. While it
 * lives, the player's position stream drives the hands and Update fits the body box to the head.
 * Hit and HitExplode both set isDead and pass through Die to CoDie, which swaps the models, throws
 * the ragdoll, publishes the report and finally destroys the object. isDead is set before anything
 * else can react, so one enemy dies and pays once.
 */
#include "game/enemies/Enemy.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/bullets/Bullet.h"
#include "game/data/GameParameter.h"
#include "game/data/PhysicLayerConst.h"
#include "game/enemies/EnemyView.h"
#include "services/sound/Sound.h"

namespace Game {

using Data::PersonType;

void Enemy::Awake() {
  collider = GetComponent<Engine::BoxCollider>();
  if (ragdoll) {
    // The search includes inactive objects, so bodies are found even if the template's ragdoll is
    // already off.
    for (Engine::Rigidbody* body : ragdoll->GetComponentsInChildren<Engine::Rigidbody>(true))
      rigidBodies.emplace_back(body);
    ragdoll->SetActive(false);
  }

  const Data::GameParameter& parameter = Data::GameParameter::Instance();
  if (!parameter.EnemySizes.empty()) {
    sizeIndex = Engine::Random::Range(0, static_cast<int>(parameter.EnemySizes.size()));
    transform().SetLocalScale(Engine::Vector3(parameter.EnemySizes[static_cast<size_t>(sizeIndex)]));
    // A size without a matching colour keeps the model's own tint: with 3 sizes and 2 colours,
    // index 2 is untinted.
    if (static_cast<size_t>(sizeIndex) < parameter.EnemyColors.size()) {
      Engine::MaterialPropertyBlock block;
      for (const Engine::Ref<Engine::Renderer>& renderer : animatedRenderers) {
        if (!renderer) continue;
        // The current block is read first so that its other properties are written back with the
        // tint.
        renderer->GetPropertyBlock(block);
        block.SetColor(EnemyView::COLOR_PROP, parameter.EnemyColors[static_cast<size_t>(sizeIndex)]);
        renderer->SetPropertyBlock(block);
      }
    }
  }

  if (animated) {
    ikListener = animated->AddIKListener([this](Engine::Animator& animator) {
      if (personType != PersonType::Gun) return;
      if (handPoints[0]) {
        animator.SetIKPosition(Engine::IKGoal::RightHand, handPoints[0]->Position());
        animator.SetIKPositionWeight(Engine::IKGoal::RightHand, 1);
      }
      if (handPoints[1]) {
        animator.SetIKPosition(Engine::IKGoal::LeftHand, handPoints[1]->Position());
        animator.SetIKPositionWeight(Engine::IKGoal::LeftHand, 1);
      }
    });
  }
}

void Enemy::OnDestroy() {
  // The listener captures this enemy, so it must not outlive it.
  if (animated && ikListener) animated->RemoveIKListener(ikListener);
  ikListener = 0;
}

void Enemy::Start() {
  if (personType == PersonType::Random) {
    const int first = static_cast<int>(Data::ENEMY_KINDS.front());
    // The draw needs the kinds to have consecutive values beginning at the first entry of
    // ENEMY_KINDS.
    personType = static_cast<PersonType>(Engine::Random::Range(first, first + Data::ENEMY_KIND_COUNT));
  }
  UpdateType();
  // Read after the draw, so a Random enemy that becomes a shield bearer is shielded too.
  isShielded = personType == PersonType::Shield;

  // Only a value outside the enumeration has no state: every kind's row names one.
  const char* state = Data::PersonRowOf(personType).animationState;
  if (!state)
    throw std::out_of_range("personType: " + std::to_string(static_cast<int>(personType)) + " is not a kind of person");
  // The random start point keeps enemies of one kind from moving in step.
  if (animated) animated->Play(state, 0, Engine::Random::Value());
  if (personType == PersonType::Sword) StartRoutine(CoBladeCycle());
}

void Enemy::UpdateType() {
  if (enemyView) enemyView->SetType(personType);
}

void Enemy::InitializeStream(const Engine::Observable<Engine::Vector3>& playerPositionStream) {
  playerPositionStream.Subscribe([this](const Engine::Vector3& p) { Aim(p); }).AddTo(*this);
}

void Enemy::Aim(const Engine::Vector3& playerPosition) {
  if (personType != PersonType::Gun || !collider) return;
  // With the enemy at z 20, a player at z 12 is aimed at (20 > 19), but at z 13 the hands stay at
  // their last target.
  if (!(transform().Position().z > playerPosition.z + AIM_STOP_DISTANCE)) return;
  const Engine::Vector3 center = transform().TransformPoint(collider->Center());
  const Engine::Vector3 towards = playerPosition - center;
  const float length = glm::length(towards);
  // A player at the body's centre gives no direction and would divide by zero.
  if (length < 1e-6f) return;
  const Engine::Vector3 target = center + towards / length * AIM_REACH;
  for (const Engine::Ref<Engine::Transform>& hand : handPoints)
    if (hand) hand->SetPosition(target);
}

void Enemy::Update() {
  if (headPoint && collider) {
    // Local space takes the enemy's scale out: a head at local height 1.8 gives a centre of 0.9
    // and a size of 1.8, so the box spans 0 to 1.8. The comparisons below leave an unchanged
    // collider untouched.
    const float h = transform().InverseTransformPoint(headPoint->Position()).y;
    const Engine::Vector3 center = collider->Center();
    const Engine::Vector3 size = collider->Size();
    if (center.y != h * 0.5f) collider->SetCenter(Engine::Vector3(center.x, h * 0.5f, center.z));
    if (size.y != h && h >= 0) collider->SetSize(Engine::Vector3(size.x, h, size.z));
  }
  if (ragdollRoot && ragdollRoot->Position().y < FALL_LIMIT_Y) world().Destroy(gameObject());
}

void Enemy::SetBlade(bool on) {
  if (attackCollider) attackCollider->SetEnabled(on);
}

Engine::Routine Enemy::CoBladeCycle() {
  co_await Engine::WaitNextFrame{};
  if (!animated) co_return;
  Engine::AnimatorStateInfo info = animated->CurrentState(0);
  if (!info.IsName("Sword")) co_return;
  for (;;) {
    co_await Engine::WaitNextFrame{};
    // The whole part counts finished swings: 2.5 becomes 0.5, inside the window of about 0.353 to
    // 0.735. The info was read before the wait, so the blade follows the animation one frame late.
    const float t = info.normalizedTime - std::floor(info.normalizedTime);
    const bool enabled = attackCollider && attackCollider->Enabled();
    if (enabled && (t < BLADE_WINDOW_START || t > BLADE_WINDOW_END))
      SetBlade(false);
    else if (!enabled && t >= BLADE_WINDOW_START && t <= BLADE_WINDOW_END)
      SetBlade(true);
    if (!animated) co_return;
    info = animated->CurrentState(0);
    if (!info.IsName("Sword")) co_return;
  }
}

void Enemy::Hit(Bullet& bullet, const Engine::Vector3& point, const Engine::Vector3& direction) {
  if (isDead) return;
  // The direction points towards the bullet, so a positive dot product means it came from the
  // front. A blocked hit does not raise the bullet's HitCount, and the next hit kills.
  if (isShielded && glm::dot(transform().Forward(), direction) > 0) {
    if (animated) animated->Play("Shield_Impact", 0);
    onShieldBreakSubject.OnNext();
    isShielded = false;
    return;
  }
  ++bullet.HitCount;
  isDead = true;
  Die(bullet, point, BULLET_IMPULSE_RADIUS, false);
}

void Enemy::HitExplode(Bullet& bullet, const Engine::Vector3& center, float radius) {
  if (isDead) return;
  isDead = true;
  ++bullet.HitCount;
  // A raised shield gives no protection here; its break is still announced.
  if (isShielded) onShieldBreakSubject.OnNext();
  Die(bullet, center, radius, true);
}

bool Enemy::IsHeadShot(const Bullet& bullet) const {
  if (!headCollider) return false;
  const Engine::Vector3 forward = bullet.transform().Forward();
  // Starting behind the bullet keeps the head ahead of the ray even when the bullet has already
  // reached it.
  const Engine::Vector3 origin = bullet.transform().Position() - forward * HEADSHOT_RAY_BACKSET;
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  const auto hits = physics.RaycastAll(origin, forward, Engine::PhysicsWorld::INFINITE_DISTANCE,
                                       static_cast<std::uint32_t>(Data::PhysicLayerConst::PlayerHead));
  for (const Engine::RaycastHit& hit : hits)
    if (hit.collider == headCollider.Get()) return true;
  return false;
}

void Enemy::CopyPose(const Engine::Transform& source, Engine::Transform& target) {
  const int count = source.ChildCount();
  for (int i = 0; i < count && i < target.ChildCount(); ++i) {
    const Engine::Transform& from = *source.GetChild(i);
    Engine::Transform& to = *target.GetChild(i);
    // Poses are in world space, so a parent must be placed before its children; moving it
    // afterwards would carry them away. The two roots themselves are not aligned.
    to.SetPositionAndRotation(from.Position(), from.Rotation());
    CopyPose(from, to);
  }
}

void Enemy::Die(Bullet& bullet, const Engine::Vector3& point, float radius, bool explosion) {
  Death death;
  death.bullet = &bullet;
  death.point = point;
  death.radius = radius;
  death.explosion = explosion;
  // Judged now, while the bullet is still where it struck.
  death.headShot = IsHeadShot(bullet);
  StartRoutine(CoDie(death));
}

Engine::Routine Enemy::CoDie(Death death) {
  ShotInfo info;
  info.bullet = death.bullet;
  info.isHeadShot = death.headShot;
  if (death.explosion) {
    info.pos = transform().Position();
    // An explosion pays 100 coins even when isHeadShot is true; a direct headshot pays 300.
    info.coinOrMultiplier = KILL_COINS;
  } else {
    Sound::Play(Sound::Se::HitLive);
    if (hitFx) {
      hitFx->gameObject().SetActive(true);
      hitFx->transform().SetPosition(death.point);
      hitFx->Play();
    }
    info.pos = death.headShot && headCollider ? headCollider->transform().Position() : death.point;
    info.coinOrMultiplier = death.headShot ? HEADSHOT_COINS : KILL_COINS;
  }

  if (attackCollider) attackCollider->gameObject().SetActive(false);
  if (collider) collider->SetEnabled(false);
  if (animated) animated->gameObject().SetActive(false);
  if (ragdoll) {
    // The ragdoll takes the pose before the wait below, so the impulse acts on bodies already in
    // place.
    ragdoll->SetActive(true);
    if (animated) CopyPose(animated->transform(), ragdoll->transform());
  }

  co_await Engine::WaitEndOfFrame{};

  // Explosions push twice as hard: an ImpactForce of 10 becomes 20.
  const float force = Data::GameParameter::Instance().ImpactForce * (death.explosion ? 2.0f : 1.0f);
  for (const Engine::Ref<Engine::Rigidbody>& body : rigidBodies)
    if (body) body->AddExplosionForce(force, death.point, death.radius, 0, Engine::ForceMode::Impulse);
  onHitSubject.OnNext(HitReport{HitKind::Enemy, info});

  co_await Engine::WaitSeconds{FADE_DELAY};
  // Destruction waits for the fade to finish, or follows the delay directly without a view.
  if (enemyView) co_await enemyView->FadeOut();
  world().Destroy(gameObject());
}

}  // namespace Game
