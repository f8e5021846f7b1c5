#pragma once
// GameManager: the spine of the game scene. This part holds the shot resolution, which works
// on the manager's fields:
//
// The slow-motion check, for each ray of a shot while the input gate is open: every hit up to
// 200 units (all layers but Ignore Raycast) whose point is on screen, nearest first, cut just
// after the first "Road"; a "PersonHead" in that list whose enemy is not shielded, not in
// slowMoCache and whose own object is also in the list slows the game for 1 real second; a
// "FinishBox" whose group (its parent) is not in slowMoCache slows it for 1.5 real seconds and
// closes the input gate meanwhile. Each target that triggers is remembered in slowMoCache.
//
// SlowMoCo: time scale 0.05 and a fixed step of 0.001 s for `duration` seconds of real time,
// then 1 and 0.02 s again. Overlapping routines each set and restore the global values on
// their own (the first to finish restores normal time for all).
//
// The bullet contact handling, for each contact of a bullet: the touched object leaves
// slowMoCache; a contact whose first point is off screen by more than 10 % of its size is
// ignored; otherwise by the touched object's tag:
//   "Person"     normal bullet: Enemy::Hit; explosive: Explode at the bullet
//   "FinishBox"  normal bullet: GoalBox::Hit; explosive: Explode at the bullet
//   "Road"       explosive: Explode at the bullet
// Explode plays the explosion sound and hits every collider within 10 units, in the order the
// overlap query returns them: "Person" with Enemy::HitExplode, "FinishBox" with
// GoalBox::HitExplode (an enemy with several such colliders is hit once per collider).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
struct Collision;
}  // namespace Engine

namespace Game {

class Bullet;

class GameManager final : public Engine::Component {
 public:
  static constexpr float SLOW_TIME_SCALE = 0.05f;
  static constexpr float NORMAL_FIXED_DELTA_TIME = 0.02f;
  static constexpr float SHOT_RAY_LENGTH = 200.0f;
  static constexpr float EXPLOSION_RADIUS = 10.0f;
  static constexpr float HEAD_SLOW_SECONDS = 1.0f;
  static constexpr float GOAL_SLOW_SECONDS = 1.5f;
  /// How far off screen (as a share of its size) a bullet contact still counts.
  static constexpr float CONTACT_SCREEN_MARGIN = 0.1f;

  // Scene data.
  Engine::Ref<Engine::Camera> gameCamera;

  // State of an attempt.
  bool isGameStarted = false;
  bool isInputEnabled = false;
  /// Targets that already triggered slow motion: enemy roots and goal-box groups.
  std::vector<Engine::Ref<Engine::GameObject>> slowMoCache;

  /// The slow-motion check of one ray of a shot.
  void CheckSlowMotion(const Engine::Ray& ray);
  /// The routing of one contact of a bullet.
  void HandleBulletContact(Bullet& bullet, const Engine::Collision& collision);
  Engine::Routine SlowMoCo(float duration, bool checkInput);
  void Explode(Bullet& bullet, const Engine::Vector3& center);

  /// `point` is on screen, each side widened by `margin` (a share of the screen's size).
  bool CheckIfInsideScreen(const Engine::Vector3& point, float margin) const;
  /// The projected point, divided by the screen's size, lies within [leftMargin, 1 +
  /// rightMargin] x [bottomMargin, 1 + topMargin] (bounds included; depth not tested).
  bool CheckIfInsideScreen(const Engine::Vector3& point, float leftMargin, float rightMargin, float topMargin,
                           float bottomMargin) const;

 private:
  bool InSlowMoCache(const Engine::GameObject* node) const;
  void RemoveFromSlowMoCache(const Engine::GameObject* node);
};

}  // namespace Game
