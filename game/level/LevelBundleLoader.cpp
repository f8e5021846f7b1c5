/*
 * Resolves a requested bundle name to a loaded bundle, with fallbacks. Choose calls Load for the
 * request, then for FALLBACK_BUNDLE, then for every name from BundleNames. Load builds a resource
 * path only after the name has passed IsPlainName and was found in the folder listing.
 */
#include "game/level/LevelBundleLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"

namespace Game {

namespace {

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(space);
  // Text of white space alone has no first character to keep, so it becomes empty, which
  // IsPlainName then refuses.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The name as it may be logged: control characters shown as "?", at most 80 characters.
std::string Printable(const std::string& name) {
  std::string out = name.substr(0, 80);
  // The cast keeps bytes above 0x7f, as in UTF-8 text, from counting as negative where char is
  // signed and being replaced.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return name.size() > 80 ? out + "..." : out;
}

}  // namespace

std::vector<std::string> LevelBundleLoader::BundleNames() {
  const std::string prefix = std::string(FOLDER) + "/";
  std::vector<std::string> names;
  for (const std::string& path : Engine::Resources::ListFolder(FOLDER)) {
    // rfind from position 0 matches only at the start. "LevelBundles/A" yields "A", while
    // "LevelBundles/old/A" leaves "old/A" and is skipped for its slash.
    if (path.rfind(prefix, 0) != 0) continue;
    const std::string name = path.substr(prefix.size());
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  return names;
}

bool LevelBundleLoader::IsPlainName(const std::string& name) {
  if (name.empty() || name != Trim(name) || name[0] == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

std::optional<LevelBundle> LevelBundleLoader::Load(const std::string& name) {
  if (!IsPlainName(name)) {
    Engine::Log::Warning("LevelBundleLoader.Load: \"" + Printable(name) + "\" is not a bundle name; it is not used");
    return std::nullopt;
  }
  const std::vector<std::string> names = BundleNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    Engine::Log::Warning("LevelBundleLoader.Load: there is no level bundle \"" + Printable(name) + "\"");
    return std::nullopt;
  }
  const std::string path = std::string(FOLDER) + "/" + name;
  std::optional<nlohmann::ordered_json> json = Engine::Resources::LoadJson(path);
  if (!json) return std::nullopt;
  std::vector<std::string> problems;
  std::optional<LevelBundle> bundle = LevelBundle::FromJson(name, *json, problems);
  // Logged whether or not a bundle came back, because one with dropped entries or kept defaults is
  // still played.
  for (const std::string& problem : problems) Engine::Log::Error("LevelBundleLoader.Load: " + path + ": " + problem);
  return bundle;
}

std::optional<LevelBundle> LevelBundleLoader::Choose(const std::string& requestedName) {
  if (std::optional<LevelBundle> bundle = Load(Trim(requestedName))) return bundle;
  Engine::Log::Warning(std::string("LevelBundleLoader.Choose: playing the bundle \"") + FALLBACK_BUNDLE + "\"");
  if (std::optional<LevelBundle> bundle = Load(FALLBACK_BUNDLE)) return bundle;
  // Each bundle is loaded before the draw, so the draw can't land on one that fails to load.
  std::vector<LevelBundle> all;
  for (const std::string& name : BundleNames())
    if (std::optional<LevelBundle> bundle = Load(name)) all.push_back(std::move(*bundle));
  if (all.empty()) {
    Engine::Log::Error(std::string("LevelBundleLoader.Choose: no level bundle can be loaded from \"") + FOLDER + "\"");
    return std::nullopt;
  }
  Engine::Log::Warning("LevelBundleLoader.Choose: playing a bundle drawn at random");
  // Range's upper end is exclusive, so the size itself is passed: three bundles give 0, 1 or 2.
  // The check above keeps the range from being empty.
  return std::move(all[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(all.size())))]);
}

}  // namespace Game
