#pragma once
// The colours and sizes of the course, shared by the level's templates and its check scene.
#include "engine/core/Math.h"

namespace Content::LevelLook {

/// Road width across the course (x), world units.
inline constexpr float ROAD_WIDTH = 8.0f;
/// Depth of a road piece below its surface.
inline constexpr float ROAD_DEPTH = 3.0f;
/// Even segments (odd ones take the grey road material of the tuning record).
inline constexpr Engine::Color ROAD{0.96f, 0.93f, 0.86f, 1};
inline constexpr Engine::Color ROAD_EDGE{0.98f, 0.62f, 0.20f, 1};
inline constexpr Engine::Color SEA{0.10f, 0.42f, 0.72f, 1};
inline constexpr Engine::Color SEA_WAVE{0.45f, 0.72f, 0.92f, 1};
/// World height of the sea's surface.
inline constexpr float SEA_LEVEL = -18.0f;
inline constexpr Engine::Color SKY_TOP{0.30f, 0.56f, 0.92f, 1};
inline constexpr Engine::Color SKY_BOTTOM{0.86f, 0.93f, 1.0f, 1};
inline constexpr Engine::Color FOG{0.86f, 0.93f, 1.0f, 1};
inline constexpr Engine::Color AMBIENT{0.48f, 0.50f, 0.56f, 1};

}  // namespace Content::LevelLook
