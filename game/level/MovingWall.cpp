/*
 * Starts an endless relative tween on the object's y when the component awakes.
 */
#include "game/level/MovingWall.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game {

void MovingWall::Awake() {
  Engine::Tweens::MoveY(transform(), distance, duration).SetRelative().SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Game
