/*
 * Exercises the static helpers for layers, alpha, emission colour, vectors, colours and tweens.
 * Cases that need game objects or running time build a TestWorld of their own, so no scene carries
 * over between them. The first group calls a helper and reads the result straight away, without
 * stepping frames. The second group starts tweens, steps the world and then looks at both the
 * animated value and the tween handles, because a helper must stop the animation as well as clear
 * the reference it was given.
 */
#include "kit/Util.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "kit/ColorFluentExtensions.h"
#include "kit/VectorFluentExtensions.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::HyperCasual::ColorFluentExtensions;
using Tavrel::HyperCasual::Util;
using Tavrel::HyperCasual::VectorFluentExtensions;

TEST(UtilTest, ChangeLayerWithChildrenReachesEveryDescendant) {
  ::Test::TestWorld world;
  auto& root = world->CreateGameObject("root");
  auto& child = world->CreateGameObject("child", &root.transform());
  auto& grandChild = world->CreateGameObject("grandChild", &child.transform());
  auto& other = world->CreateGameObject("other");
  grandChild.SetActive(false);  // inactive descendants too
  Util::ChangeLayerWithChildren(root, 12);
  EXPECT_EQ(root.Layer(), 12);
  EXPECT_EQ(child.Layer(), 12);
  EXPECT_EQ(grandChild.Layer(), 12);
  // An object outside the hierarchy keeps layer 0, which shows that the change follows the
  // children of root and not the whole world.
  EXPECT_EQ(other.Layer(), 0);
}

TEST(UtilTest, SetAlphaKeepsTheColourChannels) {
  ::Test::TestWorld world;
  auto& object = world->CreateGameObject("sprite");
  auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
  sprite.SetTint({0.2f, 0.4f, 0.6f, 1});
  // The three colour channels are expected to be carried over untouched, so exact float comparison
  // works here and for the Image overload below.
  Util::SetAlpha(sprite, 0.5f);
  EXPECT_EQ(sprite.Tint(), Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));

  auto& imageObject = world->CreateGameObject("image");
  auto& image = imageObject.AddComponent<Engine::Image>();
  image.SetColor({1, 0.5f, 0.25f, 0.75f});
  Util::SetAlpha(image, 0);
  EXPECT_EQ(image.GetColor(), Engine::Color(1, 0.5f, 0.25f, 0));
}

TEST(UtilTest, EmissionColour) {
  Engine::Material material;
  // Read before anything is written: a new material must already answer black.
  EXPECT_EQ(Util::GetEmmisionColor(material), Engine::Colors::Black);
  Util::SetEmmisionColor(material, {0.1f, 0.2f, 0.3f, 1});
  // Reads the property by name instead of through GetEmmisionColor, so a setter and getter that
  // agreed on a wrong property would still be caught.
  EXPECT_EQ(material.GetColor("_EmissionColor"), Engine::Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(FluentExtensionsTest, ReplaceOrOffsetOneComponent) {
  // The same constant is the input of each Vector2 check, so 5 replaces a component in WithX (1
  // becomes 5) but is added in WithOffsetX (1 becomes 6).
  const Engine::Vector2 v2(1, 2);
  EXPECT_EQ(VectorFluentExtensions::WithX(v2, 5), Engine::Vector2(5, 2));
  EXPECT_EQ(VectorFluentExtensions::WithY(v2, 5), Engine::Vector2(1, 5));
  EXPECT_EQ(VectorFluentExtensions::WithOffsetX(v2, 5), Engine::Vector2(6, 2));
  EXPECT_EQ(VectorFluentExtensions::WithOffsetY(v2, 5), Engine::Vector2(1, 7));
  const Engine::Vector3 v3(1, 2, 3);
  EXPECT_EQ(VectorFluentExtensions::WithX(v3, 5), Engine::Vector3(5, 2, 3));
  EXPECT_EQ(VectorFluentExtensions::WithY(v3, 5), Engine::Vector3(1, 5, 3));
  EXPECT_EQ(VectorFluentExtensions::WithZ(v3, 5), Engine::Vector3(1, 2, 5));
  EXPECT_EQ(VectorFluentExtensions::WitOffsetX(v3, 5), Engine::Vector3(6, 2, 3));
  EXPECT_EQ(VectorFluentExtensions::WitOffsetY(v3, 5), Engine::Vector3(1, 7, 3));
  EXPECT_EQ(VectorFluentExtensions::WitOffsetZ(v3, 5), Engine::Vector3(1, 2, 8));
  const Engine::Color c(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(ColorFluentExtensions::WithR(c, 1), Engine::Color(1, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(ColorFluentExtensions::WithG(c, 1), Engine::Color(0.1f, 1, 0.3f, 0.4f));
  EXPECT_EQ(ColorFluentExtensions::WithB(c, 1), Engine::Color(0.1f, 0.2f, 1, 0.4f));
  EXPECT_EQ(ColorFluentExtensions::WithRGB(c, 1, 1, 1), Engine::Color(1, 1, 1, 0.4f));
  EXPECT_EQ(ColorFluentExtensions::WithAlpha(c, 1), Engine::Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace

namespace {

TEST(UtilTweenTest, KillStopsAPlayingTweenAndClearsTheReference) {
  ::Test::TestWorld world;
  float value = 0;
  Engine::Tween tween = Engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  // A second handle to the same tween. Kill clears the handle it is given, so only this copy can
  // show that the tween itself was stopped.
  Engine::Tween other = tween;
  // Six frames are enough to start the one-second tween but far too few to finish it.
  world.Step(6);
  Util::Kill(tween);
  EXPECT_FALSE(other.IsActive());
  EXPECT_FALSE(tween.IsActive());
  const float stoppedAt = value;
  EXPECT_LT(stoppedAt, 1.0f);  // not completed
  // Long enough for the tween to go on moving the value if it were still running, so the exact
  // comparison below proves that it stopped.
  world.Step(60);
  EXPECT_EQ(value, stoppedAt);

  // On a tween that has already completed it only clears the reference.
  bool completed = false;
  Engine::Tween done =
      Engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.1f).OnComplete([&] {
        completed = true;
      });
  // Runs well past the 0.1 second duration, so the tween ends by itself before Kill sees it.
  world.Step(30);
  EXPECT_TRUE(completed);
  Util::Kill(done);
  EXPECT_FALSE(done.IsActive());
  EXPECT_EQ(value, 2.0f);
}

TEST(UtilTweenTest, KillAndNewReplacesTheSequence) {
  ::Test::TestWorld world;
  int called = 0;
  Engine::Sequence sequence = Engine::Tweens::NewSequence().AppendInterval(1).AppendCallback([&] { ++called; });
  // Keeps a handle to the first sequence, because KillAndNew overwrites the variable passed to it.
  Engine::Sequence old = sequence;
  Engine::Sequence fresh = Util::KillAndNew(sequence);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(sequence.IsActive());
  // Ninety frames outlast the one-second interval, so the old callback would have run by now had
  // its sequence survived.
  world.Step(90);
  EXPECT_EQ(called, 0);
  Util::Kill(fresh);
}

TEST(UtilTweenTest, DOEmmisonRunsTheEmissionColour) {
  ::Test::TestWorld world;
  auto material = std::make_shared<Engine::Material>();
  Util::SetEmmisionColor(*material, {0, 0, 0, 1});
  // Linear easing makes the halfway colour predictable: after 0.5 of 1 second red is near 0.5 and
  // green, heading for 0.5, is near 0.25.
  Engine::Tween tween = Util::DOEmmison(material, {1, 0.5f, 0, 1}, 1.0f).SetEase(Engine::Ease::Linear);
  world.StepSeconds(0.5);
  const Engine::Color half = Util::GetEmmisionColor(*material);
  EXPECT_NEAR(half.r, 0.5f, 0.05f);
  EXPECT_NEAR(half.g, 0.25f, 0.05f);
  // Brings the total to 1.1 seconds, past the end, where the colour must equal the target exactly
  // and not just come near it.
  world.StepSeconds(0.6);
  EXPECT_EQ(Util::GetEmmisionColor(*material), Engine::Color(1, 0.5f, 0, 1));
  EXPECT_FALSE(tween.IsActive());

  auto gone = std::make_shared<Engine::Material>();
  Util::DOEmmison(gone, {1, 1, 1, 1}, 1.0f);
  // Drops the test's own reference while the tween still has most of its second to run. There is
  // no expectation after this; the case passes if the remaining frames run without a fault.
  gone.reset();
  world.Step(10);  // writes nothing once the material is gone
}

}  // namespace
