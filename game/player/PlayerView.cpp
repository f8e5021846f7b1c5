/*
 * Turns the player's event streams into particle effects and sounds. Start makes the subscriptions
 * and ties each to this view, and the handlers keep no state between events. Effects come in two
 * forms: particle systems already in the scene, replayed through PlayAt, and prefabs instantiated
 * anew for an event.
 */
#include "game/player/PlayerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Player.h"
#include "services/sound/Sound.h"

namespace Game {

namespace {

// A null position replays the effect where it stands. The object is activated first so that Play
// acts on an active one.
void PlayAt(Engine::ParticleSystem& fx, const Engine::Vector3* position) {
  fx.gameObject().SetActive(true);
  if (position) fx.transform().SetPosition(*position);
  fx.Play();
}

}  // namespace

void PlayerView::Start() {
  if (!player) return;
  player->BulletShotStream().Subscribe([this] { OnShot(); }).AddTo(*this);
  player->OnTriggerEnterStream()
      .Filter([](const Engine::Ref<Engine::Collider>& c) { return c && c->gameObject().CompareTag("Attack"); })
      .Subscribe([this] { OnGotHit(); })
      .AddTo(*this);
  // The filter passes collisions with at least one contact, which makes front() valid in Select.
  // Throttling comes after it, so touching something other than the road does not use up the
  // interval.
  player->OnCollisionEnterStream()
      .Filter([](const Engine::Collision& c) {
        return c.gameObject && c.gameObject->CompareTag("Road") && !c.contacts.empty();
      })
      .Select([](const Engine::Collision& c) { return c.contacts.front().point; })
      .ThrottleFirst(PUFF_INTERVAL)
      .Subscribe([this](const Engine::Vector3& point) { OnRoadImpact(point); })
      .AddTo(*this);
  player->OnDeadStream().Subscribe([this] { OnDead(); }).AddTo(*this);
}

void PlayerView::OnShot() {
  // A missing anchor drops both the flash and the spray, but the shot is still heard.
  if (flashFxAnchor) {
    if (Engine::GameObject* flash = flashFxPrefab.Instantiate(flashFxAnchor.Get())) {
      flash->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
      flash->transform().SetRotation(Engine::Quaternion(1, 0, 0, 0));
    }
    flashSprayFxPrefab.Instantiate(nullptr, flashFxAnchor->Position(), flashFxAnchor->Rotation());
  }
  Sound::Play(gunType == Data::GunType::Launcher ? Sound::Se::LauncherShot : Sound::Se::Shoot);
}

void PlayerView::OnGotHit() {
  Sound::Play(Sound::Se::AttackSword);
  if (gotHitFx) PlayAt(*gotHitFx, nullptr);
}

void PlayerView::OnRoadImpact(const Engine::Vector3& point) {
  if (puffFx) PlayAt(*puffFx, &point);
  Sound::Play(Sound::Se::RoadImpact);
}

void PlayerView::OnDead() {
  const Engine::Transform& t = player->transform();
  breakFxPrefab.Instantiate(t.Parent(), t.Position(), Engine::Quaternion(1, 0, 0, 0));
  if (gunModel) gunModel->SetActive(false);
}

}  // namespace Game
