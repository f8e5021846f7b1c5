/*
 * Reads a generated level and builds one ordered JSON object from it, so keys come out in the
 * order they are added. Of walks the segments once and looks up the level's parallel arrays at the
 * same index, while the helpers turn each transform into rounded numbers. The level is not
 * changed, and references that are empty are left out of the result.
 */
#include "game/level/CourseDump.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/PersonType.h"
#include "game/enemies/Enemy.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/Level.h"

namespace Game {

namespace {

// std::round takes halves away from zero. A value of -0.004 with step 0.01 rounds to -0.0, which
// compares equal to 0 and is returned as plain 0.0.
double Round(double value, double step) {
  const double r = std::round(value / step) * step;
  return r == 0 ? 0.0 : r;  // no "-0"
}

nlohmann::ordered_json Position(const Engine::Transform& t) {
  const Engine::Vector3 p = t.Position();
  return {Round(p.x, 0.01), Round(p.y, 0.01), Round(p.z, 0.01)};
}

// The rotation about the vertical axis in [0, 360).
double Heading(const Engine::Transform& t) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
  double y = std::fmod(static_cast<double>(t.EulerAngles().y), 360.0);
  if (y < 0) y += 360.0;
  y = Round(y, 0.1);
  // Rounding can reach the upper end again: 359.97 becomes 360.0, which must be written as 0.
  return y >= 360.0 ? 0.0 : y;
}

void AddPiece(nlohmann::ordered_json& pieces, const char* name, const Engine::Ref<Engine::GameObject>& piece) {
  const Engine::GameObject* o = piece.Get();
  if (!o) return;
  nlohmann::ordered_json entry = nlohmann::ordered_json::array({name});
  for (const auto& v : Position(o->transform())) entry.push_back(v);
  entry.push_back(Heading(o->transform()));
  entry.push_back(Round(o->transform().LossyScale().y, 0.01));
  pieces.push_back(std::move(entry));
}

}  // namespace

nlohmann::ordered_json CourseDump::Of(const Level& level) {
  nlohmann::ordered_json segments = nlohmann::ordered_json::array();
  nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
  const auto n = static_cast<std::size_t>(level.SegmentCount());
  for (std::size_t i = 0; i < n; ++i) {
    // The kind follows from the fall trigger alone, not from a missing road piece.
    const bool hole = i < level.fallColliders.size() && level.fallColliders[i].Get();
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    if (i < level.roads.size()) AddPiece(pieces, "road", level.roads[i]);
    if (i < level.elevations.size()) AddPiece(pieces, "elevation", level.elevations[i]);
    if (i < level.stairs.size()) AddPiece(pieces, "stair", level.stairs[i]);
    if (i < level.fallColliders.size()) AddPiece(pieces, "fall", level.fallColliders[i]);
    // heights needs no size check, because SegmentCount is its size.
    segments.push_back({{"kind", hole ? "Hole" : "Road"}, {"height", level.heights[i]}, {"pieces", pieces}});
    if (i < level.enemies.size())
      if (const Enemy* enemy = level.enemies[i].Get()) {
        nlohmann::ordered_json entry = {i, Data::PersonTypeName(enemy->personType)};
        for (const auto& v : Position(enemy->transform())) entry.push_back(v);
        enemies.push_back(std::move(entry));
      }
  }
  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  dump["level"] = level.Index();
  dump["length"] = level.length;
  dump["segments"] = std::move(segments);
  dump["enemies"] = std::move(enemies);
  if (const GoalBoxesController* goal = level.goalBoxesController.Get()) dump["goal"] = Position(goal->transform());
  return dump;
}

}  // namespace Game
