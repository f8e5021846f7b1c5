#pragma once
// RenderSettings: the world-wide look shared by every camera: ambient light and distance fog.
// Held by the world's RenderSystem (RenderSystem::Settings()).
#include "engine/core/Math.h"

namespace Engine {

struct RenderSettings {
  /// Added to the directional light on lit materials.
  Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
  /// Linear fog by distance from the camera: clear before `fogStart`, `fogColor` from `fogEnd`
  /// on (world units).
  bool fog = false;
  Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 150.0f;
};

}  // namespace Engine
