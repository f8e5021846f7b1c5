// The game's developer commands, run through the console as CommandDebugUI registers them.
#include <gtest/gtest.h>

#if !VELMORANT_RELEASE
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/Text.h"
#include "game/data/DummyABTestDataProvider.h"
#include "game/data/IUserDataProvider.h"
#include "game/dev/ABTestDebugView.h"
#include "game/dev/ChangeLevelCommand.h"
#include "game/dev/CloudPanel.h"
#include "game/dev/CommandDebugUI.h"
#include "game/dev/DebugUI.h"
#include "game/dev/FPSTextView.h"
#include "game/flow/GameManager.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "kit/capture/HandCursor.h"
#include "kit/clouds/CloudField.h"
#include "kit/commanddebug/CommandManager.h"
#include "kit/commanddebug/HelpCommand.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "services/ServiceLocator.h"
#include "services/ad/IMaxService.h"
#include "services/bootstrap/AnalyticsBootstrap.h"
#include "services/bootstrap/IFPSCounterService.h"
#include "tests/support/FlightFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryUserDataProvider.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::CommandDebug::CommandManager;

// A record in memory that counts its saves.
struct CountingMax final : Tavrel::HcAd::IMaxService {
  // Lets a test tell one opening from none or several.
  int opened = 0;
  void ShowMediationDebugger() override { ++opened; }
};

// FPS() is a fraction on purpose: rounded it reads 60, cut off it would read 59.
struct FixedFps final : Game::IFPSCounterService {
  float FPS() const override { return 59.6f; }
  float AverageFPS() const override { return 60.0f; }
};

// Sets up a console with the game's commands over a record kept in memory. No level, cloud field,
// hand cursor or ad service is present, so a test adds what its command needs and can also try the
// command without it.
class DevCommandsTest : public ::testing::Test {
 protected:
  DevCommandsTest() {
    Engine::Screen::SetSize(1080, 1920);
    // Clears what an earlier test may have left registered, and so has to come before the
    // registrations below.
    Game::ServiceLocator::Reset();
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(user);
    Game::ServiceLocator::Register<Game::IFPSCounterService>(std::make_shared<FixedFps>());
    auto& button = world->CreateGameObject("Debug Button");
    auto& ui = button.AddComponent<Game::Dev::CommandDebugUI>();
    ui.attachment = &button.AddComponent<Engine::Image>();
    // The console is created by the button's own component, so the tests run the same set of
    // commands as the game.
    console = ui.InitDebug();
  }
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // In SetUp the skip also keeps the test body from running; the destructor still cleans up.
    GTEST_SKIP() << "on the web the keyboard field is an element of the page (no page under Node)";
#endif
  }
  ~DevCommandsTest() override {
    // A test may end with the keyboard open. It is closed here while the world and the console
    // still exist, because members are destroyed only after this body.
    if (auto k = Engine::OnScreenKeyboard::Current()) k->Close(Engine::KeyboardStatus::Canceled);
    // The screen size and the service locator outlive the fixture, so both are put back for the
    // tests that follow.
    Engine::Screen::SetSize(540, 960);
    Game::ServiceLocator::Reset();
  }
  // Runs a line and returns the reply it showed ("" when none).
  std::string Run(const std::string& line) {
    // Starts each line from a closed keyboard, so a command without a reply gives "" rather than
    // the text of the line before.
    console->Keyboard().Close();
    console->ExecuteLine(line);
    return console->Keyboard().LastOutput();
  }

  ::Test::TestWorld world;
  std::shared_ptr<::Test::MemoryUserDataProvider> user = std::make_shared<::Test::MemoryUserDataProvider>();
  CommandManager* console = nullptr;
};

TEST_F(DevCommandsTest, HelpListsEveryCommandInRegistrationOrder) {
  ASSERT_NE(console, nullptr);
  // The reply is compared whole, so adding, rewording or moving a command means changing this text
  // too.
  EXPECT_EQ(Run("help"),
            "コマンドを打って改行で実行\n"
            "help: ヘルプを表示\n"
            "l {level} : 次のレベルを設定する\n"
            "c {amount} : コインを追加する\n"
            "unall : 全ての銃を解放する\n"
            "ab :ABテスト内容を表示する\n"
            "fps :FPSを表示する\n"
            "hand [on|off] :ハンドカーソルを切り替える\n"
            "clouds :雲の調整パネルを開く\n"
            "max :MediationDebuggerを表示する\n"
            "crash : クラッシュを実行する");
}

TEST_F(DevCommandsTest, AddCoinAddsAndSavesOrRefusesBadNumbers) {
  user->data.coin = 40;
  EXPECT_EQ(Run("c 500"), "500コインを追加しました");
  EXPECT_EQ(user->data.coin, 540);
  EXPECT_EQ(user->saves, 1);
  // 540 - 600 would be -60, so the balance stops at 0, yet the reply repeats the number as typed,
  // not the 540 that were taken.
  EXPECT_EQ(Run("c -600 7"), "-600コインを追加しました");  // words after the first are ignored
  EXPECT_EQ(user->data.coin, 0) << "a balance never goes below 0";
  // Written straight to the record, without a save, to give the refused lines a balance they could
  // spoil.
  user->data.coin = 540;

  // A missing number has its own message; the other replies quote the rejected word. 2147483648 is
  // one more than an int holds, and 1.5 is not a whole number.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"c", "コインの数字を入れてください"},
      {"c abc", "パラメーターが不正です: abc"},
      {"c 2147483648", "パラメーターが不正です: 2147483648"},
      {"c 1.5", "パラメーターが不正です: 1.5"},
  };
  for (const auto& [line, reply] : refused) EXPECT_EQ(Run(line), reply) << line;
  EXPECT_EQ(user->data.coin, 540);
  // Both saves come from the two accepted lines above; the refusals add none.
  EXPECT_EQ(user->saves, 2);

  user->data.coin = 2147483000;
  Run("c 2147483647");
  // 2147483000 + 2147483647 is far beyond an int, so the sum has to stop at the top instead of
  // wrapping round.
  EXPECT_EQ(user->data.coin, 2147483647);  // the balance stays an int
  Run("c -2147483647");
  // The first subtraction reaches exactly 0; this second one would go below it.
  Run("c -2147483647");
  EXPECT_EQ(user->data.coin, 0);
}

TEST_F(DevCommandsTest, ChangeLevelSetsTheProgressOrRefusesAndChangesNothing) {
  user->data.levelCompleteCount = 4;
  EXPECT_EQ(Run("l 3"), "レベル3に設定しました");
  // The typed number counts from 1 while the record counts completed levels, so level 3 means 2
  // completed.
  EXPECT_EQ(user->data.levelCompleteCount, 2);
  EXPECT_EQ(user->saves, 0);  // saved with the record's next save

  // "3x" begins with a good number and is still refused: the whole word has to be one. Nor is 0 or
  // a number that is too large moved to the nearest level.
  const std::vector<std::string> refused = {"0", "-5", "abc", "2147483648", "99999999999", "3x"};
  for (const auto& argument : refused) {
    EXPECT_EQ(Run("l " + argument), "パラメーターが不正です: " + argument);
    EXPECT_EQ(user->data.levelCompleteCount, 2) << argument;
  }
}

// The command with its level loading recorded.
class RecordingChangeLevel final : public Game::Dev::ChangeLevelCommand {
 public:
  // The indexes asked for, in the order of the calls.
  std::vector<int> loaded;

 protected:
  // Reports success without building a level, so the command goes on to set the progress and to
  // reply.
  bool LoadLevelIndex(int index) override {
    loaded.push_back(index);
    return true;
  }
};

TEST_F(DevCommandsTest, ChangeLevelLoadsTheIndexBelowTheNumberAndNeverANegativeOne) {
  RecordingChangeLevel command;
  // The command replies through this console, so it must be set before the first Execute.
  command.SetManager(console);
  user->data.levelCompleteCount = 4;
  // Without a number the command takes the next level: with 4 completed the level being played has
  // index 4, so index 5 is loaded, which the player knows as level 6.
  command.Execute({});
  EXPECT_EQ(command.loaded, std::vector<int>{5});
  EXPECT_EQ(user->data.levelCompleteCount, 5);
  EXPECT_EQ(console->Keyboard().LastOutput(), "レベル6に設定しました");

  // Execute gets the words after the command's name. "3" gives index 2, and the second word is
  // ignored.
  command.Execute({"3", "9"});
  command.Execute({"0"});
  command.Execute({"-1"});
  user->data.levelCompleteCount = 2147483647 - 1;  // the next level's number is beyond an int
  command.Execute({});
  // Only the two accepted calls reached the loading; 0, -1 and the number past the range were
  // turned away before it.
  EXPECT_EQ(command.loaded, (std::vector<int>{5, 2}));
  // The reply shows the true number, 2147483646 + 2, where an int would have wrapped to a negative
  // one.
  EXPECT_EQ(console->Keyboard().LastOutput(), "パラメーターが不正です: 2147483648");
}

// The console over the game's real manager: a bundle of three fixed levels (plain Level roots)
// and a bare player, started the way the game scene starts it (the saved progress picks the
// first level).
class ChangeLevelOnTheGameManagerTest : public DevCommandsTest {
 protected:
  static constexpr const char* LEVEL = "Tests/Dev Level";
  static constexpr const char* PLAYER = "Tests/Dev Player";

  ChangeLevelOnTheGameManagerTest() {
    // Templates are registered by name outside the world, so they do not go with it and the
    // destructor has to remove them.
    Engine::Templates::Register(LEVEL,
                                [](Engine::GameObject& root) { root.AddComponent<Game::Level>().isRandom = false; });
    Engine::Templates::Register(PLAYER, [](Engine::GameObject& root) { root.AddComponent<Game::Player>(); });
    // The base fixture has reset the service locator by now, so these registrations last through
    // the test.
    Game::ServiceLocator::Register<Game::Data::IABTestDataProvider>(
        std::make_shared<Game::Data::DummyABTestDataProvider>());
    Game::ServiceLocator::Register<HC::Reactive::Input::ITouchInputStreamService>(
        std::make_shared<::Test::ScriptedTouchInput>());
  }
  ~ChangeLevelOnTheGameManagerTest() override {
    Engine::Templates::Unregister(LEVEL);
    Engine::Templates::Unregister(PLAYER);
  }
  /// The manager on saved progress `completed`, its first level loaded.
  Game::GameManager& Start(int completed) {
    // Set before the manager is activated, because the manager picks its first level from the
    // saved progress.
    user->data.levelCompleteCount = completed;
    // Inactive while its fields are filled; activating it below is what starts the game.
    auto& manager = world->CreateInactiveGameObject("GameManager").AddComponent<Game::GameManager>();
    manager.levelRoot = &world->CreateGameObject("LevelRoot").transform();
    manager.playerPrefabs.fill(Engine::TemplateRef(PLAYER));
    Game::LevelBundle bundle;
    bundle.name = "Three";
    // The three entries share one template, so a test tells the levels apart by their index, not
    // by their content.
    for (const char* name : {"One", "Two", "Three"}) {
      Game::LevelBundle::Entry entry;
      entry.name = name;
      entry.levelTemplate = Engine::TemplateRef(LEVEL);
      entry.isRandom = false;
      bundle.Levels.push_back(entry);
    }
    manager.currentLevelBundle = bundle;
    // Subscribed before the activation, so `loads` begins with the first level and a test has to
    // expect that entry too.
    manager.LoadLevelStream().Subscribe([this](Game::Level* level) { loads.push_back(level->Index()); });
    manager.gameObject().SetActive(true);
    world.Step(2);
    return manager;
  }
  /// The levels under the level root once the frame's destructions are done.
  int LevelsBuilt(Game::GameManager& manager) {
    // Counts what is really in the hierarchy, which would also reveal an old level left beside the
    // new one.
    return static_cast<int>(manager.levelRoot->gameObject().GetComponentsInChildren<Game::Level>().size());
  }

  std::vector<int> loads;
};

TEST_F(ChangeLevelOnTheGameManagerTest, BadLevelsAreAnsweredAndChangeNothing) {
  ::Test::LogCapture log;
  Game::GameManager& manager = Start(1);
  ASSERT_EQ(loads, std::vector<int>{1});
  // Kept to compare by address: loading the same index again would make another level object,
  // which an index check would miss.
  Game::Level* before = manager.CurrentLevel();

  // Below 1, beyond an int (either way), not a whole number, words after a number.
  for (const std::string argument :
       {"0", "-1", "-2147483648", "2147483648", "-2147483649", "99999999999999999999", "abc", "3x", "1.5", "+"}) {
    // The argument is quoted as typed, even where it has more digits than a 64-bit integer holds.
    EXPECT_EQ(Run("l " + argument), "パラメーターが不正です: " + argument);
    world.Step(1);
    EXPECT_EQ(manager.CurrentLevel(), before) << argument;
    EXPECT_EQ(user->data.levelCompleteCount, 1) << argument;
  }
  // Without a number the next level is taken: beyond an int it is refused as well.
  user->data.levelCompleteCount = 2147483647 - 1;
  Run("l");
  EXPECT_EQ(console->Keyboard().LastOutput(), "パラメーターが不正です: 2147483648");
  world.Step(1);
  EXPECT_EQ(manager.CurrentLevel(), before);
  // The progress keeps the value set above; the refused command does not write to it.
  EXPECT_EQ(user->data.levelCompleteCount, 2147483647 - 1);
  EXPECT_EQ(loads, std::vector<int>{1});
  // A bad argument is answered in the console only; it is not an error of the game.
  EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0);
}

TEST_F(ChangeLevelOnTheGameManagerTest, AGoodNumberLoadsThatLevel) {
  ::Test::LogCapture log;
  Game::GameManager& manager = Start(2);
  struct Case {
    std::string line;
    std::string reply;
    int index;  // the level index loaded, also the saved progress
  };
  // The cases build on each other: the plain "l" gives level 3 because the line before left the
  // progress at 1, making index 2 the next. Several spaces between words count as one.
  for (const Case& c : {Case{"l 1", "レベル1に設定しました", 0}, Case{"l   2  9", "レベル2に設定しました", 1},
                        Case{"l", "レベル3に設定しました", 2},
                        // past the bundle: its last template, with the real index
                        Case{"l 2147483647", "レベル2147483647に設定しました", 2147483646}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), c.reply);
    // Gives the frame a chance to finish the old level's destruction before the levels are
    // counted.
    world.Step(1);
    ASSERT_NE(manager.CurrentLevel(), nullptr);
    EXPECT_EQ(manager.CurrentLevel()->Index(), c.index);
    EXPECT_EQ(loads.back(), c.index);
    EXPECT_EQ(LevelsBuilt(manager), 1);  // the level before is gone
    EXPECT_EQ(user->data.levelCompleteCount, c.index);
  }
  // The leading 2 is the level loaded by Start; the other four follow the cases.
  EXPECT_EQ(loads, (std::vector<int>{2, 0, 1, 2, 2147483646}));
  EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0);
}

TEST_F(DevCommandsTest, UnlockAllOwnsTheFourGunsInOrder) {
  // Guns 1 and 3 are missing, so the result shows that gaps are filled in id order and that owned
  // guns are not listed twice.
  user->data.purchasedGuns = {0, 2};
  EXPECT_EQ(Run("unall now"), "全ての銃を解放しました");
  EXPECT_EQ(user->data.purchasedGuns, (std::vector<int>{0, 1, 2, 3}));
  // One save covers all the guns added, not one for each.
  EXPECT_EQ(user->saves, 1);
}

TEST_F(DevCommandsTest, FpsTogglesTheFrameRateText) {
  auto& holder = world->CreateGameObject("FPS");
  auto& view = holder.AddComponent<Game::Dev::FPSTextView>();
  view.label = &world->CreateGameObject("Label", &holder.transform()).AddComponent<Engine::Text>();
  view.Awake();  // the label was set after creation: hide it as the scene would
  // Waking hides the label and disables the view, so the first "fps" line has to turn both on.
  EXPECT_FALSE(view.Enabled());
  EXPECT_FALSE(view.label->gameObject().ActiveSelf());
  EXPECT_EQ(Run("fps"), "");
  // The text is written as frames pass, so the world has to run before it can be read.
  world.Step(2);
  EXPECT_TRUE(view.label->gameObject().ActiveSelf());
  EXPECT_EQ(view.label->GetText(), "60 fps");
  Run("fps");
  EXPECT_FALSE(view.Enabled());
  EXPECT_FALSE(view.label->gameObject().ActiveSelf());
}

TEST_F(DevCommandsTest, AbOpensTheTestPanelAndMaxTheMediationDebugger) {
  auto& holder = world->CreateGameObject("ABTestDebug");
  // Switched off while the view's fields are set, so that it wakes with its panel known and can
  // hide it.
  holder.SetActive(false);
  auto& panel = world->CreateGameObject("Panel", &holder.transform());
  auto& view = holder.AddComponent<Game::Dev::ABTestDebugView>();
  view.root = &panel;
  view.debugText = &world->CreateGameObject("Text", &panel.transform()).AddComponent<Engine::Text>();
  view.background = &world->CreateGameObject("Background", &panel.transform()).AddComponent<Engine::Button>();
  holder.SetActive(true);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(Run("ab"), "");
  EXPECT_TRUE(panel.ActiveSelf());

  EXPECT_EQ(Run("max"), "");  // no mediation service: nothing
  auto max = std::make_shared<CountingMax>();
  Game::ServiceLocator::Register<Tavrel::HcAd::IMaxService>(max);
  // The service was registered after the console was built, so this line shows that it is looked
  // up each time the command runs.
  Run("max");
  EXPECT_EQ(max->opened, 1);
}

TEST_F(DevCommandsTest, DebugUIHidesItsHitArea) {
  auto& holder = world->CreateGameObject("Debug UI");
  holder.SetActive(false);
  auto& ui = holder.AddComponent<Game::Dev::DebugUI>();
  auto& area = world->CreateGameObject("Hit Area", &holder.transform());
  ui.hitArea = &Engine::RectTransform::Of(area);
  // Waking is what hides the area, so `hitArea` has to be set before this.
  holder.SetActive(true);
  EXPECT_FALSE(area.ActiveSelf());
}

TEST_F(DevCommandsTest, HandTurnsTheHandCursorOnAndOffOrRefusesOtherWords) {
  // With no cursor in the world the command says so. The cursor made next is found without setting
  // up the console again.
  EXPECT_EQ(Run("hand"), "ハンドカーソルがありません");
  auto& cursor = world->CreateGameObject("HandCursor").AddComponent<Tavrel::Capture::HandCursor>();
  // The steps run on one cursor, so their order counts. A bare "hand" flips the state, while "on"
  // and "off" set it and may be repeated. The unknown word is refused and leaves the cursor on.
  const struct {
    const char* line;
    const char* reply;
    bool on;
  } steps[] = {
      {"hand", "ハンドカーソル: オン", true},      {"hand", "ハンドカーソル: オフ", false},
      {"hand off", "ハンドカーソル: オフ", false}, {"hand on", "ハンドカーソル: オン", true},
      {"hand on", "ハンドカーソル: オン", true},   {"hand yes", "パラメーターが不正です: yes", true},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Run(step.line), step.reply) << step.line;
    EXPECT_EQ(cursor.IsOn(), step.on) << step.line;
  }
}

TEST_F(DevCommandsTest, CloudsOpensTheCloudPanelOrSaysThereAreNoClouds) {
  EXPECT_EQ(Run("clouds"), "雲がありません");
  auto& holder = world->CreateInactiveGameObject("CloudPanel");
  auto& panel = holder.AddComponent<Game::Dev::CloudPanel>();
  panel.root = &world->CreateGameObject("Panel", &holder.transform());
  holder.SetActive(true);
  EXPECT_EQ(Run("clouds"), "雲がありません");  // a panel, but no clouds
  world->CreateGameObject("Clouds").AddComponent<Tavrel::Clouds::CloudField>();
  // An empty reply stands for success here: the panel itself is the answer.
  EXPECT_EQ(Run("clouds"), "");
  EXPECT_TRUE(panel.IsOpen());
}

TEST_F(DevCommandsTest, CrashReachesTheEngineHandlerAndAnalytics) {
  // Run directly, the command throws out to its caller. The rest of the test takes the player's
  // way, where the engine catches the exception.
  EXPECT_THROW(console->ExecuteLine("crash"), std::runtime_error);  // the console catches nothing

  ::Test::TempFolder folder;
  Engine::Application::SetPersistentDataPath(folder.Path());
  Game::AnalyticsBootstrap analytics;
  analytics.CreateServices(std::make_shared<Sdk::FakeAnalyticsPlatform>());
  ::Test::LogCapture log;
  // Opens the keyboard, types the command and confirms it. The frame between the text and Enter
  // lets the field take the text first.
  console->OnPointerClick({});
  Engine::Input::FeedText("crash");
  world.Step(1);
  Engine::Input::FeedKey(Engine::Key::Enter);
  world.Step(2);
  // The exception is logged once, and the test still runs after Step, so it did not escape from
  // the frame.
  ASSERT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("クラッシュテスト"));
  // Stops here if nothing was queued, because back() on an empty queue is undefined.
  ASSERT_FALSE(analytics.Firebase()->EventQueue().empty());
  const auto& event = analytics.Firebase()->EventQueue().back();
  EXPECT_EQ(event.customName, "tr_exception");
  // The exception's message travels as the first parameter of the event.
  EXPECT_EQ(event.parameters.at(0).stringValue, "クラッシュテスト");
}

}  // namespace
#endif
