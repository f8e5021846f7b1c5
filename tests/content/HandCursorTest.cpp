// The hand cursor of promotional videos as its builder makes it: off it draws nothing, on it
// appears at the first press, dips into its pressed pose and sends a ring out, lifts again at
// the release and stays; it draws above every canvas and takes no tap.
#include <gtest/gtest.h>

#include "content/templates/HandCursorTemplate.h"
#include "content/templates/HandPicture.h"
#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kit/capture/HandCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Content::HandPicture;
using Tavrel::Capture::HandCursor;
using Tavrel::Capture::HandCursorSettings;

// The picture's tip in screen pixels.
Engine::Vector2 TipOnScreen(const HandCursor& cursor) {
  const auto c = Engine::RectTransform::Of(cursor.hand->gameObject()).WorldCorners();
  return {c[0].x + (c[2].x - c[0].x) * HandPicture::FINGERTIP.x, c[0].y + (c[2].y - c[0].y) * HandPicture::FINGERTIP.y};
}

float HeightOnScreen(const HandCursor& cursor) {
  const auto c = Engine::RectTransform::Of(cursor.hand->gameObject()).WorldCorners();
  return c[2].y - c[0].y;
}

class HandCursorTest : public ::testing::Test {
 protected:
  HandCursorTest() { Engine::Screen::SetSize(540, 960); }  // half the reference: 0.5 px a unit
  HandCursorSettings On() {
    HandCursorSettings s;
    s.handCursor = true;
    s.size = 200;
    return s;
  }
  void Tap(Engine::Vector2 at, int heldFrames) {
    Engine::Input::FeedPointerDown(at);
    world.Step();
    world.Step(heldFrames - 1);
    Engine::Input::FeedPointerUp(at);
    world.Step();
  }
  ::Test::TestWorld world;
};

TEST_F(HandCursorTest, OffItShowsNothingAtATouch) {
  HandCursorSettings off = On();
  off.handCursor = false;
  HandCursor& cursor = Content::HandCursorTemplate::Build(*world, off);
  Tap({100, 200}, 3);
  EXPECT_FALSE(cursor.CurrentPose().visible);
  EXPECT_FALSE(cursor.root->ActiveSelf());
}

TEST_F(HandCursorTest, APressDipsTheHandOntoThePointAndARingSpreadsThenTheReleaseLiftsIt) {
  HandCursor& cursor = Content::HandCursorTemplate::Build(*world, On());
  world.Step();
  EXPECT_FALSE(cursor.root->ActiveSelf()) << "nothing before the first touch";

  const Engine::Vector2 at{120, 300};
  Engine::Input::FeedPointerDown(at);
  world.Step();
  EXPECT_TRUE(cursor.CurrentPose().visible);
  EXPECT_TRUE(cursor.CurrentPose().pressed);
  EXPECT_GT(cursor.CurrentPose().press, 0.0f);
  EXPECT_LT(cursor.CurrentPose().press, 1.0f) << "the press is an animation, not a jump";
  EXPECT_TRUE(cursor.ripple->gameObject().ActiveInHierarchy());

  world.StepSeconds(HandCursor::PRESS_SECONDS + 0.02);  // held: the pressed pose
  EXPECT_EQ(cursor.CurrentPose().press, 1.0f);
  const Engine::Vector2 pressedTip = TipOnScreen(cursor);
  EXPECT_NEAR(pressedTip.x, at.x, 0.5f);
  EXPECT_NEAR(pressedTip.y, at.y, 0.5f);
  EXPECT_NEAR(HeightOnScreen(cursor), 200 * 0.5f * HandCursor::PRESSED_SCALE, 0.5f);

  // Dragged while pressed: it follows.
  Engine::Input::FeedPointerMove({160, 320});
  world.Step();
  EXPECT_NEAR(TipOnScreen(cursor).x, 160, 0.5f);

  Engine::Input::FeedPointerUp({160, 320});
  world.StepSeconds(HandCursor::RIPPLE_SECONDS);
  EXPECT_FALSE(cursor.CurrentPose().pressed);
  EXPECT_EQ(cursor.CurrentPose().press, 0.0f);
  EXPECT_FALSE(cursor.ripple->gameObject().ActiveInHierarchy()) << "the ring is gone";
  // Lifted: full size, its tip above the point; and it stays there.
  world.StepSeconds(2);
  EXPECT_TRUE(cursor.root->ActiveSelf());
  EXPECT_NEAR(HeightOnScreen(cursor), 200 * 0.5f, 0.5f);
  EXPECT_NEAR(TipOnScreen(cursor).x, 160, 0.5f);
  EXPECT_NEAR(TipOnScreen(cursor).y, 320 + HandCursor::LIFT * 0.5f, 0.5f);
}

TEST_F(HandCursorTest, TheOffsetMovesTheTipAndTurningItOffHidesItAtOnce) {
  HandCursorSettings s = On();
  s.offset = {40, -20};
  HandCursor& cursor = Content::HandCursorTemplate::Build(*world, s);
  Engine::Input::FeedPointerDown({200, 400});
  world.StepSeconds(0.2);
  EXPECT_NEAR(TipOnScreen(cursor).x, 200 + 40 * 0.5f, 0.5f);
  EXPECT_NEAR(TipOnScreen(cursor).y, 400 - 20 * 0.5f, 0.5f);
  cursor.SetOn(false);
  EXPECT_FALSE(cursor.root->ActiveSelf());
  Engine::Input::FeedPointerUp({200, 400});
  world.Step();
  cursor.SetOn(true);
  EXPECT_FALSE(cursor.root->ActiveSelf()) << "on again, it waits for the next touch";
}

TEST_F(HandCursorTest, FedTouchesMoveItWhenItDoesNotFollowTheInput) {
  HandCursor& cursor = Content::HandCursorTemplate::Build(*world, On());
  cursor.followsInput = false;
  Tap({50, 50}, 2);  // the pointer's touches are not its own now
  EXPECT_FALSE(cursor.CurrentPose().visible);
  cursor.Press({300, 500});
  world.StepSeconds(0.2);
  EXPECT_NEAR(TipOnScreen(cursor).x, 300, 0.5f);
  cursor.Release({300, 500});
  world.Step();
  EXPECT_FALSE(cursor.CurrentPose().pressed);
}

TEST_F(HandCursorTest, ItDrawsAboveEveryCanvasAndATapGoesThroughItToTheInterface) {
  // The interface's highest canvas, made after the cursor (as the simulated ads' and the
  // on-screen keyboard's are, once the game runs).
  HandCursor& cursor = Content::HandCursorTemplate::Build(*world, On());
  world.Step();
  auto& top = world->CreateGameObject("Top");
  top.AddComponent<Engine::Canvas>().SetSortingOrder(Engine::Canvas::MAX_SORTING_ORDER);
  auto& button = world->CreateGameObject("Button", &top.transform());
  auto& rect = Engine::RectTransform::Of(button);
  rect.SetSizeDelta({1080, 1920});
  button.AddComponent<Engine::Image>();
  Tap({270, 480}, 10);
  ASSERT_TRUE(cursor.root->ActiveSelf());
  const auto canvases = world->GetSystem<Engine::UiSystem>().SortedCanvases();
  ASSERT_FALSE(canvases.empty());
  EXPECT_EQ(canvases.back(), cursor.canvas.Get());
  // The pointer over the hand is over the button below it, not over the hand.
  EXPECT_TRUE(Engine::EventSystem::Current().IsPointerOver({270, 480 + 20}));
  EXPECT_EQ(Engine::EventSystem::Current().RaycastAll({270, 480 + 20}).front().graphic->gameObject().Name(), "Button");
}

TEST_F(HandCursorTest, APictureThatCannotBeLoadedIsLoggedAndTheDrawnHandShows) {
  HandCursorSettings s = On();
  s.picture = "Pictures/NoSuchHand";
  ::Test::LogCapture log;
  HandCursor& cursor = Content::HandCursorTemplate::Build(*world, s);
  EXPECT_TRUE(log.Contains("NoSuchHand"));
  EXPECT_EQ(cursor.hand->GetSprite(), HandPicture::Sprite());
}

}  // namespace
