// The in-game interface as the game's template builds it, on the simulated clock: the coin
// overlay, the gun select menu and its button, the gun unlock overlay, the level widgets and the
// two end-of-level sequences with the game's ad service over the scriptable mediation service.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "content/templates/GameUITemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subject.h"
#include "engine/streams/ValueSubject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/GameNotification.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/PlayHints.h"
#include "game/level/Level.h"
#include "game/ui/CoinUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/GunMenuButton.h"
#include "game/ui/GunMenuItem.h"
#include "game/ui/GunSelectMenu.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/PlayHint.h"
#include "game/ui/UnlockGunOverlay.h"
#include "game/ui/WinCoinOverlay.h"
#include "kit/review/StoreReview.h"
#include "sdk/review/FakeReviewFlow.h"
#include "services/ServiceLocator.h"
#include "services/ad/IAdService.h"
#include "tests/support/GameAdFixture.h"
#include "tests/support/MemoryUserDataProvider.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::GameUI;

/// A screen rectangle.
struct Box {
  // Edges are in screen coordinates with y growing upwards, so a well-formed box has left no
  // greater than right and bottom no greater than top. Overlaps and Scaled both rely on that
  // order, which ScreenBox establishes.
  float left, bottom, right, top;
  // The comparisons are strict, so two boxes that merely share an edge do not overlap: one ending
  // at x = 100 and one starting at x = 100 are clear of each other.
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  /// Grown by `k` about its centre.
  Box Scaled(float k) const {
    // Works with the centre and half extents, so each side moves by the same share. For example
    // {0, 0, 100, 50} scaled by 1.12 has its centre at (50, 25) and half extents 56 and 28, which
    // gives {-6, -3, 106, 53}.
    const float cx = (left + right) / 2, cy = (bottom + top) / 2;
    const float hx = (right - left) / 2 * k, hy = (top - bottom) / 2 * k;
    return {cx - hx, cy - hy, cx + hx, cy + hy};
  }
};

Box ScreenBox(const Engine::GameObject& o) {
  // The const_cast is there because RectTransform::Of is called with a mutable object; nothing is
  // written through it here. Corners 0 and 2 are taken as opposite ones, and the min and max below
  // put the edges in order whichever of the two comes first.
  const auto c = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(o)).WorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

/// Where a one-line text's letters stand on screen: from its left edge (left-aligned) or its
/// centre (centred), as wide as the text needs at the canvas's scale.
Box InkBox(const Engine::Text& text, bool centred) {
  const Box rect = ScreenBox(text.gameObject());
  // Screen pixels per layout unit, taken from the text's own rectangle, so the rectangle must have
  // a width above zero. A rectangle 400 units wide that covers 200 pixels gives 0.5, and a
  // preferred width of 300 units then measures 150 pixels.
  const float scale = (rect.right - rect.left) / text.rectTransform().Size().x;
  const float w = text.PreferredSize().x * scale;
  const float left = centred ? (rect.left + rect.right - w) / 2 : rect.left;
  // Only the width is fitted to the letters; bottom and top remain those of the whole rectangle. A
  // test that needs the letters' height has to narrow them itself, as the win caption test does.
  return {left, rect.bottom, left + w, rect.top};
}

/// The player's record in memory; counts saves and announces them like the real provider.
struct Screens {
  // The order matters: the screen size, the preferences file and the services are in place before
  // the interface is instantiated, so components that ask for them while being built find the
  // test's ones. The default size is the one the fixed pixel positions and margins in the tests
  // are written for.
  explicit Screens(int width = 1080, int height = 1920) {
    Engine::Screen::SetSize(width, height);
    Engine::Prefs::SetFilePath(folder.File("prefs.json"));
    Game::Data::GameParameter::ResetInstance();
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(record);
    Game::ServiceLocator::Register<Game::IAnalyticService>(analytics);
    // The deleter does nothing because the service's lifetime stays with the fixture; with a
    // normal shared pointer, releasing the locator's reference would delete an object the fixture
    // still uses.
    Game::ServiceLocator::Register<Tavrel::HcAd::IAdService>(
        std::shared_ptr<Tavrel::HcAd::IAdService>(ads.ads, [](Tavrel::HcAd::IAdService*) {}));
    Tavrel::StoreReview::SetFlow(reviews);
    Content::ContentTemplates::RegisterAll();
    coins = &ads.world->CreateGameObject("Coins").AddComponent<Game::LevelCoinManager>();
    ui = Engine::Templates::Instantiate(Content::GameUITemplate::PATH)->GetComponent<GameUI>();
    // The coin manager is created outside the template, so the overlay has to be pointed at it by
    // hand. Results set through `coins` are then the ones the overlay reads.
    ui->winCoinOverlay->levelCoinManager = coins;
    level = &ads.world->CreateGameObject("Level").AddComponent<Game::Level>();
    // The interface listens to this struct's own subjects, so a test plays the part of the game by
    // calling OnNext on them; no real level has to run.
    ui->InitializeStream(loaded.AsObservable(), ended.AsObservable(), failed.AsObservable(), firstShot.AsObservable());
    Step(1);
  }

  void Step(int frames = 1) { ads.world.Step(frames); }
  void Seconds(double s) { ads.world.StepSeconds(s); }
  /// A press and release at the centre of `rect` on screen.
  void Tap(Engine::Component& target) {
    // Corners 0 and 2 are opposite, so their midpoint is the centre. The tap goes through pointer
    // input, unlike Button::Click, so whether the target reacts also depends on what lies over it
    // and on its being interactable.
    const auto c = Engine::RectTransform::Of(target.gameObject()).WorldCorners();
    TapAt({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  void TapAt(Engine::Vector2 p) {
    // Press and release are fed in separate frames so that each is processed by a step of its own.
    // Every tap therefore moves the clock on by two frames, which is why the timed checks leave
    // some room around the moments they aim at.
    Engine::Input::FeedPointerDown(p);
    Step();
    Engine::Input::FeedPointerUp(p);
    Step();
  }
  // A null component counts as not shown, and so does one whose own object is active under an
  // inactive parent.
  static bool Shown(const Engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }

  ::Test::GameAdFixture ads;  // first: it resets the service locator
  ::Test::TempFolder folder;
  // Shared with the service locator, so tests can prepare the record and read back what the
  // interface wrote through the same object. Being declared after `ads`, these members are created
  // once the locator has been reset.
  std::shared_ptr<::Test::MemoryUserDataProvider> record = std::make_shared<::Test::MemoryUserDataProvider>();
  std::shared_ptr<::Test::RecordingAnalytics> analytics = std::make_shared<::Test::RecordingAnalytics>();
  std::shared_ptr<Sdk::FakeReviewFlow> reviews = std::make_shared<Sdk::FakeReviewFlow>();
  // These three point at components living in the fixture's world and own nothing, so they must
  // not be used once that world is gone.
  Game::LevelCoinManager* coins = nullptr;
  GameUI* ui = nullptr;
  Game::Level* level = nullptr;
  Engine::Subject<Game::Level*> loaded, ended, failed;
  Engine::Subject<Engine::Unit> firstShot;
};

// ------------------------------------------------------------------ coin overlay

TEST(WinCoinOverlay, BanksTheMultipliedCoinsOnceAndClosesByItself) {
  Screens s;
  s.record->data.coin = 100;
  // 7 coins times 3 make 21, which on top of the 100 already in the record must end as 121.
  s.coins->SetLevelResult(7, 3);
  Game::WinCoinOverlay& overlay = *s.ui->winCoinOverlay;
  std::vector<bool> closes;
  overlay.Show([&](bool shown) { closes.push_back(shown); });
  EXPECT_TRUE(overlay.IsShowing());
  s.Seconds(0.5);
  EXPECT_EQ(overlay.coin->GetText(), "+7");
  s.Seconds(0.6);  // 1.1 s: the multiplier is up
  EXPECT_EQ(overlay.multiplier->GetText(), "x3");
  const auto& parameter = Game::Data::GameParameter::Instance();
  // The colours are indexed by goal box from zero, so the second box is entry 1.
  EXPECT_EQ(overlay.multiplierBox->GetColor(), parameter.GoalBoxColors[1]) << "x3 is the second goal box";
  EXPECT_FALSE(overlay.continueHint->ActiveInHierarchy()) << "no TAP TO CONTINUE while taps are ignored";
  s.Tap(*overlay.backgroundButton);  // before the coins are banked: nothing happens
  s.Seconds(0.5);                    // ~1.6 s: counted up
  EXPECT_EQ(overlay.coin->GetText(), "+21");
  EXPECT_TRUE(overlay.IsShowing());
  // Counting up is display only: the label already reads +21 while the record still holds 100 and
  // nothing has been saved. The credit comes later, in a single save.
  EXPECT_EQ(s.record->data.coin, 100);
  EXPECT_EQ(s.record->saves, 0);
  EXPECT_FALSE(overlay.continueHint->ActiveInHierarchy());
  s.Seconds(0.8);  // ~2.4 s: banked
  EXPECT_EQ(s.record->data.coin, 121);
  EXPECT_EQ(s.record->saves, 1);
  EXPECT_TRUE(overlay.continueHint->ActiveInHierarchy()) << "a tap closes it now";
  EXPECT_TRUE(closes.empty());
  // This reaches about 3.4 s. Banking at 2.15 s plus 1.5 s puts the close at 3.65 s, so the
  // overlay must still be up here and gone after the next 0.4 s.
  s.Seconds(1.0);  // banked at 2.15 s
  EXPECT_TRUE(overlay.IsShowing()) << "stays up 1.5 s after banking";
  s.Seconds(0.4);
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_EQ(closes, std::vector<bool>{true});
  // Runs well past the close, so a timer left over from the sequence would show up as a second
  // credit, save or callback.
  s.Seconds(3);
  EXPECT_EQ(s.record->data.coin, 121) << "credited exactly once";
  EXPECT_EQ(s.record->saves, 1);
  EXPECT_EQ(closes.size(), 1u);
}

TEST(WinCoinOverlay, ATapAfterBankingClosesAtOnceAndTheOverlayDoesNotCloseAgain) {
  Screens s;
  s.coins->SetLevelResult(7, 3);
  Game::WinCoinOverlay& overlay = *s.ui->winCoinOverlay;
  int closes = 0;
  overlay.Show([&](bool) { ++closes; });
  s.Seconds(2.4);
  ASSERT_EQ(s.record->data.coin, 21);
  s.Tap(*overlay.backgroundButton);
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_EQ(closes, 1);
  // 5 times 2 adds 10 to the 21 already banked, hence the 31 expected at the end.
  s.coins->SetLevelResult(5, 2);
  overlay.Show([&](bool) { ++closes; });  // the next level's overlay, before the first one's 1.5 s ran out
  s.Seconds(1.0);
  EXPECT_TRUE(overlay.IsShowing()) << "the first showing's own close does not hit the second";
  EXPECT_EQ(closes, 1);
  // The second showing has now had 4 s of its own, enough for its full course: banked 2.15 s and
  // closed 3.65 s after it was shown.
  s.Seconds(3.0);
  EXPECT_EQ(s.record->data.coin, 31);
  EXPECT_EQ(closes, 2);
}

TEST(WinCoinOverlay, WithoutCoinsNothingShowsAndTheAnswerIsFalseAtOnce) {
  Screens s;
  std::vector<bool> closes;
  // No level result has been set, so there is nothing to bank. The callback is checked without
  // stepping a frame, which requires Show to answer before it returns.
  s.ui->winCoinOverlay->Show([&](bool shown) { closes.push_back(shown); });
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_FALSE(s.ui->winCoinOverlay->IsShowing());
  // Longer than a whole showing takes, so a sequence started by mistake would have reached its
  // save by now.
  s.Seconds(5);
  EXPECT_EQ(s.record->saves, 0);
}

TEST(WinCoinOverlay, AMultiplierOutsideTheGoalBoxesStillMultipliesOnAWhiteBox) {
  Screens s;
  // No goal box carries x6, so there is no colour to look up and the box falls back to white. The
  // factor itself still applies: 7 times 6 is 42. Passing a null callback to Show is allowed.
  s.coins->SetLevelResult(7, 6);
  s.ui->winCoinOverlay->Show(nullptr);
  s.Seconds(2.5);
  EXPECT_EQ(s.ui->winCoinOverlay->multiplierBox->GetColor(), Engine::Colors::White);
  EXPECT_EQ(s.record->data.coin, 42);
}

// The row of coin, amount and multiplier box at the end of the count, for small and huge
// totals (up to 9,999,999 banked) and every multiplier, the tuning's and others.
TEST(WinCoinOverlay, TheRowFitsEveryTotalAndMultiplierWithoutOverlapping) {
  struct Case {
    int coins, multiplier;
  };
  // The products stay within 9,999,999: 199999 x 50 is 9,999,950 and 3333 x 3000 is 9,999,000. The
  // cases stretch the two texts separately, with seven-digit amounts beside a short factor and
  // four-digit factors beside other amounts.
  for (const Case c : {Case{7, 3}, Case{500, 20}, Case{10000, 2}, Case{199999, 50}, Case{4999999, 2}, Case{9999999, 1},
                       Case{1, 50}, Case{3333, 3000}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " x " + std::to_string(c.multiplier));
    // A new interface for each case starts the record at zero, so the banked balance can be
    // compared directly with the product, and no text size carries over from the case before.
    Screens s;
    s.coins->SetLevelResult(c.coins, c.multiplier);
    Game::WinCoinOverlay& overlay = *s.ui->winCoinOverlay;
    overlay.Show(nullptr);
    s.Seconds(2.4);  // counted up and banked
    ASSERT_EQ(overlay.coin->GetText(), "+" + std::to_string(c.coins * c.multiplier));
    const Box icon = ScreenBox(overlay.mainCoinImage->gameObject());
    // The amount is left-aligned and the multiplier centred, so the letters have to be measured
    // from different anchors. Comparing the bare rectangles would miss text that spills out of
    // them.
    const Box amount = InkBox(*overlay.coin, false);
    const Box box = ScreenBox(overlay.multiplierBox->gameObject());
    const Box factor = InkBox(*overlay.multiplier, true);
    EXPECT_LE(icon.right, amount.left) << "the amount runs into the coin";
    EXPECT_LT(amount.right + 20, box.left) << "the amount touches the multiplier's box";
    EXPECT_LE(box.left, factor.left) << "the multiplier leaves its box";
    EXPECT_GE(box.right, factor.right) << "the multiplier leaves its box";
    EXPECT_GE(icon.left, 48) << "the row leaves the screen's safe margin";
    EXPECT_LE(box.right, 1080 - 48) << "the row leaves the screen's safe margin";
    EXPECT_GE(overlay.coin->FontSize(), 70) << "too small to read at a glance";
    EXPECT_EQ(s.record->data.coin, c.coins * c.multiplier);
  }
}

// ------------------------------------------------------------------ gun select menu

TEST(GunSelectMenu, CardsFollowTheUnlockLevelsPricesAndCoins) {
  Screens s;
  // Four completed levels mean the player is on level 5, so a gun unlocking at 5 is available
  // while those at 10 and 20 are still locked.
  s.record->data.levelCompleteCount = 4;  // unlock levels 1, 5, 10, 20
  s.record->data.coin = 10000;            // exactly the shotgun's price
  Game::GunSelectMenu& menu = *s.ui->gunSelectMenu;
  menu.Show(nullptr);
  struct Card {
    bool locked, buyable;
    const char* unlock;
  };
  // The first gun is owned, so it is neither locked nor buyable. Locked guns are not buyable
  // either: their card shows the unlock level in place of the buy button.
  const Card cards[] = {
      {false, false, "Lv. 1"}, {false, true, "Lv. 5"}, {true, false, "Lv. 10"}, {true, false, "Lv. 20"}};
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    Game::GunMenuItem& item = *menu.items[static_cast<size_t>(id)];
    EXPECT_EQ(item.GunId(), id);
    EXPECT_EQ(item.unlockInfo->ActiveSelf(), cards[id].locked);
    EXPECT_EQ(item.unlockLabel->GetText(), cards[id].unlock);
    EXPECT_EQ(item.buyButton->gameObject().ActiveSelf(), cards[id].buyable);
    EXPECT_EQ(item.IsSelected(), id == 0);
    EXPECT_FALSE(item.tryButton->gameObject().ActiveSelf());
  }
  Game::GunMenuItem& shotgun = *menu.items[1];
  EXPECT_EQ(shotgun.priceLabel->GetText(), "10000");
  EXPECT_TRUE(shotgun.buyButton->Interactable()) << "coins equal to the price are enough";
  EXPECT_FALSE(shotgun.buyButtonOverlay->ActiveSelf());
  // This gun is still locked and its buy button hidden, yet the overlay and the interactable flag
  // follow the coins all the same. ActiveSelf reads the overlay's own flag and does not mean that
  // it is visible.
  EXPECT_TRUE(menu.items[2]->buyButtonOverlay->ActiveSelf()) << "50000 is out of reach";
  EXPECT_FALSE(menu.items[2]->buyButton->Interactable());
}

TEST(GunSelectMenu, AnUnownedGunCanBeTriedButNotKeptUntilItIsBought) {
  Screens s;
  s.record->data.levelCompleteCount = 4;
  s.record->data.coin = 15000;
  Game::GunSelectMenu& menu = *s.ui->gunSelectMenu;
  std::vector<int> selected;
  int invalid = 0, closes = 0;
  // The two streams answer different questions: the first reports each change of the gun in play,
  // owned or not, and the second reports each time the menu objects to an unowned one. Trying an
  // unowned gun raises both.
  menu.OnGunSelectStream().Subscribe([&](int id) { selected.push_back(id); });
  menu.OnSelectInvalidGunStream().Subscribe([&](const Engine::Unit&) { ++invalid; });
  menu.Show([&] { ++closes; });
  s.Seconds(0.6);
  ASSERT_TRUE(menu.closeButton->Interactable()) << "the close button works once the panel is in";

  Game::GunMenuItem& shotgun = *menu.items[1];
  s.Tap(*shotgun.gunIcon);  // the card
  EXPECT_EQ(selected, std::vector<int>{1}) << "the game switches to the tried gun";
  EXPECT_EQ(invalid, 1);
  EXPECT_TRUE(menu.blockerButton->gameObject().ActiveSelf());
  EXPECT_EQ(s.record->data.currentGunId, 0) << "the record keeps the last owned gun";
  EXPECT_TRUE(s.Shown(s.ui->cannotUseText.Get())) << "the cannot-use notice plays";

  s.Tap(*shotgun.gunIcon);  // the selected card again: nothing
  EXPECT_EQ(selected.size(), 1u);
  EXPECT_EQ(invalid, 1);

  // Both ways out are refused while the tried gun is unowned, and each refusal raises the invalid
  // stream: one from the card tap, one from Hide and one from the close button make 3.
  menu.Hide();  // the first shot, or the close button
  s.Tap(*menu.closeButton);
  EXPECT_TRUE(menu.IsActive());
  EXPECT_EQ(invalid, 3);
  EXPECT_EQ(closes, 0);

  // 15000 coins less the price of 10000 leave 5000. Buying also ends the refusal, so the blocker
  // goes and the close button below works.
  s.Tap(*shotgun.buyButton);
  EXPECT_EQ(s.record->data.coin, 5000);
  EXPECT_EQ(s.record->data.purchasedGuns, (std::vector<int>{0, 1}));
  EXPECT_EQ(s.record->data.currentGunId, 1) << "buying stores it as the current gun";
  // A lower bound, so the purchase may store the coins and the gun in separate saves without the
  // exact number being fixed here.
  EXPECT_GE(s.record->saves, 2);
  EXPECT_EQ(s.analytics->Named("purchase_gun"), std::vector<std::string>{"purchase_gun 1"});
  EXPECT_FALSE(menu.blockerButton->gameObject().ActiveSelf());
  EXPECT_FALSE(shotgun.buyButton->gameObject().ActiveSelf());
  EXPECT_EQ(selected, std::vector<int>{1}) << "still the same gun";

  s.Tap(*menu.closeButton);
  // IsActive turns false as soon as the close is accepted, while the object stays active until the
  // panel has slid out. That is why the object is checked only after another half second.
  EXPECT_FALSE(menu.IsActive());
  EXPECT_EQ(closes, 1);
  s.Seconds(0.5);
  EXPECT_FALSE(menu.gameObject().ActiveSelf());
}

// A tap on the dimmed screen beside the panel closes the menu, as the close button does; with a
// gun tried but not owned it answers with the notice and the menu stays.
TEST(GunSelectMenu, ATapBesideThePanelClosesTheMenuUnlessATriedGunIsNotOwned) {
  Screens s;
  s.record->data.levelCompleteCount = 4;
  Game::GunSelectMenu& menu = *s.ui->gunSelectMenu;
  int closes = 0, invalid = 0;
  menu.OnSelectInvalidGunStream().Subscribe([&](const Engine::Unit&) { ++invalid; });
  // Half of the default 1080 width and 120 pixels below the top of the default 1920 height. The
  // point must move with the panel if the layout changes, or the tap would land on the panel
  // itself.
  const Engine::Vector2 beside{540, 1800};  // above the panel
  menu.Show([&] { ++closes; });
  s.Seconds(0.6);
  s.Tap(*menu.items[1]->gunIcon);  // the shotgun, not owned
  ASSERT_EQ(invalid, 1);
  s.TapAt(beside);
  EXPECT_TRUE(menu.IsActive());
  EXPECT_EQ(invalid, 2);
  s.Tap(*menu.items[0]->gunIcon);  // back to the pistol
  s.TapAt(beside);
  EXPECT_FALSE(menu.IsActive());
  EXPECT_EQ(closes, 1);
  // The menu is already closing, so this tap must neither report a second close nor raise the
  // notice; both counters are checked unchanged below.
  s.TapAt(beside);  // while it slides out
  s.Seconds(0.5);
  EXPECT_FALSE(menu.gameObject().ActiveSelf());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(invalid, 2);
}

// The notice says what the player can do about the gun: reach its level, or buy it.
TEST(GameUI, TheCannotUseNoticeSaysHowALockedGunUnlocksOrThatABuyableOneMustBeBought) {
  Screens s;
  s.record->data.levelCompleteCount = 4;  // unlock levels 1, 5, 10, 20
  Game::GunSelectMenu& menu = *s.ui->gunSelectMenu;
  menu.Show(nullptr);
  s.Seconds(0.6);
  struct Case {
    int gun;
    std::string notice;
  };
  for (const Case& c :
       {Case{1, "BUY THIS GUN TO PLAY WITH IT"}, Case{2, "REACH LEVEL 10"}, Case{3, "REACH LEVEL 20"}}) {
    SCOPED_TRACE(c.gun);
    // Each case picks a card other than the selected one, since tapping the selected card again
    // does nothing. The wording therefore has to change with every tap while the menu stays open.
    s.Tap(*menu.items[static_cast<size_t>(c.gun)]->gunIcon);
    ASSERT_TRUE(s.Shown(s.ui->cannotUseText.Get()));
    EXPECT_EQ(s.ui->cannotUseText->GetText(), c.notice);
    menu.Hide();  // leaving with it: the same words
    EXPECT_EQ(s.ui->cannotUseText->GetText(), c.notice);
  }
}

TEST(GunSelectMenu, ARefusedPurchaseChangesNothing) {
  Screens s;
  s.record->data.levelCompleteCount = 4;
  // One coin below the shotgun's price, the nearest amount that must be refused.
  s.record->data.coin = 9999;
  Game::GunSelectMenu& menu = *s.ui->gunSelectMenu;
  menu.Show(nullptr);
  s.Seconds(0.6);
  // Click raises the event directly, without going through pointer input, so the purchase has to
  // be refused by the handler's own check and not merely by the button's state.
  menu.items[1]->buyButton->Click();  // raised although the button is disabled
  menu.items[2]->buyButton->Click();  // still locked
  EXPECT_EQ(s.record->data.coin, 9999);
  EXPECT_EQ(s.record->data.purchasedGuns, std::vector<int>{0});
  EXPECT_EQ(s.record->saves, 0);
  EXPECT_TRUE(s.analytics->Named("purchase_gun").empty());
}

TEST(GunMenuButton, TheDotNeedsANewGunAndMoreCoinsThanItsPrice) {
  Screens s;
  Game::Data::GameNotification::SetNewGunUnlocked(true);
  Game::Data::GameNotification::SetNewGunPrice(10000);
  struct Case {
    int coin;
    bool dot;
  };
  // The dot needs strictly more than the price, so exactly 10000 gives none, although the menu
  // sells the gun for exactly that amount. The last case leaves 10001 coins in the record, which
  // the level load below relies on to show the dot.
  for (const Case c : {Case{9999, false}, Case{10000, false}, Case{10001, true}}) {
    s.record->data.coin = c.coin;
    EXPECT_EQ(Game::GunMenuButton::ShowDot(), c.dot) << c.coin;
  }
  Game::GunMenuButton& button = *s.ui->gunMenuButton;
  s.loaded.OnNext(s.level);
  EXPECT_TRUE(button.notificationDot->gameObject().ActiveSelf());
  int opened = 0;
  button.OnClickStream().Subscribe([&](const Engine::Unit&) { ++opened; });
  s.Seconds(0.6);
  s.Tap(button);
  EXPECT_FALSE(Game::Data::GameNotification::NewGunUnlocked()) << "a click clears the hint";
  EXPECT_FALSE(button.notificationDot->gameObject().ActiveSelf());
  EXPECT_TRUE(s.ui->gunSelectMenu->IsActive());
  s.ui->gunSelectMenu->Hide();
  s.Seconds(0.4);
  s.Tap(button);  // within 1000 ms of the first
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(s.ui->gunSelectMenu->IsActive());
  // About 1.1 s after the first accepted tap but only 0.7 s after the ignored one. The tap below
  // counts, so the 1000 ms run from the accepted click and an ignored tap does not extend them.
  s.Seconds(0.7);
  s.Tap(button);
  EXPECT_EQ(opened, 2);
}

// The button pictures the gun in play: the record's gun when it comes in, the menu's choice after.
TEST(GunMenuButton, PicturesTheRecordsGunThenTheChosenOne) {
  Screens s;
  s.record->data.levelCompleteCount = 4;
  s.record->data.coin = 20000;
  s.record->data.purchasedGuns = {0, 1};
  s.record->data.currentGunId = 1;
  Game::GunMenuButton& button = *s.ui->gunMenuButton;
  // The test supplies its own image and three named sprites, so that the picture shown can be told
  // by its name without any artwork being loaded.
  auto& picture = button.gameObject().AddComponent<Engine::Image>();
  button.gunImage = &picture;
  button.gunIcons.clear();
  for (const char* name : {"pistol", "shotgun", "machine gun"})
    button.gunIcons.push_back(Engine::Sprite::Create(name, nullptr));
  s.loaded.OnNext(s.level);
  ASSERT_TRUE(picture.GetSprite());
  EXPECT_EQ(picture.GetSprite()->Name(), "shotgun");
  s.ui->gunSelectMenu->Show(nullptr);
  s.Seconds(0.6);
  s.Tap(*s.ui->gunSelectMenu->items[0]->gunIcon);
  EXPECT_EQ(picture.GetSprite()->Name(), "pistol");
  // With three pictures the valid ids are 0 to 2, so 3 lies just past the end and -1 just before
  // the start. Neither may index the list.
  button.ShowGun(3);  // no picture for it: the last one stays
  button.ShowGun(-1);
  EXPECT_EQ(picture.GetSprite()->Name(), "pistol");
}

// ------------------------------------------------------------------ gun unlock overlay

TEST(UnlockGunOverlay, ClosesOnATapOnceShownOrByItselfAndShowsOnlyTheNewGun) {
  Screens s;
  Game::UnlockGunOverlay& overlay = *s.ui->unlockGunOverlay;
  int closes = 0;
  overlay.Show(2, [&] { ++closes; });
  s.Step(3);
  s.Tap(*overlay.background);  // during the fade-in: nothing
  EXPECT_FALSE(overlay.continueHint->ActiveInHierarchy()) << "no TAP TO CONTINUE while taps are ignored";
  s.Seconds(0.25);  // effects in: closable from now
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_TRUE(overlay.continueHint->ActiveInHierarchy());
  ASSERT_NE(overlay.Model(), nullptr);
  EXPECT_EQ(overlay.Model()->Layer(), Game::UnlockGunOverlay::PREVIEW_LAYER);
  EXPECT_FLOAT_EQ(overlay.Model()->transform().LocalScale().x, 90.0f);
  s.Seconds(2.9);
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_EQ(closes, 0);
  s.Seconds(0.2);  // 3 s after the effects: the shrink starts
  // The time limit only starts the shrink; the callback comes when the shrink has finished, so the
  // count is still zero here and becomes 1 after the next 0.35 s.
  EXPECT_EQ(closes, 0);
  s.Seconds(0.35);
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(overlay.animatedAnchor->ChildCount(), 0) << "the model went with the close";

  overlay.Show(3, [&] { ++closes; });
  s.Seconds(0.4);
  EXPECT_EQ(overlay.animatedAnchor->ChildCount(), 1) << "only the new gun";
  s.Tap(*overlay.background);
  s.Seconds(0.35);
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_EQ(closes, 2);
  // Outlasts the 3 s limit of the showing that was closed by a tap. Its automatic close must not
  // call back a second time.
  s.Seconds(4);
  EXPECT_EQ(closes, 2);
}

// ------------------------------------------------------------------ level widgets and sequences

TEST(GameUI, ALoadedLevelShowsItsNumbersProgressCoinsAndTheGunButton) {
  Screens s;
  s.record->data.coin = 250;
  s.record->Save();
  // Level indices start at zero while the bar shows numbers from one, so index 0 reads as level 1
  // with level 2 as the next.
  s.level->SetIndex(0);
  s.loaded.OnNext(s.level);
  s.Seconds(0.6);
  Game::LevelProgressBar& bar = *s.ui->levelProgressBar;
  EXPECT_EQ(bar.levelTexts[0]->GetText(), "1");
  EXPECT_EQ(bar.levelTexts[1]->GetText(), "2");
  EXPECT_TRUE(s.Shown(&bar));
  EXPECT_TRUE(s.Shown(s.ui->gunMenuButton.Get()));
  EXPECT_FALSE(s.Shown(s.ui->levelCompleteText.Get()));
  const Engine::Text& coinLabel = *s.ui->coinUI->GetComponent<Engine::Text>();
  EXPECT_EQ(coinLabel.GetText(), "250");
  s.record->data.coin = 1250;
  s.record->Save();
  // Half of the count's time or thereabouts. The label must be strictly between the old and the
  // new balance, which proves that it counts and does not jump.
  s.Seconds(0.25);
  const int halfway = std::stoi(coinLabel.GetText());
  EXPECT_GT(halfway, 250);
  EXPECT_LT(halfway, 1250);
  s.record->data.coin = 2000;
  s.record->Save();  // a second count starts from the number on the label
  s.Step();
  EXPECT_GE(std::stoi(coinLabel.GetText()), halfway);
  s.Seconds(0.6);
  EXPECT_EQ(coinLabel.GetText(), "2000");
  // A float cannot hold 2147483647 and would round it to 2147483648, so the exact text expected
  // below shows that the count ends on the integer target itself and does not overflow on the way.
  s.record->data.coin = 2147483647;  // the top of the range
  s.record->Save();
  s.Seconds(0.6);
  ASSERT_EQ(coinLabel.GetText(), "2147483647");
  EXPECT_EQ(coinLabel.LineCount(), 1) << "a long balance wraps in the counter";
  EXPECT_LE(coinLabel.PreferredSize().x, coinLabel.rectTransform().Size().x);

  s.firstShot.OnNext();
  s.Seconds(0.5);
  EXPECT_FALSE(s.Shown(s.ui->gunMenuButton.Get()));
}

TEST(GameUI, AWinRunsCaptionCoinsUnlockReviewAndInterstitialInThatOrder) {
  Screens s;
  s.ads.Started();
  s.ads.sdk->SetReady(Sdk::AdFormat::Interstitial, true);
  // Index 8 is level 9, so the level after it is number 10.
  s.level->SetIndex(8);  // the next level, 10, unlocks the machine gun
  s.loaded.OnNext(s.level);
  int ends = 0;
  s.ui->LevelCompleteAnimationEndStream().Subscribe([&](const Engine::Unit&) { ++ends; });
  s.coins->SetLevelResult(7, 3);
  s.ended.OnNext(s.level);
  // Counts matching calls instead of merely looking for one, so an advertisement requested twice
  // would fail the test. Other calls to the mediation service are ignored.
  auto showedAd = [&] {
    return std::count(s.ads.sdk->calls.begin(), s.ads.sdk->calls.end(), "ShowAd Interstitial 3f9c2a7b1e6d4085");
  };

  s.Seconds(0.9);
  EXPECT_FALSE(s.Shown(s.ui->levelCompleteText.Get()));
  s.Seconds(0.3);
  EXPECT_TRUE(s.Shown(s.ui->levelCompleteText.Get()));
  EXPECT_FALSE(s.Shown(s.ui->levelProgressBar.Get()));
  // The coin overlay starts at about 1.75 s: 1 s of waiting, 0.25 s for the caption and 0.5 s
  // more. With its own 3.65 s it is gone at about 5.4 s, which is why the unlock overlay is
  // expected by 5.7 s.
  s.Seconds(1.0);  // 2.2 s
  EXPECT_TRUE(s.ui->winCoinOverlay->IsShowing());
  EXPECT_FALSE(s.ui->unlockGunOverlay->IsShowing());
  s.Seconds(3.5);  // 5.7 s: coins banked and the overlay gone
  EXPECT_EQ(s.record->data.coin, 21);
  EXPECT_FALSE(s.ui->winCoinOverlay->IsShowing());
  EXPECT_TRUE(s.ui->unlockGunOverlay->IsShowing());
  EXPECT_FALSE(s.Shown(s.ui->levelCompleteText.Get()));
  EXPECT_EQ(showedAd(), 0);
  s.Seconds(4.0);  // the unlock overlay closed by itself, the review was tried, the interstitial asked for
  EXPECT_FALSE(s.ui->unlockGunOverlay->IsShowing());
  EXPECT_TRUE(s.ads.log.Contains("CoTryRequestReview skip."));
  EXPECT_EQ(showedAd(), 1);
  EXPECT_EQ(ends, 0) << "waits for the advertisement";
  // The win sequence is held until the advertisement reports that it was hidden. Without these two
  // events the end stream would not fire at this point.
  s.ads.sdk->Emit(Sdk::AdFormat::Interstitial, Sdk::AdEventType::Displayed);
  s.ads.sdk->Emit(Sdk::AdFormat::Interstitial, Sdk::AdEventType::Hidden);
  s.Step(2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(s.Shown(s.ui->coinUI.Get())) << "the coin counter stays through a win";
  s.Seconds(3);
  EXPECT_EQ(ends, 1);
}

TEST(GameUI, AWinWithoutCoinsOrNewGunGoesStraightToTheNextLevel) {
  Screens s;
  s.level->SetIndex(0);  // level 2 unlocks nothing
  s.loaded.OnNext(s.level);
  int ends = 0;
  s.ui->LevelCompleteAnimationEndStream().Subscribe([&](const Engine::Unit&) { ++ends; });
  s.ended.OnNext(s.level);
  // The end is due at about 2.25 s, so the checks at 2.2 s and 2.6 s stand on either side of it.
  s.Seconds(2.2);  // 1 + caption 0.25 + 0.5: the overlay is skipped, then 0.5 s more
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(s.Shown(s.ui->levelCompleteText.Get()));
  s.Seconds(0.4);
  EXPECT_FALSE(s.ui->unlockGunOverlay->IsShowing());
  EXPECT_EQ(ends, 1) << "no advertisement loaded: refused at once";
  EXPECT_EQ(s.record->saves, 0);
}

TEST(GameUI, AFailureWaitsThenShowsAnInterstitialAndHidesTheWidgets) {
  Screens s;
  s.ads.Started();
  s.ads.sdk->SetReady(Sdk::AdFormat::Interstitial, true);
  s.loaded.OnNext(s.level);
  int ends = 0, wins = 0;
  s.ui->LevelFailedAnimationEndStream().Subscribe([&](const Engine::Unit&) { ++ends; });
  s.ui->LevelCompleteAnimationEndStream().Subscribe([&](const Engine::Unit&) { ++wins; });
  s.failed.OnNext(s.level);
  s.Seconds(0.3);
  EXPECT_TRUE(s.Shown(s.ui->levelFailedText.Get())) << "the failure is told at once";
  // Together with the next step this brackets the request: no advertisement may have been asked
  // for at 1.4 s, and one must have been at 1.6 s.
  s.Seconds(1.1);
  EXPECT_TRUE(s.Shown(s.ui->levelFailedText.Get()));
  EXPECT_TRUE(s.ads.sdk->calls.empty() || std::find(s.ads.sdk->calls.begin(), s.ads.sdk->calls.end(),
                                                    "ShowAd Interstitial 3f9c2a7b1e6d4085") == s.ads.sdk->calls.end());
  s.Seconds(0.2);
  EXPECT_NE(std::find(s.ads.sdk->calls.begin(), s.ads.sdk->calls.end(), "ShowAd Interstitial 3f9c2a7b1e6d4085"),
            s.ads.sdk->calls.end());
  EXPECT_FALSE(s.Shown(s.ui->levelFailedText.Get())) << "gone before the advertisement";
  // The widgets stay up behind the advertisement and go once it has been hidden, so the same bar
  // is checked again after the events below, with the opposite result.
  EXPECT_TRUE(s.Shown(s.ui->levelProgressBar.Get()));
  s.ads.sdk->Emit(Sdk::AdFormat::Interstitial, Sdk::AdEventType::Displayed);
  s.ads.sdk->Emit(Sdk::AdFormat::Interstitial, Sdk::AdEventType::Hidden);
  s.Step(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(s.Shown(s.ui->levelProgressBar.Get()));
  EXPECT_FALSE(s.Shown(s.ui->coinUI.Get()));
  s.loaded.OnNext(s.level);  // the same level again
  EXPECT_TRUE(s.Shown(s.ui->coinUI.Get()));
  EXPECT_TRUE(s.Shown(s.ui->levelProgressBar.Get()));
}

TEST(GameUI, TheFirstShotWithAnUnownedGunKeepsTheMenuOpenAndPlaysTheNotice) {
  Screens s;
  s.record->data.levelCompleteCount = 4;
  s.loaded.OnNext(s.level);
  Game::GunSelectMenu& menu = *s.ui->gunSelectMenu;
  menu.Show(nullptr);
  s.Seconds(0.6);
  s.Tap(*menu.items[1]->gunIcon);
  s.Seconds(1.3);
  EXPECT_FALSE(s.Shown(s.ui->cannotUseText.Get())) << "the notice is over after 1.25 s";
  // The first shot normally closes the menu; with an unowned gun selected the close is refused and
  // the notice plays again. The gun button leaves regardless, as the check after the next half
  // second shows.
  s.firstShot.OnNext();
  EXPECT_TRUE(menu.IsActive());
  EXPECT_TRUE(s.Shown(s.ui->cannotUseText.Get()));
  s.Seconds(0.5);
  EXPECT_FALSE(s.Shown(s.ui->gunMenuButton.Get()));
  // Comes 0.5 s into a notice of 1.25 s. Without a restart the text would vanish 0.75 s from here,
  // so seeing it after 1.0 s and not after 1.3 s proves that the full time began anew.
  s.firstShot.OnNext();  // a second notice restarts it
  s.Seconds(1.0);
  EXPECT_TRUE(s.Shown(s.ui->cannotUseText.Get()));
  s.Seconds(0.3);
  EXPECT_FALSE(s.Shown(s.ui->cannotUseText.Get()));
}

// The level-complete caption at the top of its pop (out-back overshoots by about a tenth) stays
// clear of the coin counter, and at rest of the coin band below it, on upright phones from
// 16:9 to 21:9.
TEST(GameUI, TheWinCaptionClearsTheCoinCounterAndTheCoinBandOnEveryPhone) {
  struct Case {
    int width, height;
  };
  // The last size has the same shape as the first at half the pixels, so it checks that the layout
  // scales with the screen and does not depend on absolute pixels.
  for (const Case c : {Case{1080, 1920}, Case{1170, 2532}, Case{1080, 2400}, Case{1080, 2520}, Case{540, 960}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Screens s(c.width, c.height);
    s.loaded.OnNext(s.level);
    s.coins->SetLevelResult(9999, 3);
    s.ended.OnNext(s.level);
    s.Seconds(2.6);  // the caption is in and the band has grown
    ASSERT_TRUE(s.ui->winCoinOverlay->IsShowing());
    const Engine::Text& words = *s.ui->levelCompleteText->GetComponent<Engine::Text>();
    Box caption = InkBox(words, true);
    // InkBox leaves the full height of the rectangle, so the height of the letters is worked out
    // here in the same way as the width. A preferred height of 120 units in a rectangle 400 units
    // and 200 pixels tall gives 60 pixels, laid 30 above and 30 below the middle.
    const float rows = words.PreferredSize().y * (caption.top - caption.bottom) / words.rectTransform().Size().y;
    const float middle = (caption.top + caption.bottom) / 2;
    caption.bottom = middle - rows / 2;
    caption.top = middle + rows / 2;
    const Box counter = ScreenBox(s.ui->coinUI->transform().Parent()->gameObject());
    // A factor of 1.12 covers the overshoot of about a tenth with a little to spare. The coin band
    // below is compared with the unscaled caption.
    EXPECT_FALSE(caption.Scaled(1.12f).Overlaps(counter)) << "the caption covers the coin counter";
    EXPECT_FALSE(caption.Overlaps(ScreenBox(s.ui->winCoinOverlay->blackBar->gameObject())))
        << "the caption runs into the coin band";
    EXPECT_LE(caption.Scaled(1.12f).right, static_cast<float>(c.width));
  }
}

// ------------------------------------------------------------------ hints of a new player

struct Hints : Screens {
  Hints() {
    // The hint needs every shot, while the interface's own streams carry only the first one, so it
    // is connected here to a separate subject that Shoot feeds.
    hint = s().ui->playHint.Get();
    hint->InitializeStream(loaded.AsObservable(), shots.AsObservable(), ended.AsObservable(), failed.AsObservable());
  }
  Screens& s() { return *this; }
  void Load(int index) {
    level->SetIndex(index);
    loaded.OnNext(level);
  }
  /// A shot with the muzzle pointing up the course (z > 0: the recoil throws the gun back),
  /// down it (z < 0: forwards) or straight down (a hop in place).
  void Shoot(float z) {
    // The slight downward tilt keeps the shot from being purely horizontal. For z = 1 the
    // normalised direction is about (0, -0.29, 0.96), so the course axis clearly outweighs the
    // vertical one.
    const Engine::Vector3 direction = z == 0 ? Engine::Vector3(0, -1, 0) : glm::normalize(Engine::Vector3(0, -0.3f, z));
    shots.OnNext({Engine::Ray({0, 0, 0}, direction)});
  }
  Game::PlayHint* hint = nullptr;
  Engine::Subject<Game::RayArray> shots;
};

TEST(PlayHint, TheTapHintStandsUntilTheFirstShotEverAndNeverComesBack) {
  Hints h;
  h.Load(0);
  EXPECT_TRUE(h.hint->TapHintShown());
  EXPECT_TRUE(h.hint->hand->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(h.hint->RhythmHintShown());
  // The lowest point over 60 frames is compared with the starting height, because a single sample
  // could catch the hand at the top of its movement.
  const float rest = h.hint->hand->AnchoredPosition().y;
  float lowest = rest;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    lowest = std::min(lowest, h.hint->hand->AnchoredPosition().y);
  }
  EXPECT_LT(lowest, rest - 10) << "the hand taps";
  EXPECT_TRUE(h.hint->TapHintShown()) << "it waits for the player";
  h.failed.OnNext(h.level);  // a level lost without a shot (a gun that fell off) keeps it for the next try
  h.Load(0);
  EXPECT_TRUE(h.hint->TapHintShown());
  EXPECT_FALSE(Game::Data::PlayHints::TapUnderstood());

  // Any shot teaches the tap, whatever its direction; this one happens to throw the gun forwards.
  h.Shoot(-1);
  EXPECT_FALSE(h.hint->TapHintShown());
  EXPECT_TRUE(Game::Data::PlayHints::TapUnderstood());
  h.Load(0);
  EXPECT_FALSE(h.hint->TapHintShown()) << "once understood, never again";
  // Passing true includes inactive children, so graphics that are hidden at this moment are
  // checked as well. One that caught raycasts would swallow the tap the hint asks for as soon as
  // it appeared.
  for (auto* g : h.hint->GetComponentsInChildren<Engine::Graphic>(true))
    EXPECT_FALSE(g->RaycastTarget()) << g->gameObject().Name() << " would take the player's tap";
}

TEST(PlayHint, TheRhythmHintFollowsBackwardShotsOnTheFirstLevelsUntilTheRhythmIsUnderstood) {
  Hints h;
  h.Load(0);
  for (float z : {1.0f, 1.0f}) h.Shoot(z);
  EXPECT_FALSE(h.hint->RhythmHintShown()) << "two backward shots are not yet a pattern";
  h.Shoot(1.0f);
  EXPECT_TRUE(h.hint->RhythmHintShown());
  h.Shoot(0);  // a hop in place changes nothing
  EXPECT_TRUE(h.hint->RhythmHintShown());
  // One forward shot both hides the hint and clears the backward count, so the loop below needs
  // the full three backward shots again.
  h.Shoot(-1.0f);
  EXPECT_FALSE(h.hint->RhythmHintShown()) << "a shot that threw the gun forwards";
  for (float z : {1.0f, 1.0f, 1.0f}) h.Shoot(z);
  EXPECT_TRUE(h.hint->RhythmHintShown()) << "three more backward shots bring it back";
  h.ended.OnNext(h.level);
  EXPECT_FALSE(h.hint->RhythmHintShown()) << "not over the level's end";

  // Indices start at zero, so this is the first level beyond those that teach the rhythm. Four
  // backward shots, more than the usual three, still bring up nothing.
  h.Load(Game::PlayHint::RHYTHM_HINT_LEVELS);
  for (float z : {1.0f, 1.0f, 1.0f, 1.0f}) h.Shoot(z);
  EXPECT_FALSE(h.hint->RhythmHintShown()) << "only the first levels teach it";

  h.Load(1);
  // Four forward shots in all, but the backward one in the middle splits them into two runs of
  // two. The next forward shot extends the second run to three, which is what counts as
  // understood.
  for (float z : {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f}) h.Shoot(z);
  EXPECT_FALSE(Game::Data::PlayHints::RhythmUnderstood()) << "the forward run was broken";
  h.Shoot(-1.0f);
  EXPECT_TRUE(Game::Data::PlayHints::RhythmUnderstood()) << "three forward shots in a row";
  h.Load(0);
  for (float z : {1.0f, 1.0f, 1.0f, 1.0f}) h.Shoot(z);
  EXPECT_FALSE(h.hint->RhythmHintShown()) << "once understood, never again";
}

}  // namespace
