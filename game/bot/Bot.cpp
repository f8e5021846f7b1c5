#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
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
constexpr float TWO_PI = 2.0f * Engine::Mathf::PI;
constexpr float NO_ROAD = std::numeric_limits<float>::quiet_NaN();
// The recoil pushes forward and up between these elevations (above the road's forward
// direction): the taps the bot plans for.
constexpr float USEFUL_LOW = 0.0f * DEG;
constexpr float USEFUL_HIGH = 80.0f * DEG;
// Later taps weighed against one now: one every this many seconds of the gun's turn.
constexpr float CANDIDATE_STEP = 1.0f / 60.0f;
// A shot later than this after the bot's tap was not that tap's (it never reached the gun).
constexpr float MAX_TAP_LEAD = 0.2f;
// Scores of a planned tap: a flight that ends in a hole or against a wall, one that lands on the
// road (each a little better the later it happens), else the distance from the wanted height
// (below it counts LOW_WEIGHT times) less the speed forward.
constexpr float LOST_SCORE = -1000.0f;
constexpr float LANDED_SCORE = -200.0f;
constexpr float LOW_WEIGHT = 3.0f;
constexpr float PROGRESS_WEIGHT = 0.5f;
// A person on the muzzle's line is shot when that shot, and the best tap of the turn after it,
// score at least this (the flight stays near the wanted height).
constexpr float PERSON_SHOT_SCORE = 8.0f;
// How far ahead the road counts for the height.
constexpr float LOOK_AHEAD = 15.0f;
// The course's profile: one entry a unit of length, from a little behind the start to a little
// past the tower; rays start this high.
constexpr float PROFILE_START = -20.0f;
constexpr float PROFILE_PAST_TOWER = 40.0f;
constexpr float PROFILE_RAY_TOP = 600.0f;
// The longest flight followed, and its step (seconds).
constexpr float LONGEST_FLIGHT = 3.0f;
constexpr float FLIGHT_STEP = 0.03f;

/// `a` brought into [0, 2π).
float Wrap(float a) {
  a = Engine::Mathf::Fmod(a, TWO_PI);
  return a < 0 ? a + TWO_PI : a;
}

/// The recoil's elevation when the muzzle points along `muzzle`.
float ElevationOf(const Engine::Vector3& muzzle) { return Engine::Mathf::Atan2(-muzzle.y, -muzzle.z); }

/// The muzzle of a gun turned about x from `muzzle` until the recoil's elevation is `elevation`.
Engine::Vector3 MuzzleAt(const Engine::Vector3& muzzle, float elevation) {
  const float c = std::sqrt(muzzle.y * muzzle.y + muzzle.z * muzzle.z);
  return {muzzle.x, -c * Engine::Mathf::Sin(elevation), -c * Engine::Mathf::Cos(elevation)};
}

/// How long until the recoil's elevation, turning at `spin` rad/s (a positive spin lowers it),
/// comes into [USEFUL_LOW, USEFUL_HIGH], and the elevation it comes in at.
float TimeToUseful(float elevation, float spin, float& entry) {
  entry = spin > 0 ? USEFUL_HIGH : USEFUL_LOW;
  const float distance = spin > 0 ? Wrap(elevation - USEFUL_HIGH) : Wrap(USEFUL_LOW - elevation);
  return std::min(LONGEST_FLIGHT, distance / std::max(std::abs(spin), 1.0f));
}

}  // namespace

void Bot::Drive(Player& playerIn, const Engine::Vector3& towerPosition) {
  player = &playerIn;
  body = playerIn.GetComponent<Engine::Rigidbody>();
  tower = towerPosition;
  sinceTap = 1000;
  resting = 0;
  courseMeasured = false;
  // A new gun may fly differently: start again from the usual values.
  seen = Seen{};
  lastVelocity = body ? body->Velocity() : Engine::Vector3(0, 0, 0);
  fallDrop = fallTime = 0;
  // A tap reaches the gun later than it is made when it goes through the screen (the pointer is
  // sampled on the next frame and the touch service takes it on its release), so what the shot
  // did is read when the gun fires.
  shots.Dispose();
  shots = playerIn.BulletShotStream().Subscribe([this](const BulletArray&) { OnShot(); }).AddTo(*this);
}

bool Bot::RoadBelow(const Engine::Vector3& from, float& height) const {
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  // An observer's rays: they leave the run as it would go without them, so a recording replays.
  const Engine::PhysicsWorld::ObserverQueries observer(physics);
  auto hits = physics.RaycastAll(from, Engine::Vector3(0, -1, 0), from.y + PROFILE_RAY_TOP);
  Engine::PhysicsWorld::SortByDistance(hits);
  for (const auto& hit : hits) {
    if (!hit.gameObject || (hit.collider && hit.collider->IsTrigger())) continue;
    // Only road pieces: not people, loose bodies, the gun itself, the ceiling or the goal boxes.
    if (!hit.gameObject->CompareTag("Road")) continue;
    height = hit.point.y;
    return true;
  }
  return false;
}

void Bot::MeasureCourse() {
  const int count = std::max(0, static_cast<int>(tower.z + PROFILE_PAST_TOWER - PROFILE_START));
  roadProfile.assign(static_cast<size_t>(count), NO_ROAD);
  for (int i = 0; i < count; ++i) {
    float height = 0;
    const Engine::Vector3 from(0, PROFILE_RAY_TOP, PROFILE_START + static_cast<float>(i) + 0.5f);
    if (RoadBelow(from, height)) {
      roadProfile[static_cast<size_t>(i)] = height;
      courseMeasured = true;
    }
  }
  // No road at all: the course is not built yet; the bot looks again next frame.
  // Over a hole: the higher of its edges, and a margin; over the road, the road or the higher
  // road within a unit ahead (the face of a step).
  floorProfile.assign(roadProfile.size(), 0);
  for (int i = 0; i < count; ++i) {
    const float road = roadProfile[static_cast<size_t>(i)];
    if (!std::isnan(road)) {
      float floor = road;
      if (i + 1 < count && !std::isnan(roadProfile[static_cast<size_t>(i + 1)]))
        floor = std::max(floor, roadProfile[static_cast<size_t>(i + 1)]);
      floorProfile[static_cast<size_t>(i)] = floor;
      continue;
    }
    float edge = -std::numeric_limits<float>::infinity();
    for (int j = i - 1; j >= 0; --j)
      if (!std::isnan(roadProfile[static_cast<size_t>(j)])) {
        edge = roadProfile[static_cast<size_t>(j)];
        break;
      }
    for (int j = i + 1; j < count; ++j)
      if (!std::isnan(roadProfile[static_cast<size_t>(j)])) {
        edge = std::max(edge, roadProfile[static_cast<size_t>(j)]);
        break;
      }
    floorProfile[static_cast<size_t>(i)] = std::isinf(edge) ? 0 : edge + CLEARANCE;
  }
}

float Bot::RoadAt(float z) const {
  // Tested as a float before it becomes an index: a gun thrown by a huge recoil or bounce may be
  // predicted at an infinite or NaN place, which no integer holds.
  const float offset = std::floor(z - PROFILE_START);
  if (!(offset >= 0 && offset < static_cast<float>(roadProfile.size()))) return NO_ROAD;
  return roadProfile[static_cast<size_t>(offset)];
}

float Bot::FloorAt(float z, bool beside) const {
  const int count = static_cast<int>(floorProfile.size());
  if (count == 0) return -std::numeric_limits<float>::infinity();
  const float offset = std::floor(z - PROFILE_START);
  const int i = std::isnan(offset) ? 0 : static_cast<int>(std::clamp(offset, 0.0f, static_cast<float>(count - 1)));
  if (!beside) return floorProfile[static_cast<size_t>(i)];
  // Off the road every landing is a fall: the highest road near z, and the margin.
  float floor = -std::numeric_limits<float>::infinity();
  for (int j = std::max(0, i - 5); j <= std::min(count - 1, i + 5); ++j) {
    const float road = roadProfile[static_cast<size_t>(j)];
    floor = std::max(floor, std::isnan(road) ? floorProfile[static_cast<size_t>(j)] - CLEARANCE : road);
  }
  return floor + CLEARANCE;
}

bool Bot::BesideRoad(const Engine::Vector3& at) const {
  float height = 0;
  return !RoadBelow(at + Engine::Vector3(0, 2, 0), height) && !std::isnan(RoadAt(at.z));
}

Bot::Flight Bot::Fly(const Engine::Vector3& position, const Engine::Vector3& velocity, float seconds,
                     bool beside) const {
  Flight f{Flight::Clear, 0, position, velocity};
  for (; f.time < seconds; f.time += FLIGHT_STEP) {
    const Engine::Vector3 previous = f.position;
    f.velocity.y -= seen.fall * FLIGHT_STEP;
    f.position += f.velocity * FLIGHT_STEP;
    // It meets the road: lands on it from above, or runs into the face of a higher piece (off
    // the road every landing is a fall).
    const float road = RoadAt(f.position.z);
    if (!std::isnan(road) && f.position.y <= road) {
      f.outcome = !beside && previous.y >= road ? Flight::Landed : Flight::Lost;
      return f;
    }
    // Below a hole's edges (or, off the road, the road beside it) and still falling.
    if (f.position.y < FloorAt(f.position.z, beside) && f.velocity.y < 0) {
      f.outcome = Flight::Lost;
      return f;
    }
  }
  return f;
}

float Bot::TerrainMax(float from, float to) const {
  float top = -std::numeric_limits<float>::infinity();
  if (!(to >= from)) return top;
  // One look a unit, at most a unit past each end of the profile: far from the origin a float
  // no longer changes by adding 1, and the span may be infinite.
  const float span = std::min(to - from, static_cast<float>(roadProfile.size()) + 2.0f);
  for (int k = 0; static_cast<float>(k) <= span; ++k) {
    const float z = from + static_cast<float>(k);
    const float road = RoadAt(z);
    top = std::max(top, std::isnan(road) ? FloorAt(z, false) - CLEARANCE : road);
  }
  return top;
}

float Bot::ScoreTap(const Engine::Vector3& at, const Engine::Vector3& velocity, const Engine::Vector3& muzzle,
                    float delay, bool beside, float cruise) const {
  // Falling freely until the tap.
  const Flight before = Fly(at, velocity, delay, beside);
  if (before.outcome == Flight::Lost) return LOST_SCORE + before.time;
  if (before.outcome == Flight::Landed) return LANDED_SCORE + before.time;
  // After it, until the recoil next comes round to point forward and up.
  float entry = 0;
  const float untilNext = std::max(0.3f, TimeToUseful(ElevationOf(muzzle), SpinAfterTap(muzzle), entry));
  const Flight after = Fly(before.position, RecoilVelocity(muzzle), untilNext, beside);
  const float time = delay + after.time;
  if (after.outcome == Flight::Lost) return LOST_SCORE + time;
  if (after.outcome == Flight::Landed) return LANDED_SCORE + time;
  // Near the wanted height over the road ahead, and forward.
  const float height = after.position.y - TerrainMax(after.position.z - 2, after.position.z + LOOK_AHEAD);
  const float off = height - cruise;
  return -(off < 0 ? LOW_WEIGHT : 1.0f) * std::abs(off) + PROGRESS_WEIGHT * (after.position.z - at.z) / time;
}

float Bot::ScoreShot(const Engine::Vector3& at, const Engine::Vector3& muzzle, bool beside, float cruise) const {
  // The shot's flight until the recoil comes round to point forward and up again, then the best
  // tap of that turn.
  const float spin = SpinAfterTap(muzzle);
  float entry = 0;
  const float untilNext = TimeToUseful(ElevationOf(muzzle), spin, entry);
  const Flight after = Fly(at, RecoilVelocity(muzzle), untilNext, beside);
  if (after.outcome == Flight::Lost) return LOST_SCORE + after.time;
  if (after.outcome == Flight::Landed) return LANDED_SCORE + after.time;
  float best = -std::numeric_limits<float>::infinity();
  // Within one flight at most: a gun that does not spin would otherwise never leave the window.
  for (float delay = 0; delay <= LONGEST_FLIGHT && delay * std::abs(spin) <= USEFUL_HIGH - USEFUL_LOW;
       delay += 2 * CANDIDATE_STEP) {
    const Engine::Vector3 laterMuzzle = MuzzleAt(muzzle, entry - spin * delay);
    best = std::max(best, ScoreTap(after.position, after.velocity, laterMuzzle, delay, beside, cruise));
  }
  return best;
}

float Bot::SpinAfterTap(const Engine::Vector3& muzzle) const {
  // A tap throws the muzzle up: the recoil's elevation then rises when the muzzle pointed along
  // the road, and falls when it pointed back.
  return muzzle.z >= 0 ? -seen.spinAfterTap : seen.spinAfterTap;
}

Engine::Vector3 Bot::RecoilVelocity(const Engine::Vector3& muzzle) const {
  // Full strength when the muzzle points back or sideways, less when it points along the road.
  const float along = std::clamp(muzzle.z, 0.0f, 1.0f);
  return -muzzle * seen.shotSpeed * (1 + (seen.backShare - 1) * along);
}

void Bot::Observe(const Engine::Vector3& velocity, float dt) {
  // Between taps and contacts the gun only falls: its vertical speed drops by `fall` a second.
  // Frames and physics steps do not line up (a frame sees zero, one or two steps), so the drop
  // is summed over a stretch of frames.
  const Engine::Vector3 change = velocity - lastVelocity;
  const bool free = sinceTap > 0.1f && std::abs(change.x) < 0.05f && std::abs(change.z) < 0.05f && change.y <= 0;
  if (free) {
    fallDrop -= change.y;
    fallTime += dt;
    if (fallTime >= 0.2f) {
      const float drop = fallDrop / fallTime;
      if (drop > 2 && drop < 200) seen.fall += (drop - seen.fall) * 0.3f;
      fallDrop = fallTime = 0;
    }
  } else {
    fallDrop = fallTime = 0;
  }
  if (sinceTap > 0.05f && sinceTap < 0.12f) {
    const float spinNow = std::abs(body->AngularVelocity().x);
    if (spinNow > 0.5f) seen.spinAfterTap += (spinNow - seen.spinAfterTap) * 0.3f;
  }
  lastVelocity = velocity;
}

void Bot::ObserveShot(const Engine::Vector3& muzzle, const Engine::Vector3& velocity) {
  const float speed = glm::length(velocity);
  if (speed < 3 || speed > 200) return;
  if (muzzle.z <= 0) {
    seen.shotSpeed = speed;
  } else if (muzzle.z > 0.5f) {
    const float share = 1 - (1 - speed / seen.shotSpeed) / muzzle.z;
    seen.backShare = std::clamp(share, 0.05f, 1.0f);
  }
}

bool Bot::MuzzleMeets(const char* tag, float range) const {
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  const Engine::PhysicsWorld::ObserverQueries observer(physics);
  // Bullets leave the gun where it is drawn.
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
  tapMadeAt = Engine::Time::GameTimeDouble();
  resting = 0;
  ++taps;
  tapSubject.OnNext(Engine::Vector2(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f));
}

void Bot::OnShot() {
  if (!body) return;
  if (tapMadeAt >= 0) {
    const auto lead = static_cast<float>(Engine::Time::GameTimeDouble() - tapMadeAt);
    if (lead >= 0 && lead <= MAX_TAP_LEAD) tapLead = lead;
    tapMadeAt = -1;
  }
  sinceTap = 0;
  ObserveShot(body->Rotation() * Engine::Vector3(0, 0, 1), body->Velocity());
}

void Bot::Update() {
  if (!player || !body || player->GameFinished()) return;
  const float dt = Engine::Time::DeltaTime();
  sinceTap += dt;
  const Engine::Vector3 velocity = body->Velocity();
  Observe(velocity, dt);
  resting = glm::length(velocity) < REST_SPEED ? resting + dt : 0;
  if (Engine::Time::TimeScale() < 1 || sinceTap < MIN_TAP_INTERVAL) return;
  if (!courseMeasured) MeasureCourse();

  // The gun's pose as simulated: the recoil of a tap is worked out from it.
  const Engine::Vector3 at = body->Position();
  const Engine::Vector3 muzzle = body->Rotation() * Engine::Vector3(0, 0, 1);
  const float spin = body->AngularVelocity().x;
  // The recoil pushes against the muzzle; its elevation above the road's direction (+z).
  const float elevation = ElevationOf(muzzle);

  if (resting >= REST_TIME) {
    Tap();
    return;
  }

  const bool beside = BesideRoad(at);
  const bool nearTower = tower.z - at.z < TOWER_RANGE;
  // Near the tower: shoot a goal box on the muzzle's line, else keep the height of the boxes.
  if (nearTower && MuzzleMeets("FinishBox", TOWER_RANGE + 20)) {
    Tap();
    return;
  }
  const float cruise = nearTower ? tower.y + TOWER_HEIGHT - TerrainMax(at.z, at.z + LOOK_AHEAD) : CRUISE_HEIGHT;

  // A tap now against the best tap still to come as the gun turns (this turn's and the next):
  // each followed until the recoil next points forward and up.
  // A tap made now reaches the gun tapLead later, turned on by then.
  const float now = ScoreTap(at, velocity, MuzzleAt(muzzle, elevation - spin * tapLead), tapLead, beside, cruise);
  float best = -std::numeric_limits<float>::infinity();
  const float horizon = std::min(LONGEST_FLIGHT, TWO_PI / std::max(std::abs(spin), 2.0f) + 0.3f);
  for (float delay = tapLead + CANDIDATE_STEP; delay <= horizon; delay += CANDIDATE_STEP) {
    const float later = elevation - spin * delay;
    if (Wrap(later - USEFUL_LOW) > USEFUL_HIGH - USEFUL_LOW) continue;
    best = std::max(best, ScoreTap(at, velocity, MuzzleAt(muzzle, later), delay, beside, cruise));
  }

  // A person on the muzzle's line is shot when that tap keeps the flight safe.
  if (!nearTower && MuzzleMeets("Person", AIM_RANGE) && ScoreShot(at, muzzle, beside, cruise) >= PERSON_SHOT_SCORE) {
    Tap();
    return;
  }
  if (now >= best) Tap();
}

}  // namespace Game
