#pragma once
// CourseDump: a generated course as plain data, to compare courses across builds and platforms
// (the "level" check scene writes it to the event log as the "Course" event). Each segment
// gives its kind ("Road" or "Hole"), its height and the pose of each of its pieces (road,
// elevation, stair, fall trigger: the piece, its position rounded to 0.01, its rotation about
// the vertical axis rounded to 0.1 degree and its height scale rounded to 0.01); each enemy its segment, kind and position; then the
// goal tower's position. The same seed must give the same dump on every platform.
#include <nlohmann/json.hpp>

namespace Game {

class Level;

class CourseDump {
 public:
  static nlohmann::ordered_json Of(const Level& level);
};

}  // namespace Game
