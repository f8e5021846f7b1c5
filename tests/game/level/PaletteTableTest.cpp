// The palettes along the levels: which level takes which, the file's faults, and what painting
// one changes in the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/level/Level.h"
#include "game/level/LevelPalette.h"
#include "game/level/PaletteTable.h"
#include "kit/clouds/CloudField.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::Palette;
using Game::PaletteTable;

Palette Named(const char* name, Engine::Color top) {
  Palette p;
  p.name = name;
  p.skyTop = top;
  return p;
}

// Only B names a sea and only C names clouds; the other palettes take those colours from the
// fallback handed to FromJson.
const char* THREE = R"({"levelsPerPalette": 10, "palettes": [
  {"name": "A", "skyTop": [0.1, 0.1, 0.1]},
  {"name": "B", "skyTop": [0.2, 0.2, 0.2], "sea": [0.2, 0.21, 0.36]},
  {"name": "C", "skyTop": [0.3, 0.3, 0.3], "clouds": [1, 0.5, 0.5]}]})";

TEST(PaletteTableTest, EveryTenLevelsTakeTheNextPaletteAndAfterTheLastTheFirstAgain) {
  const PaletteTable table = PaletteTable::FromJson(nlohmann::ordered_json::parse(THREE), "Palettes.json", Palette{});
  ASSERT_EQ(table.Count(), 3);
  // Zero-based level indices: level 1 is index 0.
  const struct {
    // The palette is index / 10, wrapped at three: 59 gives 5, which wraps to 2 and so C, while 90
    // gives 9, which wraps to 0 and so A. A negative index takes the first palette, and two
    // billion checks an index close to the limit of a 32-bit int.
    int index;
    const char* name;
  } cases[] = {{-5, "A"}, {0, "A"},  {9, "A"},  {10, "B"}, {19, "B"},        {20, "C"},
               {29, "C"}, {30, "A"}, {59, "C"}, {90, "A"}, {2000000000, "C"}};
  for (const auto& c : cases) EXPECT_EQ(table.ForLevel(c.index).name, c.name) << c.index;
}

TEST(PaletteTableTest, WhatAPaletteLeavesOutOrGetsWrongIsTheFallbacksAndAFaultyFileIsTheFallbackAlone) {
  const Palette fallback = Named("Own", {0.3f, 0.56f, 0.92f, 1});
  // A missing or empty palette list is no error and leaves the fallback as the single palette. An
  // entry that is not an object is dropped, while a bad colour costs only that colour, so X and Y
  // both stay in the table with one error each.
  struct Case {
    const char* json;
    int errors;
    int count;
  } cases[] = {
      {R"({})", 0, 1},
      {R"({"palettes": []})", 0, 1},
      {R"({"palettes": "many"})", 1, 1},
      {R"({"palettes": [7, {"name": "X"}]})", 1, 1},
      {R"({"palettes": [{"name": "X", "fog": [2, 0, 0]}, {"name": "Y", "sea": "blue"}]})", 2, 2},
      {R"({"levelsPerPalette": 0, "palettes": [{"name": "X"}]})", 1, 1},
      {R"([1])", 1, 1},
  };
  for (const Case& c : cases) {
    ::Test::LogCapture log;
    // The log capture is new for each case and exists before the parse, so the count covers this
    // file's errors alone.
    const PaletteTable table = PaletteTable::FromJson(nlohmann::ordered_json::parse(c.json), "Palettes.json", fallback);
    EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors) << c.json;
    EXPECT_EQ(table.Count(), c.count) << c.json;
    // No case gives a usable number, and the 0 in one of them must be refused, since it cannot
    // serve as a divisor.
    EXPECT_EQ(table.LevelsPerPalette(), PaletteTable::DEFAULT_LEVELS_PER_PALETTE) << c.json;
    // Every colour not given well is the fallback's.
    EXPECT_EQ(table.First().fog, fallback.fog) << c.json;
    EXPECT_EQ(table.First().skyTop, fallback.skyTop) << c.json;
    EXPECT_EQ(table.ForLevel(10).sea, fallback.sea) << c.json;
  }
}

TEST(PaletteTableTest, PaintingALevelColoursTheSkyFogCloudsAndSeaAndTheFirstLeavesTheSeaAsBuilt) {
  ::Test::TestWorld world;
  auto& cameraObject = world->CreateGameObject("Camera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  auto& clouds = world->CreateGameObject("Clouds").AddComponent<Tavrel::Clouds::CloudField>();
  clouds.Apply(Tavrel::Clouds::CloudSettings{});
  auto& palette = world->CreateGameObject("LevelPalette").AddComponent<Game::LevelPalette>();
  palette.camera = &camera;
  palette.clouds = &clouds;
  Palette own;
  // A names no sea, so it takes this one, which makes it the colour the sea counts as built in.
  // The values are chosen to give simple ratios to B's sea.
  own.sea = {0.10f, 0.42f, 0.72f, 1};
  palette.SetTable(PaletteTable::FromJson(nlohmann::ordered_json::parse(THREE), "Palettes.json", own));
  auto& levelObject = world->CreateGameObject("Level");
  auto& level = levelObject.AddComponent<Game::Level>();
  auto& sea = world->CreateGameObject("Sea", &levelObject.transform()).AddComponent<Engine::MeshRenderer>();
  level.sea = &sea;

  palette.Paint(0, &level);
  EXPECT_EQ(camera.SkyTopColor(), Engine::Color(0.1f, 0.1f, 0.1f, 1));
  // A has no fog of its own, so the fallback's fog must reach the render settings.
  EXPECT_EQ(world->GetSystem<Engine::RenderSystem>().Settings().fogColor, own.fog);
  EXPECT_EQ(sea.ResolvedColor(), Engine::Colors::White) << "the first palette's sea is as built";
  // Kept as a copy, because later painting changes the layer's colour.
  const Engine::Color firstClouds = clouds.LayerColor(0);

  palette.Paint(10, &level);  // level 11: the sea is tinted from its built colour to B's
  const Engine::Color tint = sea.ResolvedColor();
  // The tint is B's sea divided by the first palette's, channel by channel: 0.2 / 0.10 = 2, 0.21 /
  // 0.42 = 0.5 and 0.36 / 0.72 = 0.5. Red goes above 1, so the tint must not be clamped.
  EXPECT_NEAR(tint.r, 2.0f, 1e-5f);
  EXPECT_NEAR(tint.g, 0.5f, 1e-5f);
  EXPECT_NEAR(tint.b, 0.5f, 1e-5f);
  EXPECT_EQ(camera.SkyTopColor(), Engine::Color(0.2f, 0.2f, 0.2f, 1));

  palette.Paint(20, &level);  // level 21: the clouds take C's tint
  // C's cloud tint halves green against full red, so the layer's green has to fall below the value
  // stored under A.
  EXPECT_LT(clouds.LayerColor(0).g, firstClouds.g);
  EXPECT_EQ(palette.Current().name, "C");
}

}  // namespace
