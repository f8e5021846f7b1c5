/*
 * Tests tweens that animate the colours of renderers, materials and sprites. A tween on a renderer
 * writes to that renderer's own property override, while a tween on a material changes the
 * material itself. World steps of 0.1 s drive the tweens, so five steps are the middle of a
 * one-second tween and ten its end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

TEST(RenderTweens, RendererFadeChangesOnlyItsOverrideAndDiesWithIt) {
  ::Test::TestWorld world(0.1);
  // Both renderers share this material, so a fade that wrote to it would show up on the second
  // one.
  auto material = std::make_shared<Material>("Ragdoll", Color(0.2f, 0.4f, 0.6f, 1));
  GameObject& a = world->CreateGameObject("A");
  auto& ra = a.AddComponent<MeshRenderer>(PrimitiveType::Cube, material);
  GameObject& b = world->CreateGameObject("B");
  auto& rb = b.AddComponent<MeshRenderer>(PrimitiveType::Cube, material);

  RenderTweens::FadeTo(ra, 0, 1.0f).SetEase(Ease::Linear);
  world.Step(5);
  const Color half = ra.ResolvedColor();
  EXPECT_NEAR(half.a, 0.5f, 0.02f);
  EXPECT_NEAR(half.b, 0.6f, 1e-5f);  // colour kept, from the material
  EXPECT_EQ(material->BaseColor().a, 1.0f);
  EXPECT_FALSE(rb.HasPropertyBlock());
  EXPECT_TRUE(Tweens::IsTweening(ra));
  // Destroyed halfway through the fade: the next steps must run without the tween touching the
  // lost renderer, and `ra` is not used again.
  world->Destroy(a);
  world.Step(2);
  EXPECT_EQ(rb.ResolvedColor().a, 1.0f);
}

TEST(RenderTweens, ColourTweensOfRendererMaterialAndSprite) {
  ::Test::TestWorld world(0.1);
  auto material = std::make_shared<Material>("Box", Colors::Black);
  auto& r = world->CreateGameObject("Box").AddComponent<MeshRenderer>(PrimitiveType::Cube, material);
  auto& s = world->CreateGameObject("Label").AddComponent<SpriteRenderer>();
  RenderTweens::ColorTo(r, Colors::Red, 1.0f, Material::EMISSION_COLOR).SetEase(Ease::Linear);
  RenderTweens::ColorTo(material, Colors::White, 1.0f).SetEase(Ease::Linear);
  RenderTweens::TintFadeTo(s, 0.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(10);
  EXPECT_NEAR(r.ResolvedColor(Material::EMISSION_COLOR).r, 1.0f, 1e-4f);
  EXPECT_NEAR(material->BaseColor().g, 1.0f, 1e-4f);
  EXPECT_NEAR(s.Tint().a, 0.0f, 1e-4f);
  // A tint fade moves only alpha and leaves red at its starting value.
  EXPECT_EQ(s.Tint().r, 1.0f);
}

}  // namespace
