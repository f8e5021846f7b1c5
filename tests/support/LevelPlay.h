#pragma once
// A generated level wired by hand the way the game scene wires it, for tests and programs that
// play one level: a saved record in memory and the default test group, a camera, the game
// manager (its input gate open), a level root, the player of the game's pistol template taking
// `taps` (its shot rays to the slow-motion check, each bullet starting the attempt and its
// contacts resolved by the manager), and the level of a bundle generated from a seed, connected
// to the player. Completed() once the level's progress reaches 1 in a started attempt, Failed()
// once the player fell or died. Step() keeps the camera behind the gun and runs a frame.
#include <memory>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/streams/Subject.h"
#include "game/bullets/Bullet.h"
#include "game/data/ABTestGroup.h"
#include "game/data/IUserDataProvider.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "services/ServiceLocator.h"
#include "tests/content/LevelFixture.h"
#include "tests/support/MemoryUserDataProvider.h"

namespace Test {

/// The player's record, kept in memory.
class LevelPlay {
 public:
  static constexpr const char* PLAYER = "Prefabs/Player_Pistol";

  /// The scene without player and level; `record` is registered as the player's record until
  /// this object goes.
  LevelPlay(LevelFixture& fixture, std::shared_ptr<MemoryUserDataProvider> record)
      : f(fixture), record(std::move(record)) {
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(this->record);
    Game::Data::ABTestGroup group;
    group.AssignTestGroupValuesEmpty();
    group.InitializeValues();
    Game::Data::GameParameter::Instance().LoadABTestData(group);
    Engine::Screen::SetSize(540, 960);
    Engine::World& world = *f.world;
    cameraObject = &world.CreateGameObject("Camera");
    camera = &cameraObject->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(600);
    manager = &world.CreateGameObject("GameManager").AddComponent<Game::GameManager>();
    manager->gameCamera = camera;
    levelRoot = &world.CreateGameObject("LevelRoot");
  }
  ~LevelPlay() { Game::ServiceLocator::Reset(); }
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  /// The player, taking `taps`; nullptr when its template is missing.
  Game::Player* AddPlayer(const Engine::Observable<Engine::Vector2>& taps) {
    Engine::GameObject* object = Engine::Resources::Instantiate(PLAYER, &levelRoot->transform());
    if (!object) return nullptr;
    player = object->GetComponent<Game::Player>();
    Game::GameManager& m = *manager;
    player->InitializeStream(taps, ends.AsObservable());
    player->ShotDirectionStream()
        .Filter([&m](const Game::RayArray&) { return m.isInputEnabled; })
        .Flatten()
        .Subscribe([&m](const Engine::Ray& ray) { m.CheckSlowMotion(ray); })
        .AddTo(m);
    player->BulletShotStream()
        .Flatten()
        .Subscribe([this, &m](const Engine::Ref<Game::Bullet>& bullet) {
          if (!bullet) return;
          ++bulletsFired;
          m.isGameStarted = true;
          Engine::Ref<Game::Bullet> held = bullet;
          bullet->OnCollisionEnterStream()
              .Subscribe([&m, held](const Engine::Collision& c) {
                if (held) m.HandleBulletContact(*held, c);
              })
              .AddTo(m);
        })
        .AddTo(m);
    player->FailStream().Subscribe([this] { failed = true; });
    return player;
  }

  /// Level `levelNumber` (zero-based) of `bundleName`, generated from `seed` and connected to
  /// the player; the manager's input gate opens. nullptr when the bundle or level is missing.
  Game::Level* AddLevel(const std::string& bundleName, int levelNumber, std::uint64_t seed) {
    auto bundle = Game::LevelBundleLoader::Load(bundleName);
    if (!bundle || !bundle->LevelFor(levelNumber) || !player) return nullptr;
    Engine::Random::InitState(seed);
    level = bundle->LevelFor(levelNumber)->Instantiate(&levelRoot->transform());
    level->SetIndex(levelNumber);
    level->GenerateLevel();
    level->InitializeStream(player->FailStream(), player->PlayerPositionStream());
    level->CompletePercentageStream().Subscribe([this](float p) {
      if (p >= 1 && manager->isGameStarted) completed = true;
    });
    manager->isInputEnabled = true;  // the gate the game manager opens once the player is on screen
    return level;
  }

  /// One frame with the camera behind and above the gun.
  void Step() {
    const Engine::Vector3 at = player->transform().Position();
    cameraObject->transform().SetPosition(at + Engine::Vector3(0, 6, -24));
    cameraObject->transform().LookAt(at + Engine::Vector3(0, 0, 12));
    f.world.Step(1);
  }

  bool Completed() const { return completed; }
  bool Failed() const { return failed; }
  int BulletsFired() const { return bulletsFired; }

  LevelFixture& f;
  std::shared_ptr<MemoryUserDataProvider> record;
  Engine::GameObject* cameraObject = nullptr;
  Engine::Camera* camera = nullptr;
  Game::GameManager* manager = nullptr;
  Engine::GameObject* levelRoot = nullptr;
  Game::Player* player = nullptr;
  Game::Level* level = nullptr;
  /// The level's end as the player hears it (never emitted here).
  Engine::Subject<Game::Level*> ends;

 private:
  bool completed = false;
  bool failed = false;
  int bulletsFired = 0;
};

}  // namespace Test
