#pragma once
// LevelBundleLoader: finds level bundles under the resource folder "LevelBundles" and chooses
// the one to play. A bundle name can come from outside (the remote configuration's test
// group), so it is only ever used to pick among the bundles that exist: a name with a path
// separator, "..", a leading "." or "/", control characters, or one that names no bundle in
// the folder is refused with a logged warning, and the fallbacks are taken.
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelBundle.h"

namespace Game {

class LevelBundleLoader {
 public:
  static constexpr const char* FOLDER = "LevelBundles";
  /// The bundle played when the chosen one cannot be loaded.
  static constexpr const char* FALLBACK_BUNDLE = "013-012LessEnemy";

  /// The names of the bundles in the folder (directly in it), sorted.
  static std::vector<std::string> BundleNames();
  /// A plain name: non-empty, no "/", "\", "..", leading ".", control character or white space
  /// at the ends.
  static bool IsPlainName(const std::string& name);
  /// The bundle called `name` (a plain name of a bundle in the folder); nothing otherwise, with
  /// a logged warning naming the problem.
  static std::optional<LevelBundle> Load(const std::string& name);
  /// The bundle to play for a requested name (trimmed of surrounding white space first): that
  /// bundle; else FALLBACK_BUNDLE; else one of all loadable bundles drawn at random (uniform
  /// over [0, count)). Nothing only when the folder holds no loadable bundle (logged as an
  /// error).
  static std::optional<LevelBundle> Choose(const std::string& requestedName);
};

}  // namespace Game
