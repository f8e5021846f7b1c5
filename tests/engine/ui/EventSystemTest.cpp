/*
 * Checks how pointer input finds UI elements and turns into button clicks, from raycast order
 * through blocking rules to click delivery. A fixture builds two overlapping canvases in a test
 * world and counts clicks through a subscription on the button. Tests either ask the current event
 * system directly what lies under a point, or feed pointer events into Input and step the world so
 * that the events are processed. Fed events therefore need a following step before their effect is
 * checked, while the raycast queries see changed settings without one.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

// Two canvases on a 1080 x 1920 screen (scale 1): "Back" (order 0) with a full-screen
// background and a centred button, "Front" (order 10) with a panel over the centre.
class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() {
    // Screen size is static state, so it is set before the canvases are built; at this size the
    // centre is (540, 960).
    Screen::SetSize(1080, 1920);
    back = &MakeCanvas("Back", 0);
    front = &MakeCanvas("Front", 10);
    background = &MakeImage("Background", back->transform(), {0, 0}, {1, 1}, {0, 0});
    buttonImage = &MakeImage("Button", back->transform(), {.5f, .5f}, {.5f, .5f}, {300, 120});
    button = &buttonImage->gameObject().AddComponent<Button>();
    // The subscription captures the fixture but is tied to the button, so it ends when the button
    // is destroyed.
    button->OnClickStream().Subscribe([this] { ++clicks; }).AddTo(*button);
    panel = &MakeImage("Panel", front->transform(), {.5f, .5f}, {.5f, .5f}, {100, 100});
    // One frame runs here so that the new components have started before a test queries or taps
    // them.
    world.Step(1);
  }
  // The size outlives the fixture, so it is put back to a fixed 540 x 960 for the tests that run
  // later in the same process.
  ~EventSystemTest() override { Screen::SetSize(540, 960); }

  Canvas& MakeCanvas(const char* name, int order) {
    auto& c = world->CreateGameObject(name).AddComponent<Canvas>();
    c.SetSortingOrder(order);
    return c;
  }
  // With equal anchors the size is the element's own width and height; with anchors {0, 0} to {1,
  // 1} and size zero the element fills its parent.
  Image& MakeImage(const char* name, Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 size) {
    auto& img = world->CreateGameObject(name, &parent).AddComponent<Image>();
    img.rectTransform().SetAnchors(aMin, aMax);
    img.rectTransform().SetSizeDelta(size);
    return img;
  }
  std::vector<std::string> HitNames(Vector2 p) {
    std::vector<std::string> names;
    for (auto& r : EventSystem::Current().RaycastAll(p)) names.push_back(r.gameObject->Name());
    return names;
  }
  // The press and the release fall in separate frames. The move comes before the release so that
  // the pointer is already at its new place when it is let go.
  void Tap(Vector2 down, Vector2 up) {
    Input::FeedPointerDown(down);
    world.Step(1);
    Input::FeedPointerMove(up);
    Input::FeedPointerUp(up);
    world.Step(1);
  }

  ::Test::TestWorld world;
  // The world owns the objects behind these pointers; the fixture only refers to them.
  Canvas* back;
  Canvas* front;
  Image* background;
  Image* buttonImage;
  Button* button;
  Image* panel;
  int clicks = 0;
  const Vector2 centre{540, 960};
  // The button spans x 390 to 690 and the panel x 490 to 590, so x = 660 is on the button but
  // clear of the panel.
  const Vector2 onButtonOnly{540 + 120, 960};
  const Vector2 corner{20, 20};
};

TEST_F(EventSystemTest, HitsComeTopmostFirstAcrossCanvasesAndDrawingOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(HitNames(centre), (V{"Panel", "Button", "Background"}));
  EXPECT_EQ(HitNames(onButtonOnly), (V{"Button", "Background"}));
  EXPECT_EQ(HitNames(corner), (V{"Background"}));
  EXPECT_EQ(HitNames({-5, 960}), V{});
  // Sorting order decides, not creation order.
  front->SetSortingOrder(-1);
  // Front now sorts at -1, below Back at 0, so its panel moves from first to last with no frame
  // stepped in between.
  EXPECT_EQ(HitNames(centre), (V{"Button", "Background", "Panel"}));
  EXPECT_TRUE(EventSystem::Current().IsPointerOver(corner));
  EXPECT_FALSE(EventSystem::Current().IsPointerOver({2000, 2000}));
}

// A developer-only canvas hidden (as in a store video) draws nothing but takes touches as ever,
// so a replayed run goes on as it was recorded; shown again, it draws.
TEST_F(EventSystemTest, AHiddenDeveloperOnlyCanvasIsNotDrawnButStillTakesTouches) {
  auto& ui = world->GetSystem<UiSystem>();
  UiDrawList list;
  ui.BuildDrawList(list);
  const size_t everything = list.Vertices().size();
  front->SetDeveloperOnly(true);
  ui.SetDeveloperOnlyShown(false);
  ui.BuildDrawList(list);
  // The same list is reused for each build, so this holds only because a build replaces the
  // earlier vertices instead of adding to them.
  EXPECT_LT(list.Vertices().size(), everything) << "the panel is still drawn";
  EXPECT_GT(list.Vertices().size(), 0u) << "the other canvas is drawn";
  EXPECT_EQ(HitNames({540, 960}).front(), "Panel");
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 0) << "the panel over the button takes the tap";
  ui.SetDeveloperOnlyShown(true);
  ui.BuildDrawList(list);
  EXPECT_EQ(list.Vertices().size(), everything);
}

TEST_F(EventSystemTest, SkippedElements) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void()> apply;
    std::function<void()> undo;
    V hits;
  } cases[] = {
      {"inactive object", [&] { panel->gameObject().SetActive(false); }, [&] { panel->gameObject().SetActive(true); },
       V{"Button", "Background"}},
      {"disabled graphic", [&] { panel->SetEnabled(false); }, [&] { panel->SetEnabled(true); },
       V{"Button", "Background"}},
      {"not a raycast target", [&] { panel->SetRaycastTarget(false); }, [&] { panel->SetRaycastTarget(true); },
       V{"Button", "Background"}},
      {"inactive canvas", [&] { front->gameObject().SetActive(false); }, [&] { front->gameObject().SetActive(true); },
       V{"Button", "Background"}},
      {"transparent colour still hits", [&] { panel->SetAlpha(0); }, [&] { panel->SetAlpha(1); },
       V{"Panel", "Button", "Background"}},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(HitNames(centre), c.hits) << c.what;
    c.undo();
    // All three hits must be back after the undo, or the next case would start from a changed
    // scene.
    EXPECT_EQ(HitNames(centre).size(), 3u) << c.what;
  }
}

TEST_F(EventSystemTest, CanvasGroupsBlockOrPassAndNest) {
  using V = std::vector<std::string>;
  auto& group = front->gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0);  // invisible but still blocking
  EXPECT_EQ(HitNames(centre), (V{"Panel", "Button", "Background"}));
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitNames(centre), (V{"Button", "Background"}));
  // A group below that ignores its parents blocks again.
  auto& inner = panel->gameObject().AddComponent<CanvasGroup>();
  // The outer group still lets raycasts through; the panel is hit again because its own group no
  // longer takes that setting from above.
  inner.SetIgnoreParentGroups(true);
  EXPECT_EQ(HitNames(centre), (V{"Panel", "Button", "Background"}));
  // The background sits under the other canvas, which has no group, so it reads as blocking.
  EXPECT_TRUE(CanvasGroup::EffectOn(background->gameObject()).blocksRaycasts);
}

TEST_F(EventSystemTest, ClickIsPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* what;
    Vector2 down, up;
    int clicks;
  } cases[] = {
      {"press and release on the button", onButtonOnly, onButtonOnly, 1},
      {"released elsewhere", onButtonOnly, corner, 0},
      {"pressed elsewhere, released on it", corner, onButtonOnly, 0},
      {"covered by the panel on top", centre, centre, 0},
  };
  for (const Case& c : cases) {
    // The fixture is shared by all the cases, so the count starts again for each.
    clicks = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameStillClicksOnce) {
  Input::FeedPointerMove(onButtonOnly);
  Input::FeedPointerDown(onButtonOnly);
  Input::FeedPointerUp(onButtonOnly);
  // Both events are waiting when the first frame runs; the two extra frames would reveal a click
  // delivered twice.
  world.Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ACancelledTouchOnTheButtonClicksNothing) {
  Input::FeedPointerMove(onButtonOnly);
  Input::FeedPointerDown(onButtonOnly);
  // The press is processed in its own frame, so the cancel meets a button that is already held.
  world.Step();
  Input::FeedPointerCancel(onButtonOnly);
  world.Step(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Engine::EventSystem::Current().PressedObject(), nullptr);
}

TEST_F(EventSystemTest, NonInteractableButtonsTintAndDoNotClick) {
  button->SetInteractable(false);
  Tap(onButtonOnly, onButtonOnly);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(buttonImage->Tint(), button->DisabledColor());

  // The button itself is enabled again, so from here the group on its canvas is what stops the
  // click.
  button->SetInteractable(true);
  auto& group = back->gameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap(onButtonOnly, onButtonOnly);
  EXPECT_EQ(clicks, 0);
  // Still hit: a non-interactable group does not let taps through to the game.
  EXPECT_TRUE(EventSystem::Current().IsPointerOver(onButtonOnly));

  group.SetInteractable(true);
  Input::FeedPointerDown(onButtonOnly);
  world.Step(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(buttonImage->Tint(), button->PressedColor());
  Input::FeedPointerUp(onButtonOnly);
  world.Step(1);
  EXPECT_EQ(buttonImage->Tint(), button->NormalColor());
  // The count was never reset, so 1 also confirms that the two earlier taps added nothing.
  EXPECT_EQ(clicks, 1);
}

// The label covers the whole button and is hit first, but has no Button of its own, so the click
// must travel up to its parent.
TEST_F(EventSystemTest, ClickOnAChildGraphicReachesTheButtonAboveIt) {
  auto& label = MakeImage("Label", buttonImage->transform(), {0, 0}, {1, 1}, {0, 0});
  label.SetColor({1, 0, 0, 1});
  Tap(onButtonOnly, onButtonOnly);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AThrowingSubscriberIsLoggedAndOthersStillRun) {
  // This subscriber stands between the fixture's counter and the one added below, so the last
  // count shows that delivery went on past the exception.
  button->OnClickStream().Subscribe([] { throw std::runtime_error("boom"); }).AddTo(*button);
  int after = 0;
  button->OnClickStream().Subscribe([&] { ++after; }).AddTo(*button);
  ::Test::LogCapture log;
  Tap(onButtonOnly, onButtonOnly);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
