#pragma once
// LevelBundle: an ordered list of level templates, a designer asset under the resource folder
// "LevelBundles" (assets/LevelBundles/<name>.json). Level number n (zero-based) plays
// Levels[min(n, count - 1)]. The asset:
//
//   { "Levels": [ { "name": "Level01", "template": "Levels/Level", "isRandom": true,
//                   "randomParameter": { "EnemyCountRange": [3, 5], ... } }, ... ] }
//
// "template" is the resource path of a registered template whose root carries a Level;
// "randomParameter" holds the generator's values (keys a template leaves out keep the record's
// defaults). Designers retune a level by editing these values.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/TemplateRef.h"
#include "game/level/LevelRandomParameter.h"

namespace Engine {
class Transform;
}

namespace Game {

class Level;

struct LevelBundle {
  /// One entry of Levels: a level template with its own generator values.
  struct Entry {
    std::string name;
    Engine::TemplateRef levelTemplate;
    bool isRandom = true;
    LevelRandomParameter randomParameter;
    /// Instantiates the template under `parent` and hands it this entry's values. A template
    /// without a Level: a logged error and nullptr.
    Level* Instantiate(Engine::Transform* parent) const;
  };

  /// The bundle's asset name ("013-012LessEnemy").
  std::string name;
  std::vector<Entry> Levels;

  /// The entry that level `number` plays (the last one past the end, the first below 0);
  /// nullptr for an empty bundle.
  const Entry* LevelFor(int number) const;

  /// Reads an asset. Nothing when it is not an object with a non-empty "Levels" array; entries
  /// without a "template" string are dropped; other mistakes keep defaults. Every problem is
  /// described in `problems`.
  static std::optional<LevelBundle> FromJson(const std::string& name, const nlohmann::ordered_json& json,
                                             std::vector<std::string>& problems);
};

}  // namespace Game
