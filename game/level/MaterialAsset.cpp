/*
 * Loads a material from a JSON asset and shares it between callers that ask for the same path. The
 * returned shared_ptr is what keeps a material alive, because the cache holds only weak
 * references.
 */
#include "game/level/MaterialAsset.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace Game {

std::shared_ptr<Engine::Material> MaterialAsset::Load(const std::string& path) {
  static std::map<std::string, std::weak_ptr<Engine::Material>> cache;
  // Once the last holder lets go, lock() gives nothing and the asset is read again. Failed loads
  // leave an empty entry, so they are retried on the next call.
  if (auto held = cache[path].lock()) return held;
  std::optional<nlohmann::ordered_json> json = Engine::Resources::LoadJson(path);
  if (!json) return nullptr;
  const auto color = json->find("color");
  if (!json->is_object() || color == json->end() || !color->is_array() || color->size() < 3 || color->size() > 4) {
    Engine::Log::Error("MaterialAsset.Load: " + path + " has no \"color\" of 3 or 4 numbers");
    return nullptr;
  }
  // Alpha starts at 1, so a color of three numbers is opaque.
  Engine::Color c(0, 0, 0, 1);
  for (size_t i = 0; i < color->size(); ++i) {
    if (!(*color)[i].is_number()) {
      Engine::Log::Error("MaterialAsset.Load: " + path + " has a \"color\" that is not made of numbers");
      return nullptr;
    }
    c[static_cast<int>(i)] = (*color)[i].get<float>();
  }
  const bool unlit = json->value("unlit", false);
  auto material =
      std::make_shared<Engine::Material>(path, c, unlit ? Engine::ShadingMode::Unlit : Engine::ShadingMode::Lit);
  cache[path] = material;
  return material;
}

}  // namespace Game
