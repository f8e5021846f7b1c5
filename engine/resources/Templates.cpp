/*
 * Maps each resource path to one immutable template held by shared pointer. Registration swaps in
 * a new object instead of altering the old one, and both Instantiate overloads go through Find, so
 * a template that is replaced or unregistered lives on for whoever still holds it. A missing path
 * gives nullptr.
 */
#include "engine/resources/Templates.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

// Built on the first call, so registration also works from another file's static initialisers,
// whatever order they run in.
std::unordered_map<std::string, std::shared_ptr<const Template>>& Registry() {
  static std::unordered_map<std::string, std::shared_ptr<const Template>> registry;
  return registry;
}

}  // namespace

TemplateRef Templates::Register(const std::string& path, Template::Builder builder, bool rootActive) {
  assert(!path.empty() && Resources::IsValidPath(path) && "a template needs a valid resource path");
  // Assigning through operator[] makes the last registration of a path win; insert or emplace
  // would keep the earlier one.
  Registry()[path] = std::make_shared<const Template>(path, std::move(builder), rootActive);
  return TemplateRef(path);
}

std::shared_ptr<const Template> Templates::Find(const std::string& path) {
  auto& registry = Registry();
  auto it = registry.find(path);
  return it == registry.end() ? nullptr : it->second;
}

bool Templates::Contains(const std::string& path) { return Registry().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
  // Held while it builds: a builder may re-register its own path.
  auto found = Find(path);
  if (!found) {
    Log::Error("Templates.Instantiate: no template is registered at \"" + path + "\"");
    return nullptr;
  }
  return found->Instantiate(parent);
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation) {
  auto found = Find(path);
  if (!found) {
    Log::Error("Templates.Instantiate: no template is registered at \"" + path + "\"");
    return nullptr;
  }
  return found->Instantiate(parent, position, rotation);
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (auto& [path, entry] : Registry()) out.push_back(path);
  // Hash map order is unspecified, so sorting is what makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Erasing an unknown path does nothing.
void Templates::Unregister(const std::string& path) { Registry().erase(path); }
void Templates::Clear() { Registry().clear(); }

}  // namespace Engine
