#pragma once
// The template "Levels/Stair": a flight of five steps rising 10 units over the first 6 units of
// a segment along +z, then a landing at the top for the last 4 units. Each step and the landing
// is a collider tagged "Road"; one mesh draws them all.
namespace Content {

class StairTemplate {
 public:
  static constexpr const char* PATH = "Levels/Stair";
  static constexpr int STEPS = 5;
  /// Length of the flight along z; the landing fills the rest of the 10-unit segment.
  static constexpr float FLIGHT_LENGTH = 6.0f;
  static constexpr float RISE = 10.0f;
  static void Register();
};

}  // namespace Content
