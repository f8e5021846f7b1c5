/*
 * Flies a projectile by physics steps and settles what each contact does to it. Start fixes the
 * velocity that FixedUpdate then applies, and React may zero it through Stop before the contact
 * goes out to subscribers. Stopping leaves the component running, so later steps simply move it by
 * nothing.
 */
#include "game/bullets/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/bullets/IShieldBearer.h"
#include "game/data/GameParameter.h"

namespace Game {

void Bullet::Awake() { rb = GetComponent<Engine::Rigidbody>(); }

void Bullet::Start() {
  // Forward is read once, so turning the object afterwards does not bend its path.
  velocity = transform().Forward() * Data::GameParameter::Instance().BulletSpeed;
  world().Destroy(gameObject(), LIFETIME);
}

void Bullet::FixedUpdate() {
  if (!rb) return;
  rb->MovePosition(rb->Position() + velocity * Engine::Time::DeltaTime());
}

void Bullet::OnCollisionEnter(const Engine::Collision& collision) {
  React(collision);
  collisionSubject.OnNext(collision);
}

void Bullet::React(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.gameObject.Get();
  // Without an object or a contact point there is no reaction, yet OnCollisionEnter still
  // publishes the collision.
  if (!other || collision.contacts.empty()) return;
  const Engine::ContactPoint& first = collision.contacts.front();
  const bool explosive = bulletType == Data::BulletType::Explosive;
  if (other->CompareTag("Road")) {
    Stop();
    if (!explosive) PlayHitFx(first);
  } else if (other->CompareTag("FinishBox")) {
    Stop();
  } else if (other->CompareTag("Person")) {
    if (explosive) {
      Stop();
    } else if (const IShieldBearer* person = other->GetComponentInParent<IShieldBearer>(true);
               person && person->IsShielded()) {
      Stop();
    }
  }
  // Placed after the tag branches so that it covers every tag; the road branch leaves explosive
  // bullets out, or their effect would play twice there.
  if (explosive) PlayHitFx(first);
}

void Bullet::Stop() {
  stopped = true;
  velocity = Engine::Vector3(0, 0, 0);
  if (sparkFX) sparkFX->Stop();
  if (bulletModel) bulletModel->SetActive(false);
  if (trail) trail->SetDuration(STOPPED_TRAIL_DURATION);
}

// One effect object serves all hits: a later contact moves it and plays it again.
void Bullet::PlayHitFx(const Engine::ContactPoint& contact) {
  if (!hitFx) return;
  hitFx->gameObject().SetActive(true);
  Engine::Transform& t = hitFx->transform();
  t.SetPosition(contact.point);
  // Forward along the normal, then a quarter turn about the effect's own left axis, so that its
  // up axis points along the normal.
  const Engine::Quaternion facing = Engine::LookRotation(contact.normal * 5.0f);
  t.SetRotation(facing * Engine::AngleAxis(-90.0f, Engine::Vector3(-1, 0, 0)));
  hitFx->Play();
}

}  // namespace Game
