#pragma once
// LevelBorderHandler: the walls that keep the player's character over the course: a back wall
// behind the start, a finish wall above the goal tower and a ceiling that follows the
// character, CeilHeight above the road under it (over a hole it keeps its last height). The
// level raises them on its first frame (InitializeBorder) and hands every new player's
// positions to InitializeStream.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"

namespace Engine {
class Transform;
}

namespace Game {

namespace Data {
class GameParameter;
}
class GoalBoxesController;
class Level;

class LevelBorderHandler final : public Engine::Component {
 public:
  // Template data.
  /// The tuning record; the shared instance when left empty.
  Data::GameParameter* gameParameter = nullptr;
  Engine::Ref<Engine::GameObject> wallsRoot;
  Engine::Ref<Engine::Transform> backWall;
  Engine::Ref<Engine::Transform> finishWall;
  Engine::Ref<Engine::Transform> topWall;
  Engine::Ref<GoalBoxesController> goalBoxesController;
  Engine::Ref<Engine::GameObject> checker;

  /// Activates the walls and the checker and sizes them for `level` (its highest segment and
  /// its goal tower).
  void InitializeBorder(const Level& level);
  /// Moves the ceiling with every position of a player.
  void InitializeStream(const Engine::Observable<Engine::Vector3>& playerPosition);

 private:
  Data::GameParameter& Parameters();
  void FollowPosition(const Engine::Vector3& position);
};

}  // namespace Game
