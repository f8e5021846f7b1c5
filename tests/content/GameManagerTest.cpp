// The game scene's level lifecycle: which level loads, the input gate, the order of the start
// streams, a gun change, the end of an attempt and the new-gun notification. The scene is the
// game's own (content/GameScene) over stand-in services: a saved record in memory, the default
// test group and the real touch service fed by the pointer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/LevelLook.h"
#include "content/Sky.h"
#include "content/templates/GoalBoxTemplate.h"
#include "engine/core/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/streams/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/PlayerFollower.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/DummyABTestDataProvider.h"
#include "game/data/GameNotification.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/PlayHints.h"
#include "game/flow/GameManager.h"
#include "game/guns/ShotgunController.h"
#include "game/level/GoalBox.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/LevelPalette.h"
#include "game/level/PaletteTable.h"
#include "game/player/Player.h"
#include "game/ui/GameUI.h"
#include "game/ui/GunMenuButton.h"
#include "game/ui/GunMenuItem.h"
#include "game/ui/GunSelectMenu.h"
#include "game/ui/PlayHint.h"
#include "game/ui/WinCoinOverlay.h"
#include "input/TouchInputStreamFactory.h"
#include "kit/clouds/CloudField.h"
#include "services/ServiceLocator.h"
#include "tests/content/LevelFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryUserDataProvider.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Data::GameNotification;

// Adds nothing to Component; it exists so that the touch stream factory has a component on a real
// object of the test's world to be created with.
class InputHost final : public Engine::Component {};

class GameManagerTest : public ::testing::Test {
 protected:
  // The locator is emptied before the services go in, and all three are registered before a test
  // can call Build. The screen size matters to the taps: on 540 x 960 the default tap at (270,
  // 480) is the centre.
  GameManagerTest() {
    Engine::Prefs::SetFilePath(folder.File("prefs.json"));
    Engine::Screen::SetSize(540, 960);
    Engine::Input::Reset();
    Game::ServiceLocator::Reset();
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(record);
    Game::ServiceLocator::Register<Game::Data::IABTestDataProvider>(
        std::make_shared<Game::Data::DummyABTestDataProvider>());
    auto& host = f.world->CreateGameObject("Input Service").AddComponent<InputHost>();
    Game::ServiceLocator::Register<HC::Reactive::Input::ITouchInputStreamService>(
        HC::Reactive::Input::TouchInputStreamFactory::Create(host));
  }
  // The locator is global, so without this the next test would still find this test's record and
  // touch service. The body runs before the members are destroyed, so the world is still alive at
  // this point.
  ~GameManagerTest() override { Game::ServiceLocator::Reset(); }

  // Builds the scene and subscribes to its streams before any frame is stepped. A second call
  // points manager at the new scene but does not clear events, so a test that builds several times
  // must clear them itself if it compares them.
  Game::GameManager& Build(const Content::GameScene::Settings& settings = {}) {
    manager = &Content::GameScene::Build(*f.world, settings);
    manager->LoadLevelStream().Subscribe(
        [this](Game::Level* l) { events.push_back("Load " + std::to_string(l->Index())); });
    manager->GameStartStream().Subscribe([this](Game::Level*) { events.push_back("GameStart"); });
    manager->FirstShotStream().Subscribe([this] { events.push_back("FirstShot"); });
    manager->LevelEndStream().Subscribe([this](Game::Level*) { events.push_back("LevelEnd"); });
    manager->LevelFailedStream().Subscribe([this](Game::Level*) { events.push_back("LevelFailed"); });
    return *manager;
  }
  /// Frames until the gate opens (the falling gun is on screen), at most two seconds.
  void UntilGateOpens() {
    for (int i = 0; i < 120 && !manager->isInputEnabled; ++i) f.world.Step();
    // An ASSERT inside a helper only leaves the helper. The test is marked as failed but goes on
    // with its next line.
    ASSERT_TRUE(manager->isInputEnabled) << "the player never came on screen";
  }
  // Press and release each get a frame of their own, so that the game can see both states. One tap
  // therefore moves the world on by two frames.
  void Tap(Engine::Vector2 at = {270, 480}) {
    Engine::Input::FeedPointerDown(at);
    f.world.Step();
    Engine::Input::FeedPointerUp(at);
    f.world.Step();
  }
  Game::GameUI& UI() { return *manager->gameObject().Parent()->GetComponentsInChildren<Game::GameUI>().front(); }
  // Takes the first goal box found, whatever its index, so a test that uses it must not count on a
  // certain multiplier. A level has to be loaded already, because CurrentLevel is used without a
  // check.
  Game::GoalBox& AGoalBox() {
    Game::Level* level = manager->CurrentLevel();
    auto boxes = level->goalBoxesController->gameObject().GetComponentsInChildren<Game::GoalBox>();
    return *boxes.front();
  }

  ::Test::LevelFixture f;
  ::Test::TempFolder folder;
  std::shared_ptr<::Test::MemoryUserDataProvider> record = std::make_shared<::Test::MemoryUserDataProvider>();
  Game::GameManager* manager = nullptr;
  std::vector<std::string> events;
};

// Level 1 keeps the game's own look; levels 11 and 21 load in the next palettes of the shipped
// table, sky, fog, sea and clouds alike.
TEST_F(GameManagerTest, EachLevelLoadsInThePaletteOfItsTenAndTheFirstKeepsTheOwnLook) {
  const Game::PaletteTable shipped = Game::PaletteTable::Load(Content::Sky::OwnLook());
  ASSERT_GE(shipped.Count(), 3);
  const Game::Palette& own = shipped.First();
  EXPECT_EQ(own.skyTop, Content::LevelLook::SKY_TOP);
  EXPECT_EQ(own.skyBottom, Content::LevelLook::SKY_BOTTOM);
  EXPECT_EQ(own.fog, Content::LevelLook::FOG);
  EXPECT_EQ(own.sea, Content::LevelLook::SEA);
  EXPECT_EQ(own.clouds, Engine::Colors::White);
  Engine::Color previousTop{-1, -1, -1, -1}, previousClouds{-1, -1, -1, -1};
  for (int number : {0, 10, 20}) {
    SCOPED_TRACE("level " + std::to_string(number + 1));
    Content::GameScene::Settings settings;
    settings.levelNumber = number;
    Game::GameManager& m = Build(settings);
    f.world.Step(2);
    ASSERT_NE(m.CurrentLevel(), nullptr);
    const Game::Palette& expected = shipped.ForLevel(number);
    EXPECT_EQ(m.gameCamera->SkyTopColor(), expected.skyTop);
    EXPECT_EQ(m.gameCamera->SkyBottomColor(), expected.skyBottom);
    EXPECT_EQ(f.world->GetSystem<Engine::RenderSystem>().Settings().fogColor, expected.fog);
    EXPECT_NE(expected.skyTop, previousTop) << "the same sky as ten levels before";
    previousTop = expected.skyTop;
    const Engine::Color sea = m.CurrentLevel()->sea->ResolvedColor();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sea[k], expected.sea[k] / own.sea[k], 1e-5f);
    auto* clouds = f.world->FindObjectOfType<Tavrel::Clouds::CloudField>();
    ASSERT_NE(clouds, nullptr);
    EXPECT_NE(clouds->LayerColor(0), previousClouds) << "the clouds look as ten levels before";
    previousClouds = clouds->LayerColor(0);
    f.world->Destroy(m.gameObject().Parent() ? *m.gameObject().Parent() : m.gameObject());
    f.world.Step();
  }
}

TEST_F(GameManagerTest, TheLevelNumberComesFromTheSaveUnlessTheSceneSetsOne) {
  struct Case {
    int saved;
    int scene;
    int loaded;
  };
  // A scene number of -1 leaves the choice to the save, so a saved 4 loads level 4. Any number set
  // by the scene here wins, both over an empty save (0, 3 gives 3) and over one that is further on
  // (7, 3 gives 3).
  for (const Case c : {Case{0, -1, 0}, Case{4, -1, 4}, Case{0, 3, 3}, Case{7, 3, 3}}) {
    SCOPED_TRACE("saved " + std::to_string(c.saved) + ", scene " + std::to_string(c.scene));
    record->data.levelCompleteCount = c.saved;
    Content::GameScene::Settings settings;
    settings.levelNumber = c.scene;
    Game::GameManager& m = Build(settings);
    f.world.Step(2);
    ASSERT_NE(m.CurrentLevel(), nullptr);
    EXPECT_EQ(m.CurrentLevel()->Index(), c.loaded);
    EXPECT_EQ(m.CurrentLevelNumber(), c.loaded);
    // The whole scene hangs under the manager's parent, so that is what has to go. Otherwise the
    // next case would build its scene beside this one in the same world.
    f.world->Destroy(m.gameObject().Parent() ? *m.gameObject().Parent() : m.gameObject());
    f.world.Step();
  }
}

TEST_F(GameManagerTest, ANumberPastTheBundleReplaysItsLastTemplateWithTheRealIndex) {
  Game::LevelBundle bundle = *Game::LevelBundleLoader::Load(Game::LevelBundleLoader::FALLBACK_BUNDLE);
  Game::LevelBundle ten;
  ten.name = "Ten";
  // All ten entries are copies of the first one and differ only in name, so the name in the log is
  // what tells which slot was chosen.
  for (int i = 0; i < 10; ++i) {
    Game::LevelBundle::Entry entry = bundle.Levels.front();
    entry.name = "Level" + std::to_string(i + 1);
    ten.Levels.push_back(entry);
  }
  Content::GameScene::Settings settings;
  settings.levelNumber = 25;
  settings.levelBundle = ten;
  Build(settings);
  f.world.Step(2);
  ASSERT_NE(manager->CurrentLevel(), nullptr);
  EXPECT_EQ(manager->CurrentLevel()->Index(), 25);
  // Index 25 is past the last slot, index 9, so the entry named Level10 is used again. The log
  // counts from one and thus says level 26, while Index() keeps 25.
  EXPECT_TRUE(f.log.Contains("level 26 from Level10 of bundle Ten"));
}

TEST_F(GameManagerTest, TouchesBeforeTheGateOrOverTheInterfaceNeverReachThePlayer) {
  Build();
  f.world.Step(2);
  // Proves that the gate is still closed; if it were open already, the tap below would test
  // nothing.
  ASSERT_FALSE(manager->isInputEnabled);
  Tap();  // the gun has not come on screen yet
  EXPECT_FALSE(manager->CurrentPlayer()->Started());
  UntilGateOpens();
  // A button of the interface (as the gun menu's) in the lower left corner.
  Engine::GameObject* canvas = f.world->Find("GameUI");
  ASSERT_NE(canvas, nullptr);
  Engine::GameObject& button = f.world->CreateGameObject("Button", &canvas->transform());
  Engine::RectTransform& rect = Engine::RectTransform::Of(button);
  // Anchors and pivot all at (0, 0) make the 300 x 300 square grow from the lower left corner. The
  // tap at (40, 40) has to land inside it and the default tap at (270, 480) outside.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({300, 300});
  rect.SetAnchoredPosition({0, 0});
  button.AddComponent<Engine::Image>().SetRaycastTarget(true);
  f.world.Step();
  Tap({40, 40});
  EXPECT_FALSE(manager->CurrentPlayer()->Started());
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0"}));
  // The same gesture, now with the gate open and away from the button, does start the player. This
  // shows that the two earlier taps were held back by the gate and the button and not by a broken
  // input chain.
  Tap();
  EXPECT_TRUE(manager->CurrentPlayer()->Started());
}

TEST_F(GameManagerTest, TheFirstShotStartsTheGameThenAnnouncesItselfAndLaterShotsDoNeither) {
  Build();
  f.world.Step(2);
  UntilGateOpens();
  int shots = 0;
  manager->CurrentPlayer()->BulletShotStream().Subscribe([&](const Game::BulletArray&) { ++shots; });
  Tap();
  // GameStart has to come before FirstShot, although one tap causes both.
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0", "GameStart", "FirstShot"}));
  EXPECT_TRUE(manager->isGameStarted);
  f.world.Step(20);
  Tap();
  f.world.Step(20);
  Tap();
  EXPECT_EQ(shots, 3);
  // Three shots were fired, yet the list still holds the three entries of the first tap: the later
  // two added nothing.
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(GameManagerTest, AGunChangeWhileWaitingGivesANewPlayerWhoseFirstShotAnnouncesItselfAgain) {
  Build();
  Engine::Subject<int> gunSelect;
  Engine::Subject<Engine::Unit> none;
  // The arguments are the next-level, reload and gun streams, in that order. One silent subject
  // can serve for the first two because this test never fires them.
  manager->InitializeStream(none.AsObservable(), none.AsObservable(), gunSelect.AsObservable());
  f.world.Step(2);
  UntilGateOpens();
  Game::Player* pistol = manager->CurrentPlayer();
  Game::Level* level = manager->CurrentLevel();
  gunSelect.OnNext(1);
  f.world.Step();
  // The old address is only compared and never followed, since the old player may be gone by now.
  EXPECT_NE(manager->CurrentPlayer(), pistol);
  EXPECT_EQ(manager->CurrentLevel(), level) << "the level stays";
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0"})) << "no lifecycle stream for a gun change";
  // The new gun has to come on screen too before a tap counts. If the gate is open already, the
  // helper returns at once.
  UntilGateOpens();
  Tap();
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0", "GameStart", "FirstShot"}));
}

TEST_F(GameManagerTest, FullProgressBeforeTheFirstShotDoesNotEndTheLevel) {
  Build();
  f.world.Step(3);
  // The box is hit without any tap before it, so the progress is full while the game has not
  // started. Progress alone must not send LevelEnd.
  AGoalBox().Hit(AGoalBox().transform().Position());
  f.world.Step();
  EXPECT_FLOAT_EQ(manager->CurrentLevel()->CompletePercentage(), 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0"}));
}

TEST_F(GameManagerTest, AGoalBoxAfterTheFirstShotEndsTheLevelAndTheNextLoadsWhenTheSequenceEnds) {
  Build();
  Engine::Subject<Engine::Unit> next, reload;
  Engine::Subject<int> gun;
  manager->InitializeStream(next.AsObservable(), reload.AsObservable(), gun.AsObservable());
  f.world.Step(2);
  UntilGateOpens();
  Tap();
  // No frame is stepped between this hit and the checks below: LevelEnd is sent and both flags are
  // cleared within the call itself.
  AGoalBox().Hit(AGoalBox().transform().Position());
  EXPECT_EQ(events.back(), "LevelEnd");
  EXPECT_FALSE(manager->isGameStarted);
  EXPECT_FALSE(manager->isInputEnabled);
  // Stands for the end of the win sequence. Only now does the completed count go from 0 to 1, with
  // a single save, and level 1 loads within the same call.
  next.OnNext();
  EXPECT_EQ(record->data.levelCompleteCount, 1);
  EXPECT_EQ(record->saves, 1);
  EXPECT_EQ(events.back(), "Load 1");
  reload.OnNext();
  EXPECT_EQ(events.back(), "Load 1") << "a reload keeps the number";
  EXPECT_EQ(record->data.levelCompleteCount, 1);
}

TEST_F(GameManagerTest, AfterAWinTheCameraHoldsTheWholeTowerAndTheCoursesEndInViewWhereverTheGunIs) {
  Build();
  f.world.Step(2);
  UntilGateOpens();
  Tap();
  Game::Level& level = *manager->CurrentLevel();
  const Game::GoalBoxesController& tower = *level.goalBoxesController;
  AGoalBox().Hit(AGoalBox().transform().Position());
  ASSERT_EQ(events.back(), "LevelEnd");
  ASSERT_TRUE(manager->follower->HoldsView());
  Game::Player& gun = *manager->CurrentPlayer();
  // The win's screens play (until the next level loads).
  for (int i = 0; i < 60 * 2 && events.back() == "LevelEnd"; ++i) f.world.Step();
  ASSERT_EQ(events.back(), "LevelEnd") << "still the won level";

  const Engine::Camera& camera = *manager->gameCamera;
  const Engine::Vector3 base = tower.transform().Position();
  auto onScreen = [&](const Engine::Vector3& point) {
    const Engine::Vector3 p = camera.WorldToScreenPoint(point);
    return p.z > 0 && p.x >= 0 && p.x <= 540 && p.y >= 0 && p.y <= 960;
  };
  // The tower's foot and top, front and back, and the road 5 units before it.
  for (const Engine::Vector3& corner :
       {base, base + Engine::Vector3(0, tower.Height(), 0),
        base + Engine::Vector3(0, 0, Content::GoalBoxTemplate::DEPTH),
        base + Engine::Vector3(0, tower.Height(), Content::GoalBoxTemplate::DEPTH), base - Engine::Vector3(0, 0, 5)})
    EXPECT_TRUE(onScreen(corner)) << "(" << corner.x << ", " << corner.y << ", " << corner.z << ") is out of view";
  EXPECT_FALSE(onScreen(gun.transform().Position())) << "the gun, far back along the course, is not followed";
}

TEST_F(GameManagerTest, TheNewGunNoticeComesForTheGunsAfterTheFirstOnly) {
  struct Case {
    int level;  // zero-based; the next level's number is level + 2
    bool notified;
  };
  // Unlock levels 2, 5, 10, 20: gun 0 at 2 (after level index 0), gun 2 at 10 (after index 8).
  for (const Case c : {Case{0, false}, Case{8, true}, Case{5, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // The notification values are static and outlive a scene, so the notice set by the case for
    // level 8 would otherwise still be there in the case for level 5.
    GameNotification::SetNewGunUnlocked(false);
    GameNotification::SetNewGunPrice(0);
    Content::GameScene::Settings settings;
    settings.levelNumber = c.level;
    Build(settings);
    f.world.Step(2);
    // Has to be in place before the goal box is hit. Level index 8 leads to level number 10, the
    // third entry, hence gun 2 and gunPrices[2]. Index 0 leads to 2, the first entry, which gives
    // no notice, and index 5 leads to 7, which is not in the list.
    Game::Data::GameParameter::Instance().gunUnlockLevels = {2, 5, 10, 20};
    UntilGateOpens();
    Tap();
    AGoalBox().Hit(AGoalBox().transform().Position());
    ASSERT_EQ(events.back(), "LevelEnd");
    EXPECT_EQ(GameNotification::NewGunUnlocked(), c.notified);
    EXPECT_EQ(GameNotification::NewGunPrice(), c.notified ? Game::Data::GameParameter::Instance().gunPrices[2] : 0);
    f.world->Destroy(*manager->gameObject().Parent());
    f.world.Step();
    // Each case must find its own LevelEnd at the back of the list and not one left by the case
    // before.
    events.clear();
  }
}

// The scene's own interface, wired by the scene: a win shows the caption and the coin overlay,
// which banks the level's coins times the goal box's multiplier once and closes by itself, and
// the next level loads when the sequence ends; no tap is needed anywhere.
TEST_F(GameManagerTest, AWinInTheSceneBanksTheCoinsOnceAndTheNextLevelLoadsByItself) {
  Build();
  f.world.Step(2);
  UntilGateOpens();
  Tap();
  record->data.coin = 100;
  AGoalBox().Hit(AGoalBox().transform().Position());
  ASSERT_EQ(events.back(), "LevelEnd");
  // Replaces the result of the attempt with known numbers after the win but before the overlay
  // banks it: 100 + 7 x 3 = 121.
  manager->levelCoinManager->SetLevelResult(7, 3);
  f.world.StepSeconds(2.5);
  EXPECT_TRUE(UI().winCoinOverlay->IsShowing()) << "the coin overlay comes after the caption";
  EXPECT_EQ(events.back(), "LevelEnd");
  // Gives the sequence at most 20 seconds at 60 frames a second, and stops as soon as the next
  // level loads.
  for (int i = 0; i < 60 * 20 && events.back() != "Load 1"; ++i) f.world.Step();
  ASSERT_EQ(events.back(), "Load 1") << "the sequence ends without a tap";
  EXPECT_EQ(record->data.coin, 121) << "7 coins x 3, banked once";
  EXPECT_EQ(record->data.levelCompleteCount, 1);
  EXPECT_FALSE(UI().winCoinOverlay->IsShowing());
  // Leaves time for a second banking to show itself; it would raise the balance from 121 to 142.
  f.world.StepSeconds(3);
  EXPECT_EQ(record->data.coin, 121);
}

// A gun bought in the scene's menu becomes the player's gun, and the record keeps it.
TEST_F(GameManagerTest, AGunBoughtInTheMenuFliesAsTheNewPlayer) {
  record->data.levelCompleteCount = 4;  // the shotgun unlocks at level 5
  // Exactly the price of the gun, which is why the balance is 0 after the purchase.
  record->data.coin = 10000;
  Build();
  f.world.Step(2);
  UntilGateOpens();
  Game::GunSelectMenu& menu = *UI().gunSelectMenu;
  menu.Show(nullptr);
  f.world.StepSeconds(0.6);
  menu.items[1]->buyButton->Click();
  EXPECT_EQ(record->data.coin, 0);
  EXPECT_EQ(record->data.currentGunId, 1);
  menu.closeButton->Click();
  f.world.Step();
  ASSERT_NE(manager->CurrentPlayer(), nullptr);
  // The cast gives null for any other gun type, so this checks the gun that is really in the
  // player's hands and not only the id in the record.
  EXPECT_NE(dynamic_cast<Game::ShotgunController*>(manager->CurrentPlayer()->Gun()), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"Load 4"})) << "the level stays";
}

// A gun that falls through a hole of several segments meets each segment's sea trigger; the
// attempt fails once all the same: one failure event, one reload.
TEST_F(GameManagerTest, AGunInTwoSeaTriggersFailsTheLevelOnceAndReloadsItOnce) {
  Build();
  f.world.Step(2);
  UntilGateOpens();
  Tap();
  const Engine::Vector3 at = manager->CurrentPlayer()->transform().Position();
  std::vector<Engine::GameObject*> seas;
  // Each box is 2 deep and its centre lies 1 before or behind the gun, so they cover z - 2 to z
  // and z to z + 2. They meet at the gun's position, which puts it in reach of both triggers.
  for (float dz : {-1.0f, 1.0f}) {
    Engine::GameObject& sea = f.world->CreateGameObject("Sea");
    sea.SetTag("Sea");
    sea.transform().SetPosition(at + Engine::Vector3(0, 0, dz));
    auto& box = sea.AddComponent<Engine::BoxCollider>();
    box.SetSize({10, 10, 2});
    box.SetIsTrigger(true);
    seas.push_back(&sea);
  }
  for (int i = 0; i < 60 && events.back() != "LevelFailed"; ++i) f.world.Step();
  // Two more frames, so that a failure from the second trigger would still reach the list.
  f.world.Step(2);
  // The reloaded attempt runs in the same world, so triggers left in place could catch its gun as
  // well.
  for (Engine::GameObject* sea : seas) f.world->Destroy(*sea);
  // LevelFailed is the last entry when this loop starts, so a Load 0 at the back can only be the
  // reload and not the first load.
  for (int i = 0; i < 60 * 30 && events.back() != "Load 0"; ++i) f.world.Step();
  f.world.StepSeconds(3);
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0", "GameStart", "FirstShot", "LevelFailed", "Load 0"}));
}

// A tap on the dimmed screen beside the open gun menu closes the menu and does nothing else: no
// shot, no start, and the tap hint still waits; the next tap fires the gun.
TEST_F(GameManagerTest, ATapBesideTheOpenGunMenuClosesItAndFiresNothing) {
  Build();
  f.world.Step(2);
  UntilGateOpens();
  ASSERT_TRUE(UI().playHint->TapHintShown()) << "a new player is shown what to do";
  f.world.StepSeconds(0.6);  // the gun button has slid in
  const auto c = Engine::RectTransform::Of(UI().gunMenuButton->gameObject()).WorldCorners();
  Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  Game::GunSelectMenu& menu = *UI().gunSelectMenu;
  ASSERT_TRUE(menu.IsActive());
  f.world.StepSeconds(0.6);
  Tap({270, 800});  // above the panel
  EXPECT_FALSE(menu.IsActive());
  EXPECT_FALSE(manager->CurrentPlayer()->Started());
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0"}));
  EXPECT_TRUE(UI().playHint->TapHintShown());
  f.world.StepSeconds(0.5);  // the panel is out
  Tap();
  EXPECT_TRUE(manager->CurrentPlayer()->Started());
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0", "GameStart", "FirstShot"}));
  EXPECT_FALSE(UI().playHint->TapHintShown());
  EXPECT_TRUE(Game::Data::PlayHints::TapUnderstood());
}

// Each gun, fallen on the road and waiting for its first shot, stands clear of the gun button
// on upright phones (drawing buffers of 16:9 to 19.5:9 screens).
TEST_F(GameManagerTest, TheGunWaitingForItsFirstShotIsNeverBehindTheGunButton) {
  struct Screen {
    int width, height;
  };
  record->data.purchasedGuns = {0, 1, 2, 3};
  for (const Screen screen : {Screen{540, 960}, Screen{1170, 2532}, Screen{1080, 2400}}) {
    Engine::Screen::SetSize(screen.width, screen.height);
    for (int gun = 0; gun < 4; ++gun) {
      SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height) + ", gun " +
                   std::to_string(gun));
      record->data.currentGunId = gun;
      Build();
      f.world.Step(2);
      UntilGateOpens();
      f.world.StepSeconds(2.0);  // fallen and still
      const Engine::Vector3 at =
          manager->gameCamera->WorldToScreenPoint(manager->CurrentPlayer()->transform().Position());
      const auto c = Engine::RectTransform::Of(UI().gunMenuButton->gameObject()).WorldCorners();
      const float margin = 0.1f * static_cast<float>(screen.width);  // the gun's own size on screen
      const bool behind = at.x > std::min(c[0].x, c[2].x) - margin && at.x < std::max(c[0].x, c[2].x) + margin &&
                          at.y > std::min(c[0].y, c[2].y) - margin && at.y < std::max(c[0].y, c[2].y) + margin;
      EXPECT_FALSE(behind) << "the gun at (" << at.x << ", " << at.y << ") is behind the button";
      f.world->Destroy(*manager->gameObject().Parent());
      f.world.Step();
      events.clear();
    }
  }
}

// The last resort against a level that never ends: a started attempt whose gun goes no further
// for a minute of game time fails, says so, and the level is loaded again; a gun waiting on
// screen for its first tap is the player's to start and is never failed.
TEST_F(GameManagerTest, AnAttemptWithoutProgressForAMinuteFailsAndTheLevelLoadsAgain) {
  ::Test::LogCapture log;
  Build();
  f.world.Step(2);
  UntilGateOpens();
  f.world.StepSeconds(2 * Game::ProgressWatch::LIMIT_SECONDS);
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0"})) << "waiting for the first tap is not watched";

  Tap();  // one shot, then the gun comes to rest on the road
  f.world.StepSeconds(Game::ProgressWatch::LIMIT_SECONDS - 5);
  EXPECT_EQ(events.back(), "FirstShot");
  for (int i = 0; i < 60 * 10 && events.back() != "LevelFailed"; ++i) f.world.Step();
  EXPECT_EQ(events.back(), "LevelFailed");
  EXPECT_EQ(manager->TimedOutAttempts(), 1);
  EXPECT_TRUE(log.Contains("GameManager: level 1 made no progress along the course for 60 s of game time"));
  for (int i = 0; i < 60 * 30 && events.back() != "Load 0"; ++i) f.world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"Load 0", "GameStart", "FirstShot", "LevelFailed", "Load 0"}));
  EXPECT_EQ(manager->TimedOutAttempts(), 1) << "the failure ends the watch of that attempt";
}

TEST(ProgressWatchTest, OnlyGoingFurtherThanTheBestByAStepCountsAsProgress) {
  struct Step {
    float position;
    float seconds;
    bool over;
  };
  const float limit = Game::ProgressWatch::LIMIT_SECONDS;
  const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
      {"still for the limit", {{0, limit - 0.5f, false}, {0, 0.5f, true}, {50, 1, true}}},
      {"forward resets it", {{0, limit - 1, false}, {1, 1, false}, {1, limit - 0.5f, false}}},
      {"shaking in place", {{0.9f, limit / 2, false}, {0.5f, limit / 2, true}}},
      {"back and forth to the old best", {{10, 1, false}, {-30, limit / 2, false}, {10.5f, limit / 2, true}}},
      {"not a number", {{NAN, limit, true}}},
      {"no time passing", {{0, 0, false}, {0, -1, false}}},
  };
  for (const auto& [name, steps] : cases) {
    SCOPED_TRACE(name);
    Game::ProgressWatch watch;
    watch.Reset(0);
    for (const Step& step : steps) EXPECT_EQ(watch.Advance(step.position, step.seconds), step.over) << step.position;
  }
}

}  // namespace
