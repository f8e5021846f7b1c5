/*
 * Looks up named colour and float overrides. The Get forms put the caller's fallback in place of
 * an absent name, while the Find forms return nullopt, so a stored value that equals the fallback
 * still differs from none.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

Color MaterialPropertyBlock::GetColor(const std::string& name, const Color& fallback) const {
  auto it = colors.find(name);
  return it == colors.end() ? fallback : it->second;
}

std::optional<Color> MaterialPropertyBlock::FindColor(const std::string& name) const {
  auto it = colors.find(name);
  if (it == colors.end()) return std::nullopt;
  return it->second;
}

float MaterialPropertyBlock::GetFloat(const std::string& name, float fallback) const {
  auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

std::optional<float> MaterialPropertyBlock::FindFloat(const std::string& name) const {
  auto it = floats.find(name);
  if (it == floats.end()) return std::nullopt;
  return it->second;
}

}  // namespace Engine
