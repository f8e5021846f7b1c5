/*
 * Turns a JSON asset into a list of level entries, picks the entry for a level number and creates
 * its level. FromJson collects problems as text instead of logging them, so its caller decides how
 * to report them, and a bundle it returns holds at least one entry.
 */
#include "game/level/LevelBundle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/level/Level.h"

namespace Game {

Level* LevelBundle::Entry::Instantiate(Engine::Transform* parent) const {
  Level* level = levelTemplate.Instantiate<Level>(parent);
  if (!level) return nullptr;
  level->isRandom = isRandom;
  level->randomParameter = randomParameter;
  return level;
}

const LevelBundle::Entry* LevelBundle::LevelFor(int number) const {
  if (Levels.empty()) return nullptr;
  const int last = static_cast<int>(Levels.size()) - 1;
  // With three entries, 5 gives index 2 and -1 gives 0. The empty check above must come first,
  // since std::clamp needs its upper bound not below its lower one.
  return &Levels[static_cast<size_t>(std::clamp(number, 0, last))];
}

std::optional<LevelBundle> LevelBundle::FromJson(const std::string& name, const nlohmann::ordered_json& json,
                                                 std::vector<std::string>& problems) {
  if (!json.is_object() || !json.contains("Levels") || !json["Levels"].is_array()) {
    problems.push_back("no \"Levels\" array");
    return std::nullopt;
  }
  LevelBundle bundle;
  bundle.name = name;
  int index = 0;
  for (const auto& item : json["Levels"]) {
    // The index also counts entries that are dropped, so messages keep the position in the asset
    // while later levels move up in Levels.
    const std::string where = "Levels[" + std::to_string(index++) + "]";
    if (!item.is_object() || !item.contains("template") || !item["template"].is_string()) {
      problems.push_back(where + " has no \"template\"; it is left out");
      continue;
    }
    Entry entry;
    entry.levelTemplate = Engine::TemplateRef(item["template"].get<std::string>());
    entry.name = item.value("name", where);
    if (auto it = item.find("isRandom"); it != item.end()) {
      if (it->is_boolean())
        entry.isRandom = it->get<bool>();
      else
        problems.push_back(where + ".isRandom is not true or false; true is used");
    }
    if (auto it = item.find("randomParameter"); it != item.end()) {
      // Collected apart so that each message can be prefixed with its entry.
      std::vector<std::string> own;
      entry.randomParameter = LevelRandomParameter::FromJson(*it, own);
      for (const std::string& p : own) problems.push_back(where + ": " + p);
    }
    bundle.Levels.push_back(std::move(entry));
  }
  if (bundle.Levels.empty()) {
    problems.push_back("\"Levels\" holds no usable level");
    return std::nullopt;
  }
  return bundle;
}

}  // namespace Game
