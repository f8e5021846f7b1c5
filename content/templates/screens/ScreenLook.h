#pragma once
// The look the game's screens share: their colours, the safe margins of a phone held upright at
// the 1080 x 1920 reference, the band a banner advertisement may cover, and the discs' size.
#include "engine/core/Math.h"

namespace Content::ScreenLook {

constexpr Engine::Color WHITE{1, 1, 1, 1};
constexpr Engine::Color INK{0.08f, 0.09f, 0.16f, 1};
constexpr Engine::Color GOLD{1.0f, 0.80f, 0.16f, 1};
constexpr Engine::Color NAVY{0.10f, 0.14f, 0.32f, 0.96f};
constexpr Engine::Color GREEN{0.16f, 0.70f, 0.32f, 1};
constexpr Engine::Color RED{0.90f, 0.18f, 0.18f, 1};
constexpr Engine::Color GREY{0.55f, 0.57f, 0.62f, 1};
/// Round the captions that stand over the course: readable over the sky, the sea and the road.
constexpr Engine::Color CAPTION_OUTLINE{0.08f, 0.09f, 0.20f, 0.9f};

constexpr float SIDE = 48;  // safe margin at the sides and bottom
constexpr float TOP = 120;  // below a notch or status bar
/// The bottom band a banner advertisement may cover (a tenth of a tall phone's height); the gun
/// menu's panel reaches under it, its cards stay above it.
constexpr float BANNER_BAND = 240;
/// The pixels of the discs (coins, dots, level circles).
constexpr int DISC = 64;

}  // namespace Content::ScreenLook
