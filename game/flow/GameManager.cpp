#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bullets/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/level/GoalBox.h"
#include "services/sound/Sound.h"

namespace Game {

using Engine::Vector3;

bool GameManager::CheckIfInsideScreen(const Vector3& point, float margin) const {
  return CheckIfInsideScreen(point, -margin, margin, margin, -margin);
}

bool GameManager::CheckIfInsideScreen(const Vector3& point, float leftMargin, float rightMargin, float topMargin,
                                      float bottomMargin) const {
  if (!gameCamera) return false;
  const float width = static_cast<float>(Engine::Screen::Width());
  const float height = static_cast<float>(Engine::Screen::Height());
  if (width <= 0 || height <= 0) return false;
  const Vector3 screen = gameCamera->WorldToScreenPoint(point);
  const float x = screen.x / width, y = screen.y / height;
  return leftMargin <= x && x <= 1 + rightMargin && bottomMargin <= y && y <= 1 + topMargin;
}

bool GameManager::InSlowMoCache(const Engine::GameObject* node) const {
  return std::any_of(slowMoCache.begin(), slowMoCache.end(),
                     [node](const Engine::Ref<Engine::GameObject>& cached) { return cached.Get() == node; });
}

void GameManager::RemoveFromSlowMoCache(const Engine::GameObject* node) {
  std::erase_if(slowMoCache,
                [node](const Engine::Ref<Engine::GameObject>& cached) { return !cached || cached.Get() == node; });
}

void GameManager::CheckSlowMotion(const Engine::Ray& ray) {
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  std::vector<Engine::RaycastHit> hits =
      physics.RaycastAll(ray, SHOT_RAY_LENGTH, Engine::PhysicsWorld::DEFAULT_RAYCAST_LAYERS);
  std::erase_if(hits, [this](const Engine::RaycastHit& hit) { return !CheckIfInsideScreen(hit.point, 0); });
  // Nearest first, measured from the ray's origin.
  std::stable_sort(hits.begin(), hits.end(), [&ray](const Engine::RaycastHit& a, const Engine::RaycastHit& b) {
    return glm::distance(a.point, ray.origin) < glm::distance(b.point, ray.origin);
  });
  std::vector<Engine::GameObject*> nodes;
  for (const Engine::RaycastHit& hit : hits) {
    if (!hit.gameObject) continue;
    nodes.push_back(hit.gameObject);
    if (hit.gameObject->CompareTag("Road")) break;
  }
  for (Engine::GameObject* node : nodes) {
    if (node->CompareTag("PersonHead")) {
      Enemy* enemy = node->GetComponentInParent<Enemy>(true);
      if (!enemy || enemy->IsShielded()) continue;
      Engine::GameObject* root = &enemy->gameObject();
      if (InSlowMoCache(root) || std::find(nodes.begin(), nodes.end(), root) == nodes.end()) continue;
      slowMoCache.emplace_back(root);
      StartRoutine(SlowMoCo(HEAD_SLOW_SECONDS, false));
    } else if (node->CompareTag("FinishBox")) {
      Engine::GameObject* group = node->Parent();
      if (!group || InSlowMoCache(group)) continue;
      slowMoCache.emplace_back(group);
      StartRoutine(SlowMoCo(GOAL_SLOW_SECONDS, true));
    }
  }
}

Engine::Routine GameManager::SlowMoCo(float duration, bool checkInput) {
  if (checkInput) isInputEnabled = false;
  Engine::Time::SetTimeScale(SLOW_TIME_SCALE);
  Engine::Time::SetFixedDeltaTime(Engine::Time::TimeScale() * NORMAL_FIXED_DELTA_TIME);
  co_await Engine::WaitRealSeconds{duration};
  Engine::Time::SetTimeScale(1);
  Engine::Time::SetFixedDeltaTime(NORMAL_FIXED_DELTA_TIME);
  if (checkInput) isInputEnabled = isGameStarted;
}

void GameManager::HandleBulletContact(Bullet& bullet, const Engine::Collision& collision) {
  Engine::GameObject* touched = collision.gameObject.Get();
  RemoveFromSlowMoCache(touched);
  if (!touched || collision.contacts.empty()) return;
  const Engine::ContactPoint& contact = collision.contacts.front();
  const float m = CONTACT_SCREEN_MARGIN;
  if (!CheckIfInsideScreen(contact.point, -m, m, m, -m)) return;
  const bool explosive = bullet.BulletType() == Data::BulletType::Explosive;
  if (touched->CompareTag("Person")) {
    if (explosive)
      Explode(bullet, bullet.transform().Position());
    else if (Enemy* enemy = touched->GetComponent<Enemy>())
      enemy->Hit(bullet, contact.point, contact.normal);
  } else if (touched->CompareTag("FinishBox")) {
    if (explosive)
      Explode(bullet, bullet.transform().Position());
    else if (GoalBox* box = touched->GetComponent<GoalBox>())
      box->Hit(contact.point);
  } else if (touched->CompareTag("Road")) {
    if (explosive) Explode(bullet, bullet.transform().Position());
  }
}

void GameManager::Explode(Bullet& bullet, const Vector3& center) {
  Sound::Play(Sound::Se::LauncherExplode);
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  for (Engine::Collider* collider : physics.OverlapSphere(center, EXPLOSION_RADIUS, Engine::PhysicsWorld::ALL_LAYERS)) {
    Engine::GameObject& object = collider->gameObject();
    if (object.CompareTag("Person")) {
      if (Enemy* enemy = object.GetComponent<Enemy>()) enemy->HitExplode(bullet, center, EXPLOSION_RADIUS);
    } else if (object.CompareTag("FinishBox")) {
      if (GoalBox* box = object.GetComponent<GoalBox>()) box->HitExplode(center, EXPLOSION_RADIUS);
    }
  }
}

}  // namespace Game
