#pragma once
// ReferenceScene: a small fixed scene for checking the renderer by eye and by pixels on every
// host (tests, the desktop --screenshot, the web build's canvas test): a road of boxes over a
// blue sea going into the fog, a red cube, a yellow sphere, a green cylinder and a purple
// capsule, one directional light, a sky gradient and linear fog. Known pixels: the sky's top
// colour at the top of the screen; fog colour where the road meets the horizon.
#include "engine/core/Math.h"

namespace Engine {

class Camera;
class World;

class ReferenceScene {
 public:
  /// Colours the checks rely on.
  static constexpr Color SKY_TOP{0.30f, 0.56f, 0.92f, 1.0f};
  static constexpr Color SKY_BOTTOM{0.86f, 0.93f, 1.0f, 1.0f};
  static constexpr Color FOG{0.86f, 0.93f, 1.0f, 1.0f};
  static constexpr Color CUBE{0.90f, 0.20f, 0.20f, 1.0f};

  /// Builds the scene in `world` and returns its camera (tagged "MainCamera", drawing to the
  /// screen; give it a target texture to draw offscreen).
  static Camera& Build(World& world);
};

}  // namespace Engine
