#pragma once
// MaterialPropertyBlock: named values that one renderer uses instead of its material's, so
// that many renderers share one material and still differ (a goal box's colour, an enemy's
// tint, a fading ragdoll). The usual round trip: renderer.GetPropertyBlock(block);
// block.SetColor("_Color", c); renderer.SetPropertyBlock(block).
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class MaterialPropertyBlock {
 public:
  void SetColor(const std::string& name, const Color& value) { colors[name] = value; }
  /// The override, or `fallback` when it has none.
  Color GetColor(const std::string& name, const Color& fallback = Colors::White) const;
  std::optional<Color> FindColor(const std::string& name) const;
  bool HasColor(const std::string& name) const { return colors.count(name) != 0; }

  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name, float fallback = 0.0f) const;
  std::optional<float> FindFloat(const std::string& name) const;

  bool IsEmpty() const { return colors.empty() && floats.empty(); }
  void Clear() {
    colors.clear();
    floats.clear();
  }

  const std::map<std::string, Color>& ColorValues() const { return colors; }
  const std::map<std::string, float>& FloatValues() const { return floats; }

 private:
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
};

}  // namespace Engine
