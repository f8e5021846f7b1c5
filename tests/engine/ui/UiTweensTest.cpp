/*
 * Drives each UI tween in a world stepped by hand and compares the tweened property at the middle
 * and at the end. One image, its canvas group and its transform serve as targets throughout, so
 * the table test resets their values before each row. Tweens are looked up and killed by the
 * component they were started on, not by the game object: the three components share one object
 * yet answer separately.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

class UiTweensTest : public ::testing::Test {
 protected:
  // Each step advances 0.1 seconds, so five steps are half of a one-second tween.
  UiTweensTest() : world(0.1) {
    Screen::SetSize(1080, 1920);
    auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
    image = &world->CreateGameObject("Image", &canvas.transform()).AddComponent<Image>();
    group = &image->gameObject().AddComponent<CanvasGroup>();
    rect = &image->rectTransform();
    rect->SetAnchoredPosition({100, 200});
    rect->SetSizeDelta({50, 60});
  }
  // The screen size is global and outlives the fixture.
  ~UiTweensTest() override { Screen::SetSize(540, 960); }
  ::Test::TestWorld world;
  Image* image;
  CanvasGroup* group;
  RectTransform* rect;
};

// Each target halfway through a one-second linear tween and at its end, and found by its
// component.
TEST_F(UiTweensTest, EveryTargetMovesLinearlyToItsEnd) {
  // start begins the tween, read packs the property into four numbers with zeros in the unused
  // places, and target is the component the tween is found by.
  struct Case {
    const char* what;
    std::function<Tween()> start;
    std::function<Vector4()> read;
    Vector4 half, end;
    const Object* target;
  } cases[] = {
      {"anchored position",
       [&] {
         return UiTweens::AnchorPos(*rect, {300, 0}, 1);
       },
       [&] { return Vector4(rect->AnchoredPosition(), 0, 0); },
       {200, 100, 0, 0},
       {300, 0, 0, 0},
       rect},
      {"anchored x",
       [&] { return UiTweens::AnchorPosX(*rect, 0, 1); },
       [&] { return Vector4(rect->AnchoredPosition(), 0, 0); },
       {50, 200, 0, 0},
       {0, 200, 0, 0},
       rect},
      {"anchored y",
       [&] { return UiTweens::AnchorPosY(*rect, 300, 1); },
       [&] { return Vector4(rect->AnchoredPosition(), 0, 0); },
       {100, 250, 0, 0},
       {100, 300, 0, 0},
       rect},
      {"size",
       [&] {
         return UiTweens::SizeDelta(*rect, {150, 160}, 1);
       },
       [&] { return Vector4(rect->SizeDelta(), 0, 0); },
       {100, 110, 0, 0},
       {150, 160, 0, 0},
       rect},
      {"scale",
       [&] { return UiTweens::Scale(*rect, 3, 1); },
       [&] { return Vector4(rect->LocalScale(), 0); },
       {2, 2, 2, 0},
       {3, 3, 3, 0},
       rect},
      {"colour",
       [&] {
         return UiTweens::Color(*image, {0, 0, 1, 0}, 1);
       },
       [&] { return Vector4(image->GetColor()); },
       {0.5f, 0.5f, 1, 0.5f},
       {0, 0, 1, 0},
       image},
      {"graphic alpha",
       [&] { return UiTweens::Fade(*image, 0, 1); },
       [&] { return Vector4(image->GetColor()); },
       {1, 1, 1, 0.5f},
       {1, 1, 1, 0},
       image},
      {"group alpha",
       [&] { return UiTweens::Fade(*group, 0, 1); },
       [&] { return Vector4(group->Alpha(), 0, 0, 0); },
       {0.5f, 0, 0, 0},
       {0, 0, 0, 0},
       group},
  };
  for (const Case& c : cases) {
    rect->SetAnchoredPosition({100, 200});
    rect->SetSizeDelta({50, 60});
    rect->SetLocalScale({1, 1, 1});
    image->SetColor(Colors::White);
    group->SetAlpha(1);
    // With linear easing the halfway value is the mean of the ends: x from 100 to 300 passes 200.
    c.start().SetEase(Ease::Linear);
    EXPECT_TRUE(Tweens::IsTweening(*c.target)) << c.what;
    world.Step(5);
    const Vector4 half = c.read();
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(half[k], c.half[k], 1e-3f) << c.what << " [" << k << "]";
    // Eleven steps in all, 1.1 seconds: one more than needed, so that rounding in the sum of
    // tenths cannot leave the tween just short of its end.
    world.Step(6);
    const Vector4 end = c.read();
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(end[k], c.end[k], 1e-4f) << c.what << " [" << k << "]";
    EXPECT_FALSE(Tweens::IsTweening(*c.target)) << c.what;
  }
}

TEST_F(UiTweensTest, KilledByTheirComponentAndEndedWithIt) {
  UiTweens::AnchorPosY(*rect, 1000, 1);
  UiTweens::Fade(*image, 0, 1);
  // One, not two: the fade was started on the image and goes on running.
  EXPECT_EQ(Tweens::Kill(*rect), 1);
  world.Step(3);
  EXPECT_EQ(rect->AnchoredPosition().y, 200);
  // The image pointer dangles from here on, so the last check does not use it.
  world->DestroyImmediate(*image);
  world.Step(3);  // the fade of the destroyed image ended without touching it
  EXPECT_FALSE(Tweens::IsTweening(*group));
}

}  // namespace
