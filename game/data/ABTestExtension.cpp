/*
 * Reads text properties as numbers by splitting them and passing each part to the group's checked
 * number rule, so a bad part costs only its own entry. Each getter starts from complete defaults
 * and overwrites them where a part is usable.
 */
#include "game/data/ABTestExtension.h"

#include <string_view>
#include <vector>

namespace Game::Data {

namespace {

// Empty parts are kept so that later parts hold their positions: "3--6" gives "3", "" and "6". The
// parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::array<int, GUN_TYPE_COUNT> ABTestExtension::GetUnlockLevels(const ABTestGroup& group) {
  std::array<int, GUN_TYPE_COUNT> levels{};
  for (size_t id = 0; id < levels.size(); ++id) levels[id] = GUN_ROWS[id].unlockLevel;
  if (group.GunUnlockLevels().empty()) return levels;
  const std::vector<std::string_view> parts = Split(group.GunUnlockLevels(), '-');
  // An empty part changes nothing: with row levels 1, 5, 10, 20, "3--6" gives 1, 3, 10, 6.
  for (size_t i = 0; i < parts.size() && i + 1 < levels.size(); ++i)
    ABTestGroup::ApplyNumberOption("GunUnlockLevels gun " + std::to_string(i + 1), levels[i + 1], parts[i],
                                   UNLOCK_LEVEL_RANGE);
  return levels;
}

Engine::Vector2 ABTestExtension::GetZoomRange(const ABTestGroup& group) {
  Engine::Vector2 range(0, -15);
  if (group.ZoomRange().empty()) return range;
  const std::vector<std::string_view> parts = Split(group.ZoomRange(), ',');
  // Both ends are read as whole numbers and clamped separately: "-50,4" gives (-40, 4).
  int ends[2] = {static_cast<int>(range.x), static_cast<int>(range.y)};
  for (size_t i = 0; i < 2 && i < parts.size(); ++i)
    ABTestGroup::ApplyNumberOption(std::string("ZoomRange ") + (i == 0 ? "x" : "y"), ends[i], parts[i],
                                   ZOOM_RANGE_RANGE);
  return Engine::Vector2(static_cast<float>(ends[0]), static_cast<float>(ends[1]));
}

std::string ABTestExtension::GetABTestText(const ABTestGroup& group) {
  std::string text;
  for (const ABTestGroup::Property& property : ABTestGroup::abTestProperties())
    text += property.name + " : " + property.valueText(group) + "\n";
  return text;
}

}  // namespace Game::Data
