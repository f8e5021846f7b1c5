/*
 * Material's shared defaults, version numbers and named-value lookups; a lookup never inserts a
 * missing name, it returns the caller's fallback.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace Engine {

Material::Material(std::string name, const Color& baseColor, ShadingMode shading, RenderMode mode)
    : name(std::move(name)), mode(mode), shading(shading) {
  colors[COLOR] = baseColor;
}

// Numbers start at 1 and come from one atomic counter, so materials made or recoloured on
// different threads still get distinct versions.
std::uint64_t Material::NextVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

const std::shared_ptr<Material>& Material::Default() {
  static const std::shared_ptr<Material> material = std::make_shared<Material>("Default");
  return material;
}

// One mutable instance serves every caller: a setter called on it changes all its users, so
// Clone() before altering it.
const std::shared_ptr<Material>& Material::DefaultSprite() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>("Sprite", Colors::White, ShadingMode::Unlit, RenderMode::Transparent);
    m->SetCull(CullMode::Off);
    m->SetReceivesFog(false);
    return m;
  }();
  return material;
}

Color Material::GetColor(const std::string& property, const Color& fallback) const {
  auto it = colors.find(property);
  return it == colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

}  // namespace Engine
