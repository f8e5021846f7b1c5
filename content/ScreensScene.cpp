/*
 * Plays the game's part for the interface, so that its screens can be checked without real play.
 * Build registers a player's record, builds the level, the coin manager and the interface, and
 * hands them to a component that runs one coroutine. The coroutine pushes level and shot events
 * into its own subjects, which the interface listens to, and clicks the menu's buttons. In the
 * other direction, the interface's two animation end streams set flags that the coroutine waits
 * for before it goes on.
 */
#include "content/ScreensScene.h"

#include <memory>

#include "content/LevelScene.h"
#include "content/templates/GameUITemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subject.h"
#include "engine/streams/ValueSubject.h"
#include "engine/ui/Button.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/MemoryUserDataProvider.h"
#include "game/level/Level.h"
#include "game/ui/GameUI.h"
#include "game/ui/GunMenuItem.h"
#include "game/ui/GunSelectMenu.h"
#include "game/ui/PlayHint.h"
#include "game/ui/WinCoinOverlay.h"
#include "services/ServiceLocator.h"

namespace Content {

namespace {

// Counted from zero: index 8 is level 9, so the next level is number 10.
constexpr int LEVEL_INDEX = 8;  // the machine gun unlocks at the next level's number, 10

class ScreensTour final : public Engine::Component {
 public:
  Game::GameUI* ui = nullptr;
  Game::Level* level = nullptr;
  Game::LevelCoinManager* coins = nullptr;
  Engine::Subject<Game::Level*> loaded, ended, failed;
  Engine::Subject<Engine::Unit> firstShot;
  Engine::Subject<Game::RayArray> shots;
  bool won = false;
  bool reloaded = false;

  // The tour begins in Start because Build fills in the three pointers only after the component
  // has been added.
  void Start() override { StartRoutine(Tour()); }

 private:
  Engine::Routine Tour() {
    // The interface and the hint are connected before the first level is announced, since a
    // subject passes an event on only to those already subscribed.
    ui->InitializeStream(loaded.AsObservable(), ended.AsObservable(), failed.AsObservable(), firstShot.AsObservable());
    if (auto* hint = ui->playHint.Get())
      hint->InitializeStream(loaded.AsObservable(), shots.AsObservable(), ended.AsObservable(), failed.AsObservable());
    // Stands in for the game's loading of the next level: the same level object is announced again
    // once the win screens have finished.
    ui->LevelCompleteAnimationEndStream()
        .Subscribe([this](const Engine::Unit&) {
          won = true;
          loaded.OnNext(level);
        })
        .AddTo(*this);
    ui->LevelFailedAnimationEndStream()
        .Subscribe([this](const Engine::Unit&) {
          reloaded = true;
          level->SetIndex(0);  // played again as the first level, which teaches the rhythm
          loaded.OnNext(level);
        })
        .AddTo(*this);
    loaded.OnNext(level);
    co_await Engine::WaitSeconds{3.0f};
    // and not before frame 120, however long the first frames were (a page still loading)
    co_await Engine::WaitUntil{[] { return Engine::Time::FrameCount() >= 120; }};
    Game::GunSelectMenu& menu = *ui->gunSelectMenu;
    menu.Show(nullptr);
    co_await Engine::WaitSeconds{1.5f};
    // Goes through the button's click, as a tap would. Items 1 and 3 of the menu are the shotgun
    // and the launcher.
    if (auto* shotgun = menu.items[1].Get()) shotgun->backgroundButton->Click();
    co_await Engine::WaitSeconds{0.75f};
    if (auto* launcher = menu.items[3].Get()) launcher->backgroundButton->Click();
    co_await Engine::WaitSeconds{0.75f};
    if (auto* shotgun = menu.items[1].Get()) shotgun->buyButton->Click();
    menu.Hide();
    co_await Engine::WaitSeconds{1.0f};
    firstShot.OnNext();
    // This ray points straight down, unlike the three at the end, which point mostly along +z.
    shots.OnNext({Engine::Ray({0, 0, 0}, {0, -1, 0})});
    coins->SetLevelResult(7, 3);
    ended.OnNext(level);
    // The length of the win sequence is not assumed here; the wait ends when the interface's own
    // stream has set the flag.
    co_await Engine::WaitUntil{[this] { return won; }};
    co_await Engine::WaitSeconds{1.0f};
    failed.OnNext(level);
    co_await Engine::WaitUntil{[this] { return reloaded; }};
    co_await Engine::WaitSeconds{1.0f};
    // Three shots with the muzzle up the course, each throwing the gun backwards.
    const Engine::Ray backwards({0, 0, 0}, glm::normalize(Engine::Vector3(0, -0.4f, 1)));
    for (int i = 0; i < 3; ++i) shots.OnNext({backwards});
  }
};

}  // namespace

void ScreensScene::Build(Engine::World& world) {
  auto record = std::make_shared<Game::Data::MemoryUserDataProvider>();
  // Eight levels completed makes the ninth the current one, in step with the index given to the
  // level below.
  record->data.levelCompleteCount = LEVEL_INDEX;
  record->data.coin = 12000;
  // Registered before the level and the interface are built, so that a lookup made during their
  // construction finds this record.
  Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(record);
  Game::Level* level = LevelScene::Build(world);
  if (level) level->SetIndex(LEVEL_INDEX);
  auto& coins = world.CreateGameObject("LevelCoinManager").AddComponent<Game::LevelCoinManager>();
  Engine::GameObject* object = Engine::Templates::Instantiate(GameUITemplate::PATH);
  // Without the interface there is nothing to drive, so the level stays up and no tour is started.
  if (!object) return;
  auto* ui = object->GetComponent<Game::GameUI>();
  ui->gameCamera = Engine::Camera::Main();
  ui->winCoinOverlay->levelCoinManager = &coins;
  auto& tour = world.CreateGameObject("ScreensTour").AddComponent<ScreensTour>();
  tour.ui = ui;
  tour.level = level;
  tour.coins = &coins;
}

}  // namespace Content
