// Cost of one frame (null renderer) of a course with the player's gun in the air (its body, gun
// controller and laser sight), people of the four kinds standing and animating (gunmen aiming at
// the player, swordsmen swinging their blade triggers) and bullets in flight above them, built
// from the game's own templates: 40 people and 20 bullets, 160 and 100, 640 and 400. The last
// two hold budgets (Budget.h): a frame's cost must not grow faster than the scene.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Budget.h"
#include "content/ContentTemplates.h"
#include "content/templates/BulletTemplate.h"
#include "content/templates/EnemyTemplate.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "engine/streams/Subject.h"
#include "game/bullets/Bullet.h"
#include "game/data/ABTestGroup.h"
#include "game/data/GameParameter.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace {

using Engine::Vector3;

constexpr float FIELD = 60;  // bullets cross x from -FIELD to FIELD

struct CourseScene {
  Engine::World world{std::make_unique<Engine::SimulatedClock>(1.0 / 60.0)};
  Game::Player* player = nullptr;
  std::vector<Engine::Ref<Game::Bullet>> bullets;

  int bulletCount;

  CourseScene(int enemies, int bulletCount) : bulletCount(bulletCount) {
    Engine::Random::InitState(7);
    Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
    // The project's layer names ("Person", "Bullet", ...), as the program reads them at start.
    Engine::LayerSettings::Load();
    Content::ContentTemplates::RegisterAll();
    Engine::GameObject& road = world.CreateGameObject("Road");
    road.SetTag("Road");
    // Long enough for the last row of people and the last bullet's lane.
    const float length = 20 + std::max(static_cast<float>(enemies / 4) * 8, static_cast<float>(bulletCount) * 4);
    road.transform().SetPosition(Vector3(0, -0.5f, length / 2));
    road.AddComponent<Engine::BoxCollider>().SetSize(Vector3(20, 1, length));
    // The player reads its gun's flight record when it is made.
    Game::Data::ABTestGroup group;
    group.AssignTestGroupValuesEmpty();
    group.InitializeValues();
    Game::Data::GameParameter::Instance().LoadABTestData(group);
    player = Engine::Resources::Instantiate(Content::PlayerTemplate::PathOf(Game::Data::GunType::Pistol))
                 ->GetComponent<Game::Player>();
    for (int i = 0; i < enemies; ++i) {
      const Vector3 at(static_cast<float>(i % 4) * 5 - 7.5f, 0, 10 + static_cast<float>(i / 4) * 8);
      Engine::GameObject* o = Engine::Resources::Instantiate(Content::EnemyTemplate::PATH, nullptr, at,
                                                             Engine::AngleAxis(180, Vector3(0, 1, 0)));
      auto* enemy = o->GetComponent<Game::Enemy>();
      enemy->personType = static_cast<Game::Data::PersonType>(1 + i % 4);
      enemy->UpdateType();
      enemy->InitializeStream(player->PlayerPositionStream());
    }
    Engine::GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
    cam.transform().SetPosition(Vector3(0, 16, -13));
    cam.transform().LookAt(Vector3(0, 2, 30));
    cam.AddComponent<Engine::Camera>();
    bullets.resize(static_cast<size_t>(bulletCount));
    Frame();
  }

  /// Keeps every bullet flying across the course above the people's heads.
  void KeepBulletsFlying() {
    for (int i = 0; i < bulletCount; ++i) {
      Engine::Ref<Game::Bullet>& b = bullets[static_cast<size_t>(i)];
      const Vector3 lane(-FIELD, 14 + static_cast<float>(i % 3), 10 + static_cast<float>(i) * 4);
      if (!b) {
        Engine::GameObject* o = Engine::Resources::Instantiate(Content::BulletTemplate::PATH, nullptr, lane,
                                                               Engine::LookRotation(Vector3(1, 0, 0)));
        b = o->GetComponent<Game::Bullet>();
      } else if (b->transform().Position().x > FIELD) {
        b->transform().SetPosition(lane);
      }
    }
  }

  /// Keeps the gun tumbling in the air above the start of the course.
  void KeepPlayerUp() {
    Engine::Transform& t = player->transform();
    if (t.Position().y > 9) return;
    t.SetPosition(Vector3(0, 14, 0));
    auto* rb = player->GetComponent<Engine::Rigidbody>();
    rb->SetVelocity(Vector3(0, 0, 0));
    rb->SetAngularVelocity(Vector3(Game::Player::START_SPIN, 0, 0));
  }

  void Frame() {
    KeepBulletsFlying();
    KeepPlayerUp();
    world.Step();
  }
};

// Arguments: people, bullets.
void BM_CourseFrame(benchmark::State& state) {
  const int people = static_cast<int>(state.range(0));
  CourseScene scene(people, static_cast<int>(state.range(1)));
  for (int i = 0; i < 60; ++i) scene.Frame();
  for (auto _ : state) scene.Frame();
  state.counters["objects"] = static_cast<double>(scene.world.ObjectCount());
  if (people == 160) Bench::CpuBudget(state, 400);
  if (people == 640) Bench::CpuBudget(state, 2500);
}
BENCHMARK(BM_CourseFrame)->Args({40, 20})->Args({160, 100})->Args({640, 400})->Unit(benchmark::kMicrosecond);

}  // namespace
