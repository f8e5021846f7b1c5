#pragma once
// The template "Prefabs/GoalBox": one box of the goal tower, 10 wide and 6 deep, standing on
// its origin (its block is scaled to the box's height), tagged "FinishBox" on the goal-box
// layer, with a kinematic body, the "x" and number pictures on its face towards the start, a
// mesh shatterer and the break effect "Prefabs/GoalBoxBreakFx".
namespace Content {

class GoalBoxTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/GoalBox";
  static constexpr const char* BREAK_FX_PATH = "Prefabs/GoalBoxBreakFx";
  static constexpr float WIDTH = 10.0f;
  static constexpr float DEPTH = 6.0f;
  static void Register();
};

}  // namespace Content
