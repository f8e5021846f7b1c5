// The reward overlay template wires its buttons to the overlay; the developer launcher plays
// its presentations on it.
#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "content/templates/OverlayRewardSampleItemTemplate.h"
#include "content/templates/OverlayRewardTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "kit/overlayreward/Manager.h"
#include "kit/overlayreward/dev/Starter.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::HyperCasual::OverlayReward::Manager;

struct OverlayTemplateFixture {
  OverlayTemplateFixture() {
    // Registration comes first because the template is looked up by its path. If that lookup
    // fails, m stays null, which is why the first test asserts it before use.
    Content::ContentTemplates::RegisterAll();
    auto* root = Engine::Resources::Instantiate(Content::OverlayRewardTemplate::PATH);
    m = root ? root->GetComponent<Manager>() : nullptr;
  }
  // The overlay keeps references to its graphics, and the button is a component on the same
  // object. The graphic must carry one, as the result is dereferenced unchecked.
  Engine::Button& ButtonOf(Engine::Graphic* graphic) { return *graphic->GetComponent<Engine::Button>(); }
  ::Test::TestWorld world;
  Manager* m = nullptr;
};

TEST(OverlayRewardTemplate, StartsHiddenAndItsButtonsClaimAndDecline) {
  OverlayTemplateFixture f;
  ASSERT_NE(f.m, nullptr);
  EXPECT_FALSE(f.m->_overlay->ActiveSelf());
  EXPECT_EQ(f.m->_headers.size(), 2u);

  f.m->PrepareByOpenedCoin(40);
  int claims = 0;
  // Play takes the claim, decline and completion callbacks in that order, and null is accepted for
  // those a caller does not need.
  f.m->Play([&] { ++claims; }, nullptr, nullptr);
  f.world.StepSeconds(1.1);
  f.ButtonOf(f.m->_claimButton.Get()).Click();
  EXPECT_EQ(claims, 1);

  bool declined = false, completed = false;
  // No time passes after the claim, so this also shows that a new presentation can be prepared
  // while the claimed one has not run out.
  f.m->PrepareByOpenedCoin(40);
  f.m->Play(
      nullptr, [&] { declined = true; }, [&] { completed = true; });
  f.world.StepSeconds(1.1);
  f.ButtonOf(f.m->_declineButton.Get()).Click();
  // The decline callback runs within the click itself, whereas completion needs time to pass and
  // has arrived, with the overlay hidden, 0.6 s later.
  EXPECT_TRUE(declined);
  f.world.StepSeconds(0.6);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(f.m->_overlay->ActiveSelf());
}

#if !VELMORANT_RELEASE
TEST(OverlayRewardStarter, FourButtonsPlayThePresentations) {
  OverlayTemplateFixture f;
  auto& starter =
      f.world->CreateGameObject("Launcher").AddComponent<Tavrel::HyperCasual::OverlayReward::Dev::Starter>();
  starter.sampleItem = Engine::TemplateRef(Content::OverlayRewardSampleItemTemplate::PATH);
  f.world.Step(1);
  // The launcher is never handed the overlay; after its first step it has found the one already in
  // the world.
  ASSERT_EQ(starter.Overlay(), f.m);
  for (const char* label : {"Box => Coin", "Box => Item", "Coin", "Item"})
    ASSERT_NE(starter.FindButton(label), nullptr) << label;

  starter.FindButton("Box => Coin")->Click();
  EXPECT_TRUE(f.m->IsBoxMode());
  // Box mode writes its title to the second header, the plain presentations to the first. During
  // the claim the same second header changes from the box's title to the reward's.
  EXPECT_EQ(f.m->_headers[1]->GetText(), "SURPRISE BOX");
  f.world.StepSeconds(1.1);
  f.ButtonOf(f.m->_claimButton.Get()).Click();
  EXPECT_EQ(f.m->Coin(), 100);
  EXPECT_EQ(f.m->CurrentState(), Manager::State::PlayClaim);
  f.world.StepSeconds(0.3);
  EXPECT_EQ(f.m->_headers[1]->GetText(), "COIN GET");
  // This lets the claim play out before another presentation is started.
  f.world.StepSeconds(3);

  starter.FindButton("Item")->Click();
  ASSERT_NE(f.m->Item(), nullptr);
  EXPECT_EQ(f.m->Item()->Name(), "SampleItem");
  EXPECT_FALSE(f.m->IsBoxMode());
  EXPECT_EQ(f.m->_headers[0]->GetText(), "NEW AVATAR");

  starter.FindButton("Coin")->Click();
  // Unlike the box's fixed 100, this amount varies, so only its inclusive bounds are checked.
  EXPECT_GE(f.m->Coin(), 10);
  EXPECT_LE(f.m->Coin(), 1999);
}
#endif

}  // namespace
