/*
 * Steps small worlds by 0.1 s a frame and checks two effects that live for a set time. The trail
 * tests move an object between steps and count the points left behind. The shatter tests break a
 * cube into pieces, then follow their colour, spread, opacity and removal. Times and counts go
 * together, so changing the step length, a duration or a number of steps shifts the expected
 * results.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShatter.h"
#include "engine/render/ShatterEffect.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

TEST(TrailRenderer, RecordsPointsAndForgetsThemAfterItsDuration) {
  ::Test::TestWorld world(0.1);
  GameObject& bullet = world->CreateGameObject("Bullet");
  auto& trail = bullet.AddComponent<TrailRenderer>();
  trail.SetDuration(1.0f);
  for (int i = 0; i < 10; ++i) {  // 1 unit a frame for a second
    bullet.transform().SetPosition({0, 0, static_cast<float>(i)});
    world.Step();
  }
  // The first point is only 0.9 s old after the tenth step, so with a duration of 1 s none has
  // expired and the front is still the one at z = 0.
  EXPECT_EQ(trail.PointCount(), 10);
  EXPECT_FLOAT_EQ(trail.Points().front().position.z, 0);

  // Stopped, with a short duration set while running: the old points go within 0.2 s.
  trail.SetDuration(0.2f);
  world.Step();
  EXPECT_LE(trail.PointCount(), 2);
  // Emitting is still on here, so the count can reach zero only because an object that stands
  // still adds no points.
  world.Step(2);
  EXPECT_EQ(trail.PointCount(), 0);

  // Not emitting: moving leaves no points.
  trail.SetEmitting(false);
  bullet.transform().SetPosition({0, 0, 50});
  world.Step(3);
  EXPECT_EQ(trail.PointCount(), 0);
  trail.SetEmitting(true);
  world.Step();
  EXPECT_EQ(trail.PointCount(), 1);
}

TEST(TrailRenderer, MinimumVertexDistanceThinsPoints) {
  ::Test::TestWorld world(0.1);
  GameObject& go = world->CreateGameObject("Trail");
  auto& trail = go.AddComponent<TrailRenderer>();
  // Long enough that no point expires during the one second of movement, which leaves distance as
  // the only thing that thins the trail.
  trail.SetDuration(10);
  trail.SetMinVertexDistance(1.0f);
  for (int i = 0; i < 10; ++i) {
    go.transform().SetPosition({0.3f * static_cast<float>(i), 0, 0});  // 2.7 units in 0.3 steps
    world.Step();
  }
  // Distance is measured from the last point kept: 0.9 is too near to 0 but 1.2 is far enough,
  // then 2.1 is only 0.9 further and 2.4 is taken.
  EXPECT_EQ(trail.PointCount(), 3);  // at 0, 1.2 and 2.4
}

TEST(MeshShatter, PiecesKeepTheColourOverrideFlyApartFadeAndGo) {
  ::Test::TestWorld world(0.1);
  GameObject& box = world->CreateGameObject("Box");
  box.transform().SetPosition({0, 5, 0});
  box.transform().SetLocalScale({2, 1, 2});
  auto& renderer = box.AddComponent<MeshRenderer>(PrimitiveType::Cube, std::make_shared<Material>("Box"));
  auto& shatter = box.AddComponent<MeshShatter>();
  shatter.SetMinPieces(30);
  shatter.SetLifetime(1.0f);
  shatter.SetFadeTime(0.5f);
  MaterialPropertyBlock block;
  block.SetColor(Material::COLOR, Colors::Yellow);

  GameObject* fx = shatter.Shatter(&block);
  ASSERT_NE(fx, nullptr);
  // The rest of the test runs with the box inactive, so the pieces must fly, fade and go without
  // it.
  box.SetActive(false);
  auto* effect = fx->GetComponent<ShatterEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_GE(static_cast<int>(effect->Pieces().size()), 30);
  EXPECT_EQ(effect->ResolvedColor(), Colors::Yellow);
  EXPECT_EQ(effect->SharedMaterial(), renderer.SharedMaterial());
  // The pieces start on the box's surface (world space: 2 x 1 x 2 around (0, 5, 0)).
  for (const auto& p : effect->Pieces()) {
    EXPECT_LE(std::abs(p.center.x), 1.0f + 1e-4f);
    EXPECT_NEAR(p.center.y, 5.0f, 0.5f + 1e-4f);
  }
  const float spread0 = effect->WorldBounds().Size().x;
  // The effect's object removes itself later, so the end of the test asks this handle and not the
  // raw pointer.
  Ref<GameObject> handle(fx);
  world.Step(4);
  EXPECT_GT(effect->WorldBounds().Size().x, spread0);
  // At 0.4 s the fade has not begun: it takes the last 0.5 s of a 1 s life.
  EXPECT_FLOAT_EQ(effect->Opacity(), 1.0f);
  world.Step(3);  // 0.7 s: fading
  // 0.3 s of life is left out of a 0.5 s fade, and 0.3 / 0.5 = 0.6.
  EXPECT_NEAR(effect->Opacity(), 0.6f, 1e-3f);
  // This brings the age to 1.1 s, past the lifetime.
  world.Step(4);
  EXPECT_FALSE(handle);
}

TEST(MeshShatter, WithoutOverridesTakesTheRenderersOwnAndWarnsWithoutAMesh) {
  ::Test::TestWorld world;
  GameObject& box = world->CreateGameObject("Box");
  auto& renderer = box.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  MaterialPropertyBlock own;
  own.SetColor(Material::COLOR, Colors::Green);
  renderer.SetPropertyBlock(own);
  GameObject* fx = box.AddComponent<MeshShatter>().Shatter();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetComponent<ShatterEffect>()->ResolvedColor(), Colors::Green);

  ::Test::LogCapture log;
  GameObject& empty = world->CreateGameObject("Empty");
  // An object with no mesh gives a null result and one warning, so callers have to check the
  // pointer.
  EXPECT_EQ(empty.AddComponent<MeshShatter>().Shatter(), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}  // namespace
