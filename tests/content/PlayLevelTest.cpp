// A generated level played from the first tap to a goal-box hit: the pistol of the game's
// templates flown by a simple automatic tapper, its shots resolved by the game manager, the coins
// counted by the level coin manager. The wiring is the game scene's (player streams to the shot
// resolution, the level to the player, the coin manager to the level), made here by hand.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/streams/Subject.h"
#include "game/bullets/Bullet.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/ABTestGroup.h"
#include "game/data/IUserDataProvider.h"
#include "game/flow/GameManager.h"
#include "game/level/GoalBoxesController.h"
#include "game/player/Player.h"
#include "services/ServiceLocator.h"
#include "tests/content/LevelFixture.h"

namespace {

using Engine::Vector3;

class SavedRecord final : public Game::Data::IUserDataProvider {
 public:
  void Save() override {}
  void Load() override {}
  Game::Data::UserData& UserData() override { return data; }
  Engine::Observable<std::shared_ptr<Game::Data::UserData>> OnDataUpdatedStream() const override { return {}; }
  Game::Data::UserData data;
};

TEST(PlayLevel, FromTheFirstTapToTheGoalBox) {
  ::Test::LevelFixture f(3);
  auto record = std::make_shared<SavedRecord>();
  record->data.coin = 250;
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
  auto& coins = world.CreateGameObject("LevelCoinManager").AddComponent<Game::LevelCoinManager>();
  coins.levelRoot = &levelRoot.transform();
  coins.getCoinEffectPrefab = Engine::TemplateRef("Prefabs/CoinGetEffect");
  Engine::Subject<Game::Level*> loads, ends, fails;
  coins.InitializeStream(loads.AsObservable(), fails.AsObservable());

  // The player.
  Engine::Subject<Engine::Vector2> taps;
  Engine::GameObject* playerObject = Engine::Resources::Instantiate("Prefabs/Player_Pistol", &levelRoot.transform());
  ASSERT_NE(playerObject, nullptr);
  Game::Player& player = *playerObject->GetComponent<Game::Player>();
  player.InitializeStream(taps.AsObservable(), ends.AsObservable());
  player.ShotDirectionStream()
      .Filter([&](const Game::RayArray&) { return manager.isInputEnabled; })
      .Flatten()
      .Subscribe([&](const Engine::Ray& ray) { manager.CheckSlowMotion(ray); })
      .AddTo(manager);
  int bulletsFired = 0;
  player.BulletShotStream()
      .Flatten()
      .Subscribe([&](const Engine::Ref<Game::Bullet>& bullet) {
        if (!bullet) return;
        ++bulletsFired;
        manager.isGameStarted = true;
        Engine::Ref<Game::Bullet> held = bullet;
        bullet->OnCollisionEnterStream()
            .Subscribe([&manager, held](const Engine::Collision& c) {
              if (held) manager.HandleBulletContact(*held, c);
            })
            .AddTo(manager);
      })
      .AddTo(manager);
  bool failed = false;
  player.FailStream().Subscribe([&] { failed = true; });
  coins.SetPlayerTransform(player);
  auto& body = *player.GetComponent<Engine::Rigidbody>();

  // The level: the first level of the fallback bundle (no holes), generated from the seed.
  auto bundle = Game::LevelBundleLoader::Load("013-012LessEnemy");
  ASSERT_TRUE(bundle);
  Engine::Random::InitState(3);
  Game::Level* level = bundle->LevelFor(0)->Instantiate(&levelRoot.transform());
  level->SetIndex(0);
  level->GenerateLevel();
  level->InitializeStream(player.FailStream(), player.PlayerPositionStream());
  bool completed = false;
  level->CompletePercentageStream().Subscribe([&](float p) {
    if (p >= 1 && manager.isGameStarted) completed = true;
  });
  std::vector<Game::HitReport> hits;
  level->OnHitStream().Subscribe([&](const Game::HitReport& r) { hits.push_back(r); });
  loads.OnNext(level);
  const Vector3 tower = level->goalBoxesController->transform().Position();

  // A tapper: across the course, tap when the muzzle points back and down (the recoil throws the
  // gun forward and up) or at a person; near the tower, tap when the muzzle's line meets a box.
  auto& physics = world.GetSystem<Engine::PhysicsWorld>();
  auto lineMeets = [&](const char* tag) {
    const Vector3 from = player.transform().Position();
    for (const auto& hit : physics.RaycastAll(from, player.transform().Forward(), 150))
      if (hit.gameObject && hit.gameObject->CompareTag(tag)) return true;
    return false;
  };
  int sinceTap = 1000, frames = 0;
  manager.isInputEnabled = true;  // the gate the game manager opens once the player is on screen
  for (; frames < 60 * 90 && !completed && !failed; ++frames) {
    const Vector3 at = player.transform().Position();
    cameraObject.transform().SetPosition(at + Vector3(0, 6, -24));
    cameraObject.transform().LookAt(at + Vector3(0, 0, 12));
    const Vector3 forward = player.transform().Forward();
    const bool nearTower = tower.z - at.z < 45;
    bool tap = false;
    const bool resting = glm::length(body.Velocity()) < 1.5f;
    if (sinceTap > 8 && Engine::Time::TimeScale() >= 1) {
      if (resting && sinceTap > 30)
        tap = true;  // lying on the road: a shot throws it up
      else if (nearTower)
        tap = lineMeets("FinishBox") || (forward.z < -0.5f && at.y < tower.y + 12);
      else
        tap = (forward.z < -0.35f && forward.y < 0.2f) || (at.y < 8 && forward.y < -0.5f) || lineMeets("Person");
    }
    if (tap) {
      taps.OnNext(Engine::Vector2(270, 480));
      sinceTap = 0;
    }
    ++sinceTap;
    f.world.Step(1);
  }
  SCOPED_TRACE("after " + std::to_string(frames) + " frames, " + std::to_string(bulletsFired) + " bullets, at z " +
               std::to_string(player.transform().Position().z) + " of a tower at z " + std::to_string(tower.z));
  ASSERT_FALSE(failed);
  ASSERT_TRUE(completed) << "the level ends at the goal box";
  EXPECT_FLOAT_EQ(level->CompletePercentage(), 1.0f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.back().kind, Game::HitKind::GoalBox);
  int enemyCoins = 0;
  for (const auto& h : hits)
    if (h.kind == Game::HitKind::Enemy) enemyCoins += h.shotInfo.coinOrMultiplier;
  EXPECT_GT(enemyCoins, 0) << "the tapper shoots the people in its line";
  EXPECT_EQ(coins.TotalCoinInLevel(), enemyCoins);
  EXPECT_EQ(coins.GoalMultiplier(), hits.back().shotInfo.coinOrMultiplier);
  EXPECT_GE(coins.GoalMultiplier(), 2);
  EXPECT_EQ(coins.Coin(), 250 + enemyCoins);
  EXPECT_EQ(f.log.Count(Engine::LogType::Exception), 0);
}

}  // namespace
