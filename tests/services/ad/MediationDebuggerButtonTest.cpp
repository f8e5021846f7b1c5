// The hidden debugger button: only a burst of exactly five clicks opens the debugger.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/ServiceLocator.h"
#include "services/ad/IMaxService.h"
#include "services/ad/MediationDebuggerButton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

struct CountingMax final : Tavrel::HcAd::IMaxService {
  int opened = 0;
  void ShowMediationDebugger() override { ++opened; }
};

class MediationDebuggerButtonTest : public ::testing::Test {
 protected:
  ::Test::TestWorld world;
  std::shared_ptr<CountingMax> max = std::make_shared<CountingMax>();
  Engine::Button* button = nullptr;

  void SetUp() override {
    Game::ServiceLocator::Reset();
    Game::ServiceLocator::Register<Tavrel::HcAd::IMaxService>(max);
    Engine::GameObject& canvas = world->CreateGameObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& object = world->CreateGameObject("Hidden", &canvas.transform());
    object.AddComponent<Engine::Image>();
    // The button has to be on the object before the debugger component is added, since that
    // component looks for it there and logs a message when it finds none.
    button = &object.AddComponent<Engine::Button>();
    object.AddComponent<Tavrel::HcAd::MediationDebuggerButton>();
  }
  void TearDown() override { Game::ServiceLocator::Reset(); }

  /// `clicks` clicks `gap` seconds apart, then silence.
  void Burst(int clicks, double gap = 0.1) {
    for (int i = 0; i < clicks; ++i) {
      button->Click();
      world.StepSeconds(gap);
    }
    // Longer than the half second of silence that closes a burst, so the clicks are judged before
    // the next burst begins.
    world.StepSeconds(0.6);
  }
};

TEST_F(MediationDebuggerButtonTest, OnlyFiveQuickClicksOpenTheDebugger) {
  // Six clicks do not open it at the fifth, and ten are one burst of ten, not two of five.
  const std::pair<int, int> cases[] = {{4, 0}, {5, 1}, {6, 0}, {1, 0}, {10, 0}};
  for (const auto& [clicks, opened] : cases) {
    max->opened = 0;
    Burst(clicks);
    EXPECT_EQ(max->opened, opened) << clicks << " clicks";
  }
}

TEST_F(MediationDebuggerButtonTest, APauseOfHalfASecondEndsTheBurst) {
  Burst(3, 0.1);
  Burst(2, 0.1);
  // The silence after the first three clicks closes their burst, so the two that follow are not
  // added to make five.
  EXPECT_EQ(max->opened, 0);
  // Four gaps of 0.45 s stretch the clicks over 1.8 s: the limit applies to each gap, not to the
  // whole burst.
  Burst(5, 0.45);  // gaps just under the silence still make one burst
  EXPECT_EQ(max->opened, 1);
}

TEST_F(MediationDebuggerButtonTest, NothingHappensWithoutTheService) {
  // Undoes the registration from SetUp, while the test's own pointer keeps the counter readable.
  Game::ServiceLocator::Reset();
  Burst(5);
  EXPECT_EQ(max->opened, 0);
}

TEST_F(MediationDebuggerButtonTest, WithoutAButtonItSaysSo) {
  ::Test::LogCapture log;
  world->CreateGameObject("Plain").AddComponent<Tavrel::HcAd::MediationDebuggerButton>();
  // No frame has run, so the message must come while the component is being added.
  EXPECT_TRUE(log.Contains("MediationDebuggerButton: no button on Plain"));
}

}  // namespace
