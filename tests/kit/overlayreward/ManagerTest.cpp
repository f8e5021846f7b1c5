/*
 * Plays the reward overlay on simulated time and checks its states, the visible parts and the
 * moments at which callbacks and sound hooks fire. A test that plays it first calls one of the
 * Prepare methods, then Play, then steps about 1.1 seconds until the buttons respond. Declining
 * closes the overlay directly, whereas a claim press only runs the claim callback, which must call
 * Claim itself to go on. Checks sit shortly before and after an expected change, and measured
 * times are allowed a few frames of tolerance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "kit/overlayreward/Manager.h"
#include "kit/ui/CameraImage.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::HyperCasual::OverlayReward::Manager;
using State = Manager::State;

// The overlay with every part it drives, each a bare object; the callbacks and sound hooks
// write what happened, with the time, into `events`.
struct OverlayFixture {
  // Wires up the manager by hand. The parts hang under the overlay object, so switching that off
  // hides them all, whatever their own flags say.
  OverlayFixture() {
    auto& holder = world->CreateGameObject("Overlay Reward");
    m = &holder.AddComponent<Manager>();
    auto& overlay = Child("Overlay", holder);
    m->_overlay = &overlay;
    m->_background = &Child("Background", overlay).AddComponent<Engine::Image>();
    auto& headers = Child("Headers", overlay);
    m->_headersRoot = &headers.AddComponent<Engine::CanvasGroup>();
    m->_headers = {&Child("Header", headers).AddComponent<Engine::Text>(),
                   &Child("Header Shadow", headers).AddComponent<Engine::Text>()};
    auto& reward = Child("Reward", overlay);
    m->_rewardRoot = &reward;
    m->_presentBox = &Child("Present Box", reward);
    m->_openedRoot = &Child("Opened", reward);
    m->_coinReward = &Child("Coin", reward);
    m->_itemRoot = &Child("Item Root", reward);
    // An arbitrary layer for the item root, so that a test can see it passed on to the parts of a
    // reward item.
    m->_itemRoot->SetLayer(9);
    // The component sits on the reward object but points at a separate image object, whose active
    // flag tells the tests whether the item is shown.
    auto& itemView = reward.AddComponent<Tavrel::HyperCasual::CameraImage>();
    itemView.image = &Child("Item View", reward).AddComponent<Engine::RawImage>();
    m->_cameraImage = &itemView;
    m->_rewardImage = &Child("Reward Image", overlay).AddComponent<Engine::Image>();
    m->_shine = &Child("Shine", overlay).AddComponent<Engine::Image>();
    m->_flash = &Child("Flash", overlay).AddComponent<Engine::Image>();
    m->_coinNumber = &Child("Coin Number", overlay).AddComponent<Engine::Text>();
    m->_claimButton = &Child("Claim", overlay).AddComponent<Engine::Image>();
    m->_declineButton = &Child("Decline", overlay).AddComponent<Engine::Image>();
    m->_getLabel = &Engine::RectTransform::Of(Child("Get Label", overlay));
    m->onOpenItemBoxSe = Record("open item box");
    m->onOpenCoinBoxSe = Record("open coin box");
    m->onOpenedItemSe = Record("opened item");
    m->onOpenedCoinSe = Record("opened coin");
  }
  Engine::GameObject& Child(const std::string& name, Engine::GameObject& parent) {
    return world->CreateGameObject(name, &parent.transform());
  }
  // The time is read when the hook fires, not when it is made. The returned function keeps a
  // pointer to this fixture, so the fixture must stay in place while the manager can still call
  // it.
  std::function<void()> Record(const std::string& what) {
    return [this, what] { events.push_back({what, Now()}); };
  }
  double Now() { return world->GetTime().gameTime - start; }
  // Sets the zero point before starting, so that event times count from this call. Decline and
  // complete are recorded here, but a claim is not: a test that needs its time notes it itself.
  void Play(std::function<void()> onClaim) {
    start = world->GetTime().gameTime;
    m->Play(std::move(onClaim), Record("decline"), Record("complete"));
  }
  // The time of the first event named `what`, or -1.
  double At(const std::string& what) const {
    for (const auto& [name, t] : events)
      if (name == what) return t;
    return -1;
  }
  // Comparing the whole list checks the order and also catches an event that fired twice or should
  // not have fired.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  // Takes the parents into account: a part whose own flag is on still counts as hidden while the
  // overlay is off. ActiveSelf, used elsewhere, looks at the own flag alone.
  bool Visible(const Engine::Component* c) const { return c->gameObject().ActiveInHierarchy(); }

  ::Test::TestWorld world;
  Manager* m;
  std::vector<std::pair<std::string, double>> events;
  double start = 0;
};

// Unit for the time tolerances: 3 frames are 0.05 seconds, 4 are about 0.067.
constexpr double FRAME = 1.0 / 60.0;

TEST(OverlayReward, FormatHidesEveryPartAndResets) {
  OverlayFixture f;
  // Gives Format something to undo: a coin amount, its "+250" label and a claim header.
  f.m->PrepareByOpenedCoin(250);
  f.m->SetClaimHeader("GOT");
  EXPECT_TRUE(f.m->IsCoinReward());
  EXPECT_EQ(f.m->_coinNumber->GetText(), "+250");
  f.m->Format();
  EXPECT_EQ(f.m->CurrentState(), State::PrePlay);
  EXPECT_EQ(f.m->Coin(), 0);
  EXPECT_FALSE(f.m->_overlay->ActiveSelf());
  // Each part's own flag is checked because the hidden overlay would make them all invisible even
  // if Format had left them on.
  for (Engine::GameObject* part : {f.m->_openedRoot.Get(), f.m->_coinReward.Get(), f.m->_presentBox.Get(),
                                   &f.m->_coinNumber->gameObject(), &f.m->_getLabel->gameObject()})
    EXPECT_FALSE(part->ActiveSelf()) << part->Name();
}

TEST(OverlayReward, DeclineClosesAfterItsCallbackAndCompletesAbout045SecondsLater) {
  OverlayFixture f;
  f.m->PrepareByOpenedCoin(0);
  f.Play([] {});
  EXPECT_TRUE(f.m->_overlay->ActiveSelf());
  EXPECT_EQ(f.m->CurrentState(), State::Appear);
  // Brackets the change of state: still appearing at 0.9 seconds, waiting for a press at 1.05.
  f.world.StepSeconds(0.9);
  EXPECT_EQ(f.m->CurrentState(), State::Appear);
  f.m->OnClickDecline();  // before the buttons: ignored
  EXPECT_EQ(f.At("decline"), -1);
  f.world.StepSeconds(0.15);
  ASSERT_EQ(f.m->CurrentState(), State::WaitClaimOrDecline);
  EXPECT_TRUE(f.Visible(f.m->_claimButton.Get()));
  EXPECT_TRUE(f.Visible(f.m->_declineButton.Get()));
  EXPECT_FALSE(f.Visible(f.m->_coinNumber.Get()));  // no coins, no number

  const double declinedAt = f.Now();
  f.m->OnClickDecline();
  // No step lies between press and check, so the callback must run inside OnClickDecline, before
  // the closing animation.
  EXPECT_EQ(f.Names(), std::vector<std::string>{"decline"});
  EXPECT_EQ(f.m->CurrentState(), State::Close);
  f.world.StepSeconds(0.4);
  EXPECT_EQ(f.At("complete"), -1);
  f.world.StepSeconds(0.15);
  // Stops the test here if the event is absent, so that the -1 from At never enters the
  // subtraction below.
  ASSERT_NE(f.At("complete"), -1);
  EXPECT_NEAR(f.At("complete") - declinedAt, 0.45, 3 * FRAME);
  EXPECT_FALSE(f.m->_overlay->ActiveSelf());
  EXPECT_FALSE(f.Visible(f.m->_claimButton.Get()));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"decline", "complete"}));
}

TEST(OverlayReward, BoxClaimOpensTheBoxWithTheCoinSoundAndTheClaimHeader) {
  OverlayFixture f;
  f.m->PrepareByPresentBox();
  f.m->SetHeader("SURPRISE BOX");
  Manager* m = f.m;
  double claimedAt = -1;
  // The reward is chosen only after the press, while the box is still shut: header and amount are
  // set first, then Claim starts the opening. The lambda holds references to locals, which is fine
  // as it runs within this test.
  f.Play([&] {
    claimedAt = f.Now();
    m->SetClaimHeader("COIN GET");
    m->SetReward(100);
    m->Claim();
  });
  f.world.StepSeconds(1.1);
  EXPECT_EQ(f.m->_headers[1]->GetText(), "SURPRISE BOX");
  f.m->OnClickClaim();
  ASSERT_GE(claimedAt, 0);
  // The box bursts about 0.2 seconds after the claim, so it is looked at after 0.1 and again after
  // 0.25 seconds.
  f.world.StepSeconds(0.1);
  EXPECT_TRUE(f.m->_presentBox->ActiveSelf());  // still swelling
  f.world.StepSeconds(0.15);
  EXPECT_FALSE(f.m->_presentBox->ActiveSelf());
  EXPECT_TRUE(f.m->_openedRoot->ActiveSelf());
  EXPECT_TRUE(f.Visible(f.m->_coinNumber.Get()));
  EXPECT_EQ(f.m->_coinNumber->GetText(), "+100");
  for (const auto& header : f.m->_headers) EXPECT_EQ(header->GetText(), "COIN GET");
  EXPECT_NEAR(f.At("open coin box") - claimedAt, 0.2, 3 * FRAME);

  f.world.StepSeconds(3.0);
  // The "opened coin" hook must stay silent here, since the box has its own coin sound.
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"open coin box", "complete"}));
  // 0.2 seconds until the burst, 2.0 showing the reward and 0.45 closing make 2.65.
  EXPECT_NEAR(f.At("complete") - claimedAt, 0.2 + 2.0 + 0.45, 4 * FRAME);
  EXPECT_EQ(f.m->CurrentState(), State::Close);
}

TEST(OverlayReward, AnItemInABoxIsOutOfSightUntilTheBoxBursts) {
  OverlayFixture f;
  f.m->PrepareByPresentBox();
  auto& item = f.world->CreateGameObject("Sample Item");
  f.m->SetRewardObject(item, {0, 0, 0}, {0, 0, 0}, Engine::Vector3(1));
  const Engine::RawImage* view = f.m->_cameraImage->image.Get();
  EXPECT_FALSE(view->gameObject().ActiveSelf());
  Manager* m = f.m;
  f.Play([m] { m->Claim(); });
  f.world.StepSeconds(1.1);
  EXPECT_FALSE(view->gameObject().ActiveSelf());  // the box turns with the item inside it
  f.m->OnClickClaim();
  f.world.StepSeconds(0.1);
  EXPECT_FALSE(view->gameObject().ActiveSelf());  // still swelling
  f.world.StepSeconds(0.15);
  EXPECT_FALSE(f.m->_presentBox->ActiveSelf());
  EXPECT_TRUE(view->gameObject().ActiveSelf());
  // The reward is an object and not coins, so the item version of the box sound is expected.
  EXPECT_NE(f.At("open item box"), -1);

  // Without a box the item shows from the start.
  f.m->PrepareByOpenedItem();
  auto& second = f.world->CreateGameObject("Second Item");
  f.m->SetRewardObject(second, {0, 0, 0}, {0, 0, 0}, Engine::Vector3(1));
  EXPECT_TRUE(view->gameObject().ActiveSelf());
}

TEST(OverlayReward, ClaimWithoutABoxDropsTheLabelAndPlaysTheItemSoundAsItLands) {
  OverlayFixture f;
  f.m->PrepareByOpenedItem();
  auto& item = f.world->CreateGameObject("Sample Item");
  // Attached before the item is handed over, so that the layer change has to reach children as
  // well as the item itself.
  auto& part = f.world->CreateGameObject("Part", &item.transform());
  f.m->SetRewardObject(item, {0, 0, 0}, {10, 45, 0}, Engine::Vector3(0.5f));
  EXPECT_EQ(item.transform().Parent(), &f.m->_itemRoot->transform());
  EXPECT_EQ(part.Layer(), 9);
  EXPECT_FALSE(f.m->IsCoinReward());
  f.m->SetClaimHeader("AVATAR GET");
  Manager* m = f.m;
  f.Play([m] { m->Claim(); });
  f.world.StepSeconds(1.1);
  const double claimedAt = f.Now();
  f.m->OnClickClaim();
  f.world.StepSeconds(0.2);
  EXPECT_TRUE(f.Visible(f.m->_getLabel.Get()));
  // The label shrinks towards its normal size as it drops. At 0.2 seconds it is still larger than
  // that, and the sound waits until about 0.35.
  EXPECT_GT(f.m->_getLabel->LocalScale().x, 1.0f);  // still dropping in
  EXPECT_EQ(f.At("opened item"), -1);
  f.world.StepSeconds(0.25);
  EXPECT_NEAR(f.At("opened item") - claimedAt, 0.35, 3 * FRAME);
  EXPECT_EQ(f.m->_headers[0]->GetText(), "AVATAR GET");
  f.world.StepSeconds(2.5);
  // With no box to open, the 0.2 seconds of swelling fall away: 2.0 of showing plus 0.45 of
  // closing make 2.45.
  EXPECT_NEAR(f.At("complete") - claimedAt, 2.0 + 0.45, 4 * FRAME);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"opened item", "complete"}));

  // A Ref turns false once its object is destroyed, which makes it usable for this check; the
  // plain reference `item` must not be used after Format.
  Engine::Ref<Engine::GameObject> owned(&item);
  f.m->Format();  // the overlay owned the item
  f.world.Step(1);
  EXPECT_FALSE(static_cast<bool>(owned));
}

TEST(OverlayReward, AClaimPressWithoutACallbackKeepsWaiting) {
  OverlayFixture f;
  f.m->PrepareByOpenedCoin(30);
  // Called on the manager directly because the fixture's Play would supply decline and complete
  // callbacks.
  f.m->Play(nullptr, nullptr, nullptr);
  f.world.StepSeconds(1.1);
  f.m->OnClickClaim();
  // Longer than the 2.45 seconds a claim without a box takes, so a claim started by mistake would
  // have closed the overlay by now.
  f.world.StepSeconds(3);
  EXPECT_EQ(f.m->CurrentState(), State::WaitClaimOrDecline);
  EXPECT_TRUE(f.Visible(f.m->_coinNumber.Get()));
  // Claim also works from outside the callback, and the overlay must close even though there is no
  // complete callback to run.
  f.m->Claim();
  f.world.StepSeconds(3);
  EXPECT_FALSE(f.m->_overlay->ActiveSelf());
}

}  // namespace
