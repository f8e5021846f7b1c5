#pragma once
// Sky: what stands behind the course: the decorative clouds (Tavrel::Clouds::CloudField, their
// look from the resource "Settings/Clouds") following a camera, and the level palette
// (Game::LevelPalette, the table of the resource "Settings/Palettes" over the game's own look,
// LevelLook, as its fallback) that paints the sky, fog, sea and clouds of each level.
#include "game/level/PaletteTable.h"

namespace Engine {
class Camera;
class Transform;
class World;
}  // namespace Engine

namespace Game {
class LevelPalette;
}

namespace Content {

class Sky {
 public:
  /// The game's own look: the first level's colours.
  static Game::Palette OwnLook();
  /// The clouds ("Clouds") and the palette ("LevelPalette") under `parent`; returns the palette.
  static Game::LevelPalette& Build(Engine::World& world, Engine::Transform* parent, Engine::Camera& camera);
};

}  // namespace Content
