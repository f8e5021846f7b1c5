#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "game/player/Player.h"

namespace Game {

namespace {

constexpr float DEG = Engine::Mathf::PI / 180.0f;
// Elevations (above the road's forward direction) of the recoil the bot waits for.
constexpr float CRUISE_ELEVATION = 30.0f * DEG;
constexpr float CLIMB_ELEVATION = 55.0f * DEG;
constexpr float GLIDE_ELEVATION = 10.0f * DEG;
// How close the recoil must come to the wanted elevation.
constexpr float WINDOW = 14.0f * DEG;
// A person is shot unless the recoil throws the gun down more steeply than this.
constexpr float LOWEST_SHOT_ELEVATION = -25.0f * DEG;

}  // namespace

void Bot::Drive(Player& playerIn, const Engine::Vector3& towerPosition) {
  player = &playerIn;
  body = playerIn.GetComponent<Engine::Rigidbody>();
  tower = towerPosition;
  sinceTap = 1000;
  resting = 0;
}

bool Bot::GroundBelow(const Engine::Vector3& from, float& height) const {
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  auto hits = physics.RaycastAll(from + Engine::Vector3(0, 60, 0), Engine::Vector3(0, -1, 0), 400);
  Engine::PhysicsWorld::SortByDistance(hits);
  for (const auto& hit : hits) {
    if (!hit.gameObject || (body && hit.rigidbody == body)) continue;
    if (hit.gameObject->CompareTag("Sea")) return false;
    if (hit.collider && hit.collider->IsTrigger()) continue;
    if (hit.rigidbody && !hit.rigidbody->IsKinematic()) continue;  // people and loose bodies
    height = hit.point.y;
    return true;
  }
  return false;
}

bool Bot::MuzzleMeets(const char* tag, float range) const {
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  const Engine::Vector3 from = player->transform().Position();
  auto hits = physics.RaycastAll(from, player->transform().Forward(), range);
  Engine::PhysicsWorld::SortByDistance(hits);
  for (const auto& hit : hits) {
    if (!hit.gameObject || (body && hit.rigidbody == body)) continue;
    if (hit.gameObject->CompareTag(tag)) return true;
    if (hit.collider && hit.collider->IsTrigger()) continue;
    if (hit.gameObject->CompareTag("Road")) return false;  // the road is in the way
  }
  return false;
}

void Bot::Tap() {
  sinceTap = 0;
  resting = 0;
  ++taps;
  tapSubject.OnNext(Engine::Vector2(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f));
}

void Bot::Update() {
  if (!player || !body || player->GameFinished()) return;
  const float dt = Engine::Time::DeltaTime();
  sinceTap += dt;
  const Engine::Vector3 velocity = body->Velocity();
  resting = glm::length(velocity) < REST_SPEED ? resting + dt : 0;
  if (Engine::Time::TimeScale() < 1 || sinceTap < MIN_TAP_INTERVAL) return;

  const Engine::Vector3 at = player->transform().Position();
  const Engine::Vector3 muzzle = player->transform().Forward();
  // The recoil pushes against the muzzle; its elevation above the road's direction (+z).
  const Engine::Vector3 recoil = -muzzle;
  const float elevation = std::atan2(recoil.y, recoil.z);

  if (resting >= REST_TIME) {
    Tap();
    return;
  }

  float ground = 0;
  const bool overRoad = GroundBelow(at, ground);
  float aheadGround = 0;
  const bool roadAhead = GroundBelow(at + Engine::Vector3(0, 0, 6 + std::max(0.0f, velocity.z) * 0.8f), aheadGround);
  // The height to keep clear of: the road below and ahead, or (over a hole) the higher of the
  // nearest road heights the bot knows.
  float floor = overRoad ? ground : (roadAhead ? aheadGround : at.y - 8);
  if (roadAhead) floor = std::max(floor, aheadGround);
  const float height = at.y - floor;
  const bool danger = !overRoad || !roadAhead;

  // Near the tower: shoot a goal box on the muzzle's line, else keep the height of the tower.
  const bool nearTower = tower.z - at.z < TOWER_RANGE;
  if (nearTower && MuzzleMeets("FinishBox", TOWER_RANGE + 20)) {
    Tap();
    return;
  }
  const bool safeShot = danger && height < LOW_HEIGHT ? elevation > CRUISE_ELEVATION - WINDOW
                                                      : elevation > LOWEST_SHOT_ELEVATION || height > HIGH_HEIGHT;
  if (!nearTower && safeShot && MuzzleMeets("Person", AIM_RANGE)) {
    Tap();
    return;
  }

  float wanted = CRUISE_ELEVATION;
  if (height < LOW_HEIGHT || (danger && height < HIGH_HEIGHT))
    wanted = CLIMB_ELEVATION;
  else if (height > HIGH_HEIGHT)
    wanted = GLIDE_ELEVATION;
  if (nearTower && wanted != CLIMB_ELEVATION) wanted = at.y < tower.y + 10 ? CLIMB_ELEVATION : GLIDE_ELEVATION;
  // Tap only when the gun is not climbing fast already (or is low), so taps are not wasted.
  const bool needsPush = velocity.y < 4 || height < LOW_HEIGHT || velocity.z < 3;
  if (needsPush && std::abs(elevation - wanted) < WINDOW) Tap();
}

}  // namespace Game
