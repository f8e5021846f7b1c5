#pragma once
// ShotInfo: the record of one hit, made by the object that was hit (an enemy's death, a goal
// box that broke) and carried on its hit stream.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bullets/Bullet.h"

namespace Game {

struct ShotInfo {
  /// The bullet that killed the enemy; empty in the records of goal boxes.
  Engine::Ref<Bullet> bullet;
  /// World position where the hit is shown.
  Engine::Vector3 pos{0, 0, 0};
  /// Coins earned for an enemy (100, 300 for a headshot), or the multiplier of a goal box.
  int coinOrMultiplier = 0;
  /// The enemy was hit in the head.
  bool isHeadShot = false;
};

}  // namespace Game
