#pragma once
// Light: a directional light shining along its object's forward (+z) axis. Lit materials take
// the first enabled light of the world (in the order lights were enabled) plus the ambient
// colour of RenderSettings.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Light final : public Component {
 public:
  Color LightColor() const { return color; }
  void SetLightColor(const Color& value) { color = value; }
  /// Multiplies the colour (1 by default).
  float Intensity() const { return intensity; }
  void SetIntensity(float value) { intensity = value; }
  /// The unit direction the light travels, in world space.
  Vector3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color = Colors::White;
  float intensity = 1.0f;
};

}  // namespace Engine
