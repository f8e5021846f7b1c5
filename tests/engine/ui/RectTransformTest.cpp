/*
 * Layout is checked as arithmetic: anchors, pivot, position and size delta go in, and rectangles
 * in screen pixels come out. Elements are created under one canvas, set up through their setters,
 * laid out by Gather() and read back through WorldCorners() or the local getters. An anchor is a
 * fraction of the parent's rectangle, the size delta is added to the span between the anchors, and
 * the canvas scale turns canvas units into pixels. The expected numbers hold for a 1080 x 1920
 * reference, with the origin of the screen at the bottom left.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Canvas;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

struct Box {
  float x0, y0, x1, y1;
};

// Takes the smallest and largest coordinates of all corners rather than two fixed ones, so it also
// holds for a rotated element, whose first corner need not be the bottom left of the result.
Box Bounds(const RectTransform& r) {
  const auto c = r.WorldCorners();
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() {
    Engine::Screen::SetSize(1080, 1920);
    auto& root = world->CreateGameObject("Canvas");
    canvas = &root.AddComponent<Canvas>();
  }
  ~RectTransformTest() override { Engine::Screen::SetSize(540, 960); }
  // Without a parent the element goes directly under the canvas, so its anchors refer to the whole
  // screen.
  RectTransform& Element(const char* name, Engine::Transform* parent = nullptr) {
    auto& o = world->CreateGameObject(name, parent ? parent : &canvas->transform());
    return RectTransform::Of(o);
  }
  // Runs the layout directly instead of stepping a frame. Tests call it after their setters and
  // before reading corners, and again after a change of screen size.
  void Layout() { world->GetSystem<Engine::UiSystem>().Gather(); }
  ::Test::TestWorld world;
  Canvas* canvas;
};

// The scale is (width ratio)^(1 - match) * (height ratio)^match. For 4320 x 1920 the ratios are 4
// and 1, giving 4 at match 0, 1 at match 1 and 2 halfway. A plain average would give 2.5 there.
TEST(CanvasScaleTest, MatchesWidthAndHeightHalfwayInLogSpace) {
  const Vector2 ref(1080, 1920);
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  } cases[] =
      {
          {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.5f, 0.5f},   {{4320, 1920}, 0.5f, 2.0f},
          {{1080, 7680}, 0.5f, 2.0f}, {{4320, 1920}, 0.0f, 4.0f}, {{4320, 1920}, 1.0f, 1.0f},
          {{1920, 1080}, 0.5f, 1.0f},  // landscape: (16/9)^0.5 * (9/16)^0.5
      };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, ref, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " m" << c.match;
}

// Anchors, pivot, position and size to the resulting screen rectangle, on a screen of the
// reference size (scale 1) and on a wide one (4320 x 1920, scale 2, canvas 2160 x 960).
TEST_F(RectTransformTest, LayoutTableAtTwoScreenSizes) {
  // Positions and sizes are in canvas units, the boxes in pixels. For "stretched with margins" the
  // reference width is 1080 - 100 = 980, leaving 50 on each side. On the wide screen it is (2160 -
  // 100) * 2 = 4120, leaving 100.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Box atReference, atWide;
  } cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 590, 1010}, {2060, 860, 2260, 1060}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 110, 70}, {20, 40, 220, 140}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-100, -200},
       {50, 100, 1030, 1820},
       {100, 200, 4220, 1720}},
      {"top right inset",
       {1, 1},
       {1, 1},
       {1, 1},
       {-30, -40},
       {200, 100},
       {850, 1780, 1050, 1880},
       {3860, 1640, 4260, 1840}},
      {"bottom banner", {0, 0}, {1, .1f}, {.5f, 0}, {0, 0}, {0, 0}, {0, 0, 1080, 192}, {0, 0, 4320, 192}},
  };
  // Elements are kept in the order of the table, so the same index finds the case and its
  // rectangle in both passes.
  std::vector<RectTransform*> rects;
  for (const Case& c : cases) {
    RectTransform& r = Element(c.name);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.position);
    r.SetSizeDelta(c.sizeDelta);
    rects.push_back(&r);
  }
  // Nested: the lower half of a 400 x 400 panel that sits 100 right of the centre.
  RectTransform& panel = Element("panel");
  panel.SetSizeDelta({400, 400});
  panel.SetAnchoredPosition({100, 0});
  RectTransform& half = Element("half", &panel.transform());
  half.SetAnchors({0, 0}, {1, .5f});
  half.SetSizeDelta({0, 0});

  // Both passes use the same elements and set no layout values again, so the second one shows that
  // a change of screen size alone moves them to their new places.
  for (int pass = 0; pass < 2; ++pass) {
    const bool wide = pass == 1;
    Engine::Screen::SetSize(wide ? 4320 : 1080, 1920);
    Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), wide ? 2.0f : 1.0f);
    for (size_t i = 0; i < rects.size(); ++i) {
      const Box want = wide ? cases[i].atWide : cases[i].atReference;
      const Box got = Bounds(*rects[i]);
      EXPECT_NEAR(got.x0, want.x0, 0.01f) << cases[i].name << (wide ? " wide" : "");
      EXPECT_NEAR(got.y0, want.y0, 0.01f) << cases[i].name << (wide ? " wide" : "");
      EXPECT_NEAR(got.x1, want.x1, 0.01f) << cases[i].name << (wide ? " wide" : "");
      EXPECT_NEAR(got.y1, want.y1, 0.01f) << cases[i].name << (wide ? " wide" : "");
      // The anchored position survives the change of screen.
      EXPECT_EQ(rects[i]->AnchoredPosition(), cases[i].position) << cases[i].name;
    }
    const Box p = Bounds(half);
    // At scale 1 the panel is centred on (640, 960) and spans y 760 to 1160, so its lower half
    // ends at 960. At scale 2 the offset of 100 becomes 200 pixels and the width 800, hence x from
    // 1960 to 2760.
    const Box want = wide ? Box{1960, 560, 2760, 960} : Box{440, 760, 840, 960};
    EXPECT_NEAR(p.x0, want.x0, 0.01f);
    EXPECT_NEAR(p.y0, want.y0, 0.01f);
    EXPECT_NEAR(p.x1, want.x1, 0.01f);
    EXPECT_NEAR(p.y1, want.y1, 0.01f);
  }
}

// The anchors span 540 x 1920, so the size is 540 - 40 = 500 by 1920 + 10 = 1930. The rectangle
// starts at minus pivot times size: -0.25 * 500 = -125 and -1 * 1930.
TEST_F(RectTransformTest, RectIsRelativeToThePivotAndSizeFollowsStretchedParent) {
  RectTransform& r = Element("r");
  r.SetAnchors({0, 0}, {0.5f, 1});
  r.SetSizeDelta({-40, 10});
  r.SetPivot({0.25f, 1});
  Layout();
  const Engine::Rect rect = r.GetRect();
  EXPECT_FLOAT_EQ(rect.width, 500);
  EXPECT_FLOAT_EQ(rect.height, 1930);
  EXPECT_FLOAT_EQ(rect.x, -125);
  EXPECT_FLOAT_EQ(rect.y, -1930);
  r.SetSize({300, 200});
  EXPECT_EQ(r.Size(), Vector2(300, 200));
  // SetSize solves for the delta and leaves the anchors alone: 300 - 540 = -240 and 200 - 1920 =
  // -1720.
  EXPECT_EQ(r.SizeDelta(), Vector2(-240, -1720));
}

// Scale applies before rotation and both leave the pivot, here the centre at (540, 960), where it
// is.
TEST_F(RectTransformTest, ScaleAndRotationTurnTheWorldCornersAboutThePivot) {
  RectTransform& r = Element("r");
  r.SetSizeDelta({100, 50});
  r.SetLocalScale({2, 2, 1});
  r.SetLocalRotation(Engine::AngleAxis(90, {0, 0, 1}));
  Layout();
  const auto c = r.WorldCorners();
  // Bottom left (-50, -25) scaled to (-100, -50), turned a quarter anticlockwise: (50, -100).
  EXPECT_NEAR(c[0].x, 590, 0.01f);
  EXPECT_NEAR(c[0].y, 860, 0.01f);
  // The element of 200 x 100 scaled pixels stands upright after the quarter turn: 100 wide from x
  // = 490 and 200 tall up to y = 1060.
  const Box b = Bounds(r);
  EXPECT_NEAR(b.x0, 490, 0.01f);
  EXPECT_NEAR(b.y1, 1060, 0.01f);
}

// Local position and anchored position describe the same place from two origins, the parent's
// pivot and the anchor point, so a write to either has to show in the other.
TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& r = Element("r");
  r.SetAnchors({0, 1}, {0, 1});  // top left: reference point (-540, 960) in canvas space
  r.SetAnchoredPosition({50, -50});
  Layout();
  EXPECT_EQ(r.transform().LocalPosition(), Vector3(-490, 910, 0));
  // Game code places elements by world position (screen pixels).
  r.transform().SetPosition({300, 1500, 0});
  // World (300, 1500) is (-240, 540) from the centre of the canvas. Less the anchor point (-540,
  // 960) that leaves (300, -420).
  EXPECT_EQ(r.AnchoredPosition(), Vector2(300, -420));
  // New anchors keep the anchored position and move the element.
  r.SetAnchors({1, 1}, {1, 1});
  EXPECT_EQ(r.AnchoredPosition(), Vector2(300, -420));
  // The anchor point is now the top right corner at x = 1080, and 300 is added to it, which puts
  // the element beyond the right edge of the screen.
  EXPECT_NEAR(r.transform().Position().x, 1380, 0.01f);
}

TEST_F(RectTransformTest, ReparentingLaysOutAgainstTheNewParent) {
  RectTransform& a = Element("a");
  a.SetAnchors({0, 0}, {0, 0});
  a.SetSizeDelta({200, 200});
  a.SetPivot({0, 0});
  RectTransform& child = Element("child");
  child.SetAnchors({1, 1}, {1, 1});
  child.SetAnchoredPosition({-10, -10});
  // With false the world position is not preserved: the anchored values stay and are read against
  // the new parent. The child goes from the top right of the screen to that of "a".
  child.transform().SetParent(&a.transform(), false);
  Layout();
  const auto c = child.WorldCorners();
  // The midpoint of two opposite corners is the centre whatever the child's size: 200 - 10 = 190.
  EXPECT_NEAR((c[0].x + c[2].x) / 2, 190, 0.01f);
  EXPECT_NEAR((c[0].y + c[2].y) / 2, 190, 0.01f);
}

}  // namespace
