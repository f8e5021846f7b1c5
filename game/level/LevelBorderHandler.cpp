/*
 * Places and sizes the border walls from a level's height and goal tower, then keeps the ceiling
 * over the player. InitializeBorder gives the ceiling a first height from the whole level, and
 * each position arriving through InitializeStream goes to FollowPosition, which replaces that
 * height wherever its ray finds road. References left empty are skipped one by one.
 */
#include "game/level/LevelBorderHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/GameParameter.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/Level.h"

namespace Game {

using Engine::Vector3;

Data::GameParameter& LevelBorderHandler::Parameters() {
  if (!gameParameter) gameParameter = &Data::GameParameter::Instance();
  return *gameParameter;
}

void LevelBorderHandler::InitializeBorder(const Level& level) {
  if (wallsRoot) wallsRoot->SetActive(true);
  // One value serves as the ceiling's y and as the y scale of the back and finish walls:
  // MaxHeight() 3 with CeilHeight 20 gives 50.
  const float a = level.MaxHeight() * 10 + Parameters().CeilHeight;
  if (topWall) {
    Vector3 p = topWall->Position();
    p.y = a;
    topWall->SetPosition(p);
  }
  if (backWall) {
    Vector3 s = backWall->LocalScale();
    s.y = a;
    backWall->SetLocalScale(s);
  }
  const Vector3 tower = goalBoxesController ? goalBoxesController->transform().Position() : Vector3(0);
  const float towerHeight = goalBoxesController ? goalBoxesController->Height() : 0.0f;
  if (finishWall) {
    Vector3 p = finishWall->Position();
    p.z = tower.z;
    p.y = tower.y + towerHeight + 0.5f;
    finishWall->SetPosition(p);
    Vector3 s = finishWall->LocalScale();
    s.y = a;
    finishWall->SetLocalScale(s);
  }
  if (checker) {
    checker->SetActive(true);
    checker->transform().SetPosition(Vector3(finishWall ? finishWall->Position().x : 0.0f, tower.y, tower.z));
  }
}

void LevelBorderHandler::InitializeStream(const Engine::Observable<Vector3>& playerPosition) {
  playerPosition.Subscribe([this](const Vector3& position) { FollowPosition(position); }).AddTo(*this);
}

void LevelBorderHandler::FollowPosition(const Vector3& position) {
  if (!topWall) return;
  const float ceil = Parameters().CeilHeight;
  Vector3 p = topWall->Position();
  auto& physics = world().GetSystem<Engine::PhysicsWorld>();
  // CeilHeight is the ray's reach as well as the offset, so road farther below than that leaves
  // the height unchanged.
  if (auto hit = physics.Raycast(position, Vector3(0, -1, 0), ceil, Engine::PhysicsWorld::DEFAULT_RAYCAST_LAYERS))
    if (hit->gameObject && hit->gameObject->CompareTag("Road")) p.y = hit->point.y + ceil;
  p.z = position.z;
  topWall->SetPosition(p);
}

}  // namespace Game
