/*
 * Joins the clouds and the palette that colours them. The clouds come first because the palette
 * holds a pointer to them and to the camera, and both pointers are set before the table is loaded
 * and painted.
 */
#include "content/Sky.h"

#include "content/LevelLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/LevelPalette.h"
#include "kit/clouds/CloudField.h"
#include "kit/clouds/CloudSettings.h"

namespace Content {

// Also serves as the fallback handed to the table's loading in Build.
Game::Palette Sky::OwnLook() {
  Game::Palette p;
  p.name = "Morning";
  p.skyTop = LevelLook::SKY_TOP;
  p.skyBottom = LevelLook::SKY_BOTTOM;
  p.fog = LevelLook::FOG;
  p.sea = LevelLook::SEA;
  p.clouds = Engine::Colors::White;
  return p;
}

Game::LevelPalette& Sky::Build(Engine::World& world, Engine::Transform* parent, Engine::Camera& camera) {
  auto& clouds = world.CreateGameObject("Clouds", parent).AddComponent<Tavrel::Clouds::CloudField>();
  clouds.view = &camera.transform();
  clouds.Apply(Tavrel::Clouds::CloudSettings::Load());
  auto& palette = world.CreateGameObject("LevelPalette", parent).AddComponent<Game::LevelPalette>();
  palette.camera = &camera;
  palette.clouds = &clouds;
  palette.SetTable(Game::PaletteTable::Load(OwnLook()));
  // Paints index 0 at once, so that the scene has its colours before a level asks for others.
  palette.Paint(0, nullptr);
  return palette;
}

}  // namespace Content
