/*
 * Builds the debug view in a test world and checks two things: the panel opens and closes, and its
 * text is filled once a registered provider reports stored data. The fixture wires the view before
 * it wakes, and stepping the world gives the view the frames in which it notices the change.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/data/ABTestExtension.h"
#include "game/data/IABTestDataProvider.h"
#include "game/dev/ABTestDebugView.h"
#include "services/ServiceLocator.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::Dev::ABTestDebugView;

// A provider whose group is stored once the test says so.
class LateProvider final : public Game::Data::IABTestDataProvider {
 public:
  Game::Data::ABTestGroup& ABTestGroup() override { return group; }
  void Save() override {}
  void Load() override {}
  bool IsDataInitialized() override { return stored; }
  // Kept apart from the group, so a test can have values filled in while the provider still
  // reports nothing stored.
  bool stored = false;
  Game::Data::ABTestGroup group;
};

// The view on a holder object, its panel (root) below it with the text and the background.
struct ViewFixture {
  ViewFixture() {
    auto& holder = world->CreateGameObject("ABTestDebug");
    // The holder stays inactive while the fields are wired, so the view first wakes with its root,
    // text and background in place.
    holder.SetActive(false);
    view = &holder.AddComponent<ABTestDebugView>();
    auto& panel = world->CreateGameObject("Panel", &holder.transform());
    view->root = &panel;
    view->debugText = &world->CreateGameObject("Text", &panel.transform()).AddComponent<Engine::Text>();
    view->background = &world->CreateGameObject("Background", &panel.transform()).AddComponent<Engine::Button>();
    holder.SetActive(true);
  }
  // The locator is shared by the whole process, so a provider registered here would otherwise
  // reach later tests.
  ~ViewFixture() { Game::ServiceLocator::Reset(); }

  ::Test::TestWorld world;
  ABTestDebugView* view;
};

TEST(ABTestDebugView, HiddenUntilShownAndClosedByItsBackground) {
  ViewFixture f;
  EXPECT_FALSE(f.view->root->ActiveSelf());
  f.view->Show();
  EXPECT_TRUE(f.view->root->ActiveSelf());
  f.view->background->Click();
  f.world.Step();
  EXPECT_FALSE(f.view->root->ActiveSelf());
}

TEST(ABTestDebugView, WritesTheValuesOnceAGroupIsStored) {
  ViewFixture f;
  auto provider = std::make_shared<LateProvider>();
  provider->group.AssignTestGroupValues({"", "", "GunBackMovePower_0.15", "", "", "", "", ""});
  // Runs after the raw strings are assigned, because the values are derived from them:
  // "GunBackMovePower_0.15" is shown below as 0.15.
  provider->group.InitializeValues();
  Game::ServiceLocator::Register<Game::Data::IABTestDataProvider>(provider);
  // The provider is registered and its group filled, so the flag alone holds the text back during
  // these frames.
  f.world.Step(3);
  EXPECT_EQ(f.view->debugText->GetText(), "") << "nothing stored yet";
  provider->stored = true;
  f.world.Step();
  const std::string text = f.view->debugText->GetText();
  EXPECT_EQ(text, Game::Data::ABTestExtension::GetABTestText(provider->group));
  EXPECT_NE(text.find("GunBackMovePower : 0.15\n"), std::string::npos) << text;
}

}  // namespace
