/*
 * Connects taps, physics and collisions to the gun and to the player's event streams. Awake finds
 * the components and sets the starting motion; InitializeStream then joins taps to OnTap and the
 * level's end to OnLevelEnd. FixedUpdate records the velocity that OnCollision later uses for the
 * bounce, and the flags started and gameFinished decide how contacts and triggers are treated.
 */
#include "game/player/Player.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/guns/GunController.h"
#include "services/ServiceLocator.h"

namespace Game {

namespace {

constexpr float TWO_PI = 2.0f * Engine::Mathf::PI;

/// The gun the player has chosen, from the saved record; the pistol when no record is there.
int CurrentGunId() {
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>()) return provider->UserData().currentGunId;
  Engine::Log::Warning("Player: no user data provider registered; flying with the pistol's record");
  return static_cast<int>(Data::GunType::Pistol);
}

}  // namespace

void Player::Awake() {
  rb = GetComponent<Engine::Rigidbody>();
  gun = GetComponent<IGun>();
  collider = GetComponent<Engine::Collider>();
  if (collider) {
    // Kept in members so that the public getters hand out the same streams this class listens to.
    // Without a collider they stay default-constructed.
    onTriggerEnterStream = collider->OnTriggerEnterStream();
    onCollisionEnterStream = collider->OnCollisionEnterStream();
    onTriggerEnterStream.Subscribe([this](const Engine::Ref<Engine::Collider>& other) { OnTrigger(other); })
        .AddTo(*this);
    onCollisionEnterStream.Subscribe([this](const Engine::Collision& c) { OnCollision(c); }).AddTo(*this);
  }

  const Data::GunParameter parameter = GunController::ParameterFor(CurrentGunId());
  if (rb) {
    rb->SetCenterOfMass(Engine::Vector3(0, 0, 0));
    rb->SetInertiaTensorRotation(Engine::Quaternion(1, 0, 0, 0));
    rb->SetAngularVelocity(Engine::Vector3(START_SPIN, 0, 0));
    rb->SetVelocity(Engine::Vector3(0, START_DROP_SPEED, 0));
    // The cap depends on the chosen gun: a MaxRotationSpeed of 10 gives about 16.28 rad/s.
    rb->SetMaxAngularVelocity(parameter.MaxRotationSpeed + TWO_PI);
  }
  Engine::Vector3 position = transform().Position();
  position.y = parameter.StartHeight;
  transform().SetPosition(position);
}

void Player::InitializeStream(const Engine::Observable<Engine::Vector2>& inputStream,
                              const Engine::Observable<Engine::Unit>& levelEndStream) {
  inputStream.Subscribe([this] { OnTap(); }).AddTo(*this);
  levelEndStream.Subscribe([this] { OnLevelEnd(); }).AddTo(*this);
}

Engine::Observable<BulletArray> Player::BulletShotStream() const {
  return gun ? gun->BulletShotStream() : Engine::Observable<BulletArray>();
}

Engine::Observable<RayArray> Player::ShotDirectionStream() const {
  return gun ? gun->ShotDirectionStream() : Engine::Observable<RayArray>();
}

void Player::OnTap() {
  // This comes before started is set, so a tap dropped in slow motion doesn't count as the first
  // tap.
  if (Engine::Time::TimeScale() < 1) return;
  started = true;
  Engine::Haptics::PulseMedium();
  if (!gun) return;
  gun->SetVelocity();
  gun->SetAngularVelocity();
  gun->SpawnBullet();
}

void Player::OnLevelEnd() {
  gameFinished = true;
  if (gun) gun->Stop();
}

void Player::FixedUpdate() {
  // Published before the body check, so followers of the position get it even without a Rigidbody.
  playerPositionSubject.OnNext(transform().Position());
  if (!rb) return;
  const Engine::Vector3 w = rb->AngularVelocity();
  rb->SetAngularVelocity(Engine::Vector3(w.x, 0, 0));
  // Stored after the spin is cut, once per step, so that OnCollision can measure the speed before
  // a contact instead of the body's speed at the time of the callback.
  lastFrameVelocity = rb->Velocity();
}

void Player::OnTrigger(const Engine::Ref<Engine::Collider>& other) {
  if (gameFinished || !other) return;
  const Engine::GameObject& o = other->gameObject();
  if (o.CompareTag("Sea")) {
    failSubject.OnNext();
  } else if (o.CompareTag("Attack")) {
    if (rb) {
      // Normalizing makes the force the whole speed: 10 gives about (0, 7.07, -7.07). It replaces
      // the current velocity instead of adding to it.
      rb->SetVelocity(glm::normalize(Engine::Vector3(0, 1, -1)) * Data::GameParameter::Instance().gotHitImpactForce);
      rb->SetAngularVelocity(Engine::Vector3(-START_SPIN, 0, 0));
    }
    --healthPoint;
    // The test is for exactly zero: health goes 3, 2, 1, 0 and then negative, so a blade hit after
    // the third doesn't fire the streams again.
    if (healthPoint == 0) {
      onDeadSubject.OnNext();
      failSubject.OnNext();
    }
  }
}

void Player::OnCollision(const Engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Road") || !rb) return;
  // Holds the gun where it landed until a tap; no bounce is worked out in this state.
  if (!started) {
    rb->SetVelocity(Engine::Vector3(0, 0, 0));
    return;
  }
  const float bouncePower = Data::GameParameter::Instance().bouncePower;
  if (bouncePower <= 0 || collision.contacts.empty()) return;
  // At speed 20 and bouncePower 0.1 this is 2 and is applied; at speed 8 it is 0.8, and the
  // threshold below ignores it, so small contacts add no bounce.
  const float s = glm::length(lastFrameVelocity) * bouncePower;
  if (s > 1) {
    const Engine::ContactPoint& contact = collision.contacts.front();
    // VelocityChange leaves mass out of the result. Applied at the contact point, the push can
    // also change the spin when that point lies off the line through the centre of mass.
    rb->AddForceAtPosition(contact.normal * s, contact.point, Engine::ForceMode::VelocityChange);
  }
}

}  // namespace Game
