#include "game/guns/GunController.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/bullets/Bullet.h"
#include "game/data/GameParameter.h"

namespace Game {

namespace {
/// Below this distance from the last shot's position, and with no recorded shot faster than
/// this, the gun counts as stuck.
constexpr float STUCK_DISTANCE = 0.5f;
constexpr float STUCK_SPEED = 0.5f;
constexpr float TWO_PI = 2.0f * Engine::Mathf::PI;
}  // namespace

Data::GunParameter GunController::ParameterFor(int gunId) {
  const auto& table = Data::GameParameter::Instance().gunParameters;
  if (gunId < 0 || gunId >= static_cast<int>(table.size()) || !table[static_cast<size_t>(gunId)]) {
    Engine::Log::Error("GunController.ParameterFor: no flight record for gun id " + std::to_string(gunId) +
                       " (the test group is not applied yet); using the record's defaults");
    return Data::GunParameter{};
  }
  return *table[static_cast<size_t>(gunId)];
}

void GunController::Awake() { rb = GetComponent<Engine::Rigidbody>(); }

void GunController::FixedUpdate() {
  if (!rb) return;
  // Inside a fixed step the delta is that step's length (slow motion shortens it).
  simulatedSinceShot += Engine::Time::DeltaTime();
  rb->AddForce(Engine::Vector3(0, parameter().GravityMultiplier * Data::GameConst::Gravity, 0),
               Engine::ForceMode::Acceleration);
}

void GunController::SetVelocity() {
  if (!rb) return;
  const Data::GunParameter p = parameter();
  const Engine::Vector3 position = rb->Position();
  const float moved = glm::length(position - lastShootPosition);
  const auto slot = static_cast<size_t>(shootPosVelocityIndex % Data::GameConst::GunStuckReleaseCount);
  shootVelocityHistories[slot] = rb->Velocity();
  shootMeanSpeeds[slot] = shootPosVelocityIndex > 0 && simulatedSinceShot > 0
                              ? static_cast<float>(moved / simulatedSinceShot)
                              : std::numeric_limits<float>::infinity();
  ++shootPosVelocityIndex;
  simulatedSinceShot = 0;

  const bool movedLittle = moved < STUCK_DISTANCE;
  const bool wasSlow = std::none_of(shootVelocityHistories.begin(), shootVelocityHistories.end(),
                                    [](const Engine::Vector3& v) { return glm::length(v) > STUCK_SPEED; });
  // The shots before did not move it, however fast it shook or rocked at each of them.
  const bool heldInPlace =
      std::none_of(shootMeanSpeeds.begin(), shootMeanSpeeds.end(), [](float speed) { return speed > STUCK_SPEED; });
  // The course: where the gun was at the last shots along the road, this one included.
  shotCourseZ[static_cast<size_t>(shotCourseCount % NO_PROGRESS_SHOTS)] = position.z;
  ++shotCourseCount;
  bool noProgress = false;
  if (shotCourseCount >= NO_PROGRESS_SHOTS) {
    const auto [lowest, highest] = std::minmax_element(shotCourseZ.begin(), shotCourseZ.end());
    noProgress = *highest - *lowest < NO_PROGRESS_DISTANCE;
  }
  if ((movedLittle && (wasSlow || heldInPlace)) || noProgress) {
    rb->SetVelocity(Engine::Vector3(0, p.ShootPower, 0));
    shotCourseCount = 0;  // the shots after the throw are judged on their own
  } else {
    const Engine::Vector3 forward = BodyForward();
    // The share of the push that goes backwards along the road: dot(-forward, -z).
    const float t = Engine::Mathf::Clamp01(forward.z);
    const float modifier = Data::GameParameter::Instance().backMoveModifier;
    rb->SetVelocity(-forward * p.ShootPower * (1 + (modifier - 1) * t));
  }
  lastShootPosition = rb->Position();
}

Engine::Vector3 GunController::BodyForward() const {
  return rb ? rb->Rotation() * Engine::Vector3(0, 0, 1) : transform().Forward();
}

void GunController::SetAngularVelocity() {
  if (!rb) return;
  const float w = rb->AngularVelocity().x;
  const float m = parameter().RotationSpeedMultiplier * TWO_PI;
  float x;
  if (BodyForward().z >= 0)
    x = w >= 0 ? -0.75f * m : w - m;
  else
    x = w >= 0 ? w + m : 0.75f * m;
  rb->SetAngularVelocity(Engine::Vector3(x, 0, 0));
}

Engine::Ref<Bullet> GunController::CreateBullet(const Engine::Vector3& direction) {
  const Engine::Transform& from = nozzle ? *nozzle : transform();
  Bullet* bullet = bulletPrefab.Instantiate<Bullet>(nullptr, from.Position(), Engine::LookRotation(direction));
  if (!bullet) return nullptr;
  bullet->Index = bulletIndex++;
  return bullet;
}

void GunController::EmitShot(const RayArray& rays, const BulletArray& bullets) {
  // A bullet that could not be made takes its ray with it, so that the arrays stay in step.
  RayArray madeRays;
  BulletArray made;
  for (size_t i = 0; i < bullets.size() && i < rays.size(); ++i)
    if (bullets[i]) {
      madeRays.push_back(rays[i]);
      made.push_back(bullets[i]);
    }
  shotDirectionSubject.OnNext(madeRays);
  bulletShotSubject.OnNext(made);
}

void GunController::FireSingleShot() {
  const Engine::Vector3 forward = transform().Forward();
  EmitShot({Engine::Ray(transform().Position(), forward)}, {CreateBullet(forward)});
}

}  // namespace Game
