#pragma once
// The template "Levels/Level": the root of a level with its generator's pieces (road,
// elevation, stair, fall trigger, the enemy "Prefabs/Enemy"), the roots of the generated road
// and enemies, the fixed front segment (segment 0), the sea around the course (a trigger tagged "Sea" a little
// below its surface catches a character that leaves the course), the borders
// (back, finish and ceiling walls, inactive until the level starts, and the checker at the
// tower's foot) and the goal tower. The level bundles name it in their entries.
namespace Content {

class LevelTemplate {
 public:
  static constexpr const char* PATH = "Levels/Level";
  static constexpr const char* ENEMY_PATH = "Prefabs/Enemy";
  static void Register();
};

}  // namespace Content
