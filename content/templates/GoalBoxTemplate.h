#pragma once
// The template "Prefabs/GoalBox": one box of the goal tower, 10 wide and 6 deep, standing on
// its origin (its block is scaled to the box's height), tagged "FinishBox" on the goal-box
// layer, with a kinematic body, the "x" and number pictures on its face towards the start and
// again on its side towards the game's camera (+x, read along the course), a mesh shatterer and
// the break effect "Prefabs/GoalBoxBreakFx".
namespace Content {

class GoalBoxTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/GoalBox";
  static constexpr const char* BREAK_FX_PATH = "Prefabs/GoalBoxBreakFx";
  static constexpr float WIDTH = 10.0f;
  static constexpr float DEPTH = 6.0f;
  /// How far the labels stand off their faces.
  static constexpr float LABEL_OFFSET = 0.05f;
  static void Register();
  /// Draws the next picture not yet drawn of the "x" and the multipliers of the tuning record
  /// (each is drawn once); false when none is left. The start-up calls it behind the loading
  /// screen, one picture a frame, so that the first goal tower does not draw them all at once
  /// (values a test group changes later are drawn when first used).
  static bool PrepareNextLabel();
};

}  // namespace Content
