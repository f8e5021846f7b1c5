/*
 * Turns a designer's JSON into generator values and makes them usable. FromJson checks only the
 * form of each value and keeps the default for a malformed one; Validated then repairs ranges that
 * are well formed but cannot be drawn from. Neither stops at a bad value: each adds a sentence to
 * the caller's problems list and carries on.
 */
#include "game/level/LevelRandomParameter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Game {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const IntRange& r) { return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")"; }

// Makes r a range [x, y) holding at least one value, none below minimum. (5, 3) becomes (5, 6),
// which can only give 5.
void HalfOpen(const char* name, IntRange& r, int minimum, std::vector<std::string>& problems) {
  if (r.x < minimum) {
    problems.push_back(std::string(name) + " " + Text(r) + " starts below " + std::to_string(minimum) + "; " +
                       std::to_string(minimum) + " is used");
    r.x = minimum;
    // The upper end moves along, so the same mistake is not reported again as an empty range: with
    // minimum 1, (0, 0) becomes (1, 2).
    r.y = std::max(r.y, minimum + 1);
  }
  if (r.y <= r.x) {
    const IntRange fixed{r.x, r.x + 1};
    problems.push_back(std::string(name) + " " + Text(r) + " is empty or reversed; " + Text(fixed) + " is used");
    r = fixed;
  }
}

// Writes to out only on success, so a refused value leaves the default in place. The order of the
// two numbers is not checked here; Validated does that.
bool ReadRange(const Json& json, IntRange& out) {
  if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer())
    return false;
  const long long x = json[0].get<long long>(), y = json[1].get<long long>();
  // Tested before narrowing to int, and it leaves room for later sums such as x + 1.
  if (x < -1000000 || x > 1000000 || y < -1000000 || y > 1000000) return false;
  out = {static_cast<int>(x), static_cast<int>(y)};
  return true;
}

}  // namespace

bool LevelRandomParameter::Allows(Data::PersonType kind) const {
  const int index = Data::EnemyKindIndex(kind);
  // A negative index marks a kind that is not an enemy, which is never allowed.
  return index >= 0 && EnemyExist[static_cast<size_t>(index)];
}

void LevelRandomParameter::SetAllowed(Data::PersonType kind, bool allowed) {
  const int index = Data::EnemyKindIndex(kind);
  if (index >= 0) EnemyExist[static_cast<size_t>(index)] = allowed;
}

// Lists kinds in the order of ENEMY_KINDS, so the same flags and the same random index give the
// same kind.
std::vector<Data::PersonType> LevelRandomParameter::AllowedKinds() const {
  std::vector<Data::PersonType> kinds;
  for (const Data::PersonType kind : Data::ENEMY_KINDS)
    if (Allows(kind)) kinds.push_back(kind);
  if (kinds.empty()) kinds.assign(Data::ENEMY_KINDS.begin(), Data::ENEMY_KINDS.end());
  return kinds;
}

LevelRandomParameter LevelRandomParameter::Validated(std::vector<std::string>& problems) const {
  LevelRandomParameter p = *this;
  // This range includes its upper end, so equal ends are valid and mean a fixed count; (5, 3)
  // becomes (5, 5).
  if (p.EnemyCountRange.y < p.EnemyCountRange.x) {
    problems.push_back("EnemyCountRange " + Text(p.EnemyCountRange) + " is reversed; (" +
                       std::to_string(p.EnemyCountRange.x) + ", " + std::to_string(p.EnemyCountRange.x) + ") is used");
    p.EnemyCountRange.y = p.EnemyCountRange.x;
  }
  HalfOpen("LevelLengthRange", p.LevelLengthRange, 1, problems);
  // Negative allowances are valid and let a height change start on the first segment, so the
  // minimum is only a far lower bound.
  HalfOpen("FlatLengthRange", p.FlatLengthRange, INT32_MIN / 2, problems);
  HalfOpen("FlatAfterHeightChangeLengthRange", p.FlatAfterHeightChangeLengthRange, INT32_MIN / 2, problems);
  // At least 1, because GenerateLevel relies on each road section moving it forwards.
  HalfOpen("RoadLengthRange", p.RoadLengthRange, 1, problems);
  // Without holes the generator draws no hole length, so a poor range is not worth a report.
  if (p.HolesEnabled()) HalfOpen("HoleLengthRange", p.HoleLengthRange, 0, problems);
  // A run of 0 steps would leave the generator on the same segment, so both step ranges start at 1
  // or more.
  HalfOpen("GoingUpRange", p.GoingUpRange, 1, problems);
  HalfOpen("GoingDownRange", p.GoingDownRange, 1, problems);
  if (std::find(p.EnemyExist.begin(), p.EnemyExist.end(), true) == p.EnemyExist.end()) {
    problems.push_back("no enemy kind is allowed; every kind is used");
    p.EnemyExist.fill(true);
  }
  return p;
}

// A missing key keeps its default silently; only a key with a value of the wrong form is reported.
LevelRandomParameter LevelRandomParameter::FromJson(const Json& json, std::vector<std::string>& problems) {
  LevelRandomParameter p;
  if (!json.is_object()) {
    problems.push_back("the parameters are not a JSON object; the defaults are used");
    return p;
  }
  // The pointers lead into p, so a value that reads well lands directly in the result.
  const std::pair<const char*, IntRange*> ranges[] = {
      {"EnemyCountRange", &p.EnemyCountRange},
      {"LevelLengthRange", &p.LevelLengthRange},
      {"FlatLengthRange", &p.FlatLengthRange},
      {"FlatAfterHeightChangeLengthRange", &p.FlatAfterHeightChangeLengthRange},
      {"RoadLengthRange", &p.RoadLengthRange},
      {"HoleLengthRange", &p.HoleLengthRange},
      {"GoingUpRange", &p.GoingUpRange},
      {"GoingDownRange", &p.GoingDownRange}};
  for (const auto& [key, field] : ranges)
    if (auto it = json.find(key); it != json.end() && !ReadRange(*it, *field))
      problems.push_back(std::string("\"") + key + "\" is not a pair of integers; the default is kept");
  const std::pair<const char*, float*> numbers[] = {{"ChangeHeightPercentage", &p.ChangeHeightPercentage},
                                                    {"GoingUpPercentage", &p.GoingUpPercentage}};
  for (const auto& [key, field] : numbers) {
    auto it = json.find(key);
    if (it == json.end()) continue;
    if (it->is_number())
      *field = it->get<float>();
    else
      problems.push_back(std::string("\"") + key + "\" is not a number; the default is kept");
  }
  for (const Data::PersonType kind : Data::ENEMY_KINDS) {
    // Each kind names its own key, so the loop needs no list of keys here.
    const char* key = Data::PersonRowOf(kind).existKey;
    auto it = json.find(key);
    if (it == json.end()) continue;
    if (it->is_boolean())
      p.SetAllowed(kind, it->get<bool>());
    else
      problems.push_back(std::string("\"") + key + "\" is not true or false; the default is kept");
  }
  return p;
}

}  // namespace Game
