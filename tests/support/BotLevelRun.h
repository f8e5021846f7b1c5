#pragma once
// One generated level played by the bot from its first tap to the goal box (or a fall, or a
// time limit): the player of the game's pistol template, its shots resolved by the game manager
// and the level's hits counted, wired by hand the way the game scene wires them. Used by the
// bot's tests and by the program that measures its clear rate.
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/streams/Subject.h"
#include "game/bot/Bot.h"
#include "game/bullets/Bullet.h"
#include "game/data/ABTestGroup.h"
#include "game/data/IUserDataProvider.h"
#include "game/flow/GameManager.h"
#include "game/level/GoalBoxesController.h"
#include "game/player/Player.h"
#include "services/ServiceLocator.h"
#include "tests/content/LevelFixture.h"

namespace Test {

struct BotRunResult {
  bool completed = false;  // a goal box was hit
  bool failed = false;     // the player fell into the sea or died
  int frames = 0;
  int taps = 0;
  int enemyHits = 0;
  float progress = 0;  // the level's progress at the end
  int exceptions = 0;
};

class BotMemoryRecord final : public Game::Data::IUserDataProvider {
 public:
  void Save() override {}
  void Load() override {}
  Game::Data::UserData& UserData() override { return data; }
  Engine::Observable<std::shared_ptr<Game::Data::UserData>> OnDataUpdatedStream() const override { return {}; }
  Game::Data::UserData data;
};

/// Plays level `levelNumber` (zero-based) of `bundleName` generated from `seed` for at most
/// `maxSeconds` of game time.
inline BotRunResult PlayLevelWithBot(const std::string& bundleName, int levelNumber, std::uint64_t seed,
                                     float maxSeconds = 120) {
  BotRunResult result;
  LevelFixture f(seed);
  auto record = std::make_shared<BotMemoryRecord>();
  Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(record);
  struct Unregister {
    ~Unregister() { Game::ServiceLocator::Reset(); }
  } unregister;
  Game::Data::ABTestGroup group;
  group.AssignTestGroupValuesEmpty();
  group.InitializeValues();
  Game::Data::GameParameter::Instance().LoadABTestData(group);
  Engine::Screen::SetSize(540, 960);
  Engine::World& world = *f.world;

  Engine::GameObject& cameraObject = world.CreateGameObject("Camera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetFieldOfView(60);
  camera.SetFarClipPlane(600);
  auto& manager = world.CreateGameObject("GameManager").AddComponent<Game::GameManager>();
  manager.gameCamera = &camera;
  Engine::GameObject& levelRoot = world.CreateGameObject("LevelRoot");
  Engine::Subject<Game::Level*> ends;

  auto& bot = world.CreateGameObject("Bot").AddComponent<Game::Bot>();
  Engine::GameObject* playerObject = Engine::Resources::Instantiate("Prefabs/Player_Pistol", &levelRoot.transform());
  if (!playerObject) return result;
  Game::Player& player = *playerObject->GetComponent<Game::Player>();
  player.InitializeStream(bot.TapStream(), ends.AsObservable());
  player.ShotDirectionStream()
      .Filter([&](const Game::RayArray&) { return manager.isInputEnabled; })
      .Flatten()
      .Subscribe([&](const Engine::Ray& ray) { manager.CheckSlowMotion(ray); })
      .AddTo(manager);
  player.BulletShotStream()
      .Flatten()
      .Subscribe([&](const Engine::Ref<Game::Bullet>& bullet) {
        if (!bullet) return;
        manager.isGameStarted = true;
        Engine::Ref<Game::Bullet> held = bullet;
        bullet->OnCollisionEnterStream()
            .Subscribe([&manager, held](const Engine::Collision& c) {
              if (held) manager.HandleBulletContact(*held, c);
            })
            .AddTo(manager);
      })
      .AddTo(manager);
  player.FailStream().Subscribe([&] { result.failed = true; });

  auto bundle = Game::LevelBundleLoader::Load(bundleName);
  if (!bundle || !bundle->LevelFor(levelNumber)) return result;
  Engine::Random::InitState(seed);
  Game::Level* level = bundle->LevelFor(levelNumber)->Instantiate(&levelRoot.transform());
  level->SetIndex(levelNumber);
  level->GenerateLevel();
  level->InitializeStream(player.FailStream(), player.PlayerPositionStream());
  level->CompletePercentageStream().Subscribe([&](float p) {
    if (p >= 1 && manager.isGameStarted) result.completed = true;
  });
  level->OnHitStream().Subscribe([&](const Game::HitReport& r) {
    if (r.kind == Game::HitKind::Enemy) ++result.enemyHits;
  });
  bot.Drive(player, level->goalBoxesController->transform().Position());
  manager.isInputEnabled = true;

  const int maxFrames = static_cast<int>(maxSeconds * 60);
  for (; result.frames < maxFrames && !result.completed && !result.failed; ++result.frames) {
    const Engine::Vector3 at = player.transform().Position();
    cameraObject.transform().SetPosition(at + Engine::Vector3(0, 6, -24));
    cameraObject.transform().LookAt(at + Engine::Vector3(0, 0, 12));
    f.world.Step(1);
  }
  result.taps = bot.TapCount();
  result.progress = level->CompletePercentage();
  result.exceptions = f.log.Count(Engine::LogType::Exception);
  return result;
}

}  // namespace Test
