// Cost of one whole machine-gun burst in simulated time (null renderer): the machine-gun player
// held in place before a row of 20 people on the road, a tap, 2 s of holding at the tuning
// record's interval (29 bullets at 70 ms), the release, and 1 s more while the last bullets fly
// out, with every bullet contact routed to the person it touched as the game's shot resolution
// does. One iteration is the whole 3 s run (180 frames of 1/60 s), built afresh.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/ContentTemplates.h"
#include "content/templates/EnemyTemplate.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subject.h"
#include "game/bullets/Bullet.h"
#include "game/data/ABTestGroup.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "input/ITouchInputStreamService.h"
#include "services/ServiceLocator.h"
#include "tests/support/MemoryUserDataProvider.h"

namespace {

using Engine::Vector3;

// Each benchmark iteration builds a BurstRun: a simulated world, stub services, a row of people
// and one player. The player is driven only through streams: a tap enters through the taps
// subject, the release through the touch service, and the people receive a player position before
// every frame. Shots come back on the player's bullet stream, and Route turns their contacts into
// hits, which feed the counters. Prepare must run once beforehand, because building the scene
// instantiates registered templates and the run shares its process-wide settings.
constexpr int ENEMIES = 20;

// Only the touch-end stream carries events; the others are default-made observables that this
// class never feeds. Burst ends the hold by pushing into end directly.
class Touch final : public HC::Reactive::Input::ITouchInputStreamService {
 public:
  Engine::Subject<Engine::Vector2> end;
  Engine::Observable<Engine::Vector2> TouchStartStream() const override { return {}; }
  Engine::Observable<Engine::Vector2> TouchEndStream() const override { return end.AsObservable(); }
  Engine::Observable<Engine::Vector2> TouchPositionStream() const override { return {}; }
  Engine::Observable<Engine::Vector2> TapStream() const override { return {}; }
  Engine::Observable<float> TapTimeStream() const override { return {}; }
  Engine::Observable<Engine::Vector2> SwipeStream() const override { return {}; }
  Engine::Observable<Engine::Vector2> Swipe4DirectionStream() const override { return {}; }
};

struct BurstRun {
  // Declared first, so it is destroyed last, after the subjects below it.
  Engine::World world{std::make_unique<Engine::SimulatedClock>(1.0 / 60.0)};
  std::shared_ptr<Touch> touch = std::make_shared<Touch>();
  Engine::Subject<Engine::Vector2> taps;
  // Given to the player but never fired here, so no level end cuts the burst short.
  Engine::Subject<Engine::Unit> levelEnd;
  Engine::Subject<Vector3> playerPosition;
  int bullets = 0;
  int kills = 0;

  BurstRun() {
    Engine::Random::InitState(11);
    Game::ServiceLocator::Register<HC::Reactive::Input::ITouchInputStreamService>(touch);
    auto record = std::make_shared<::Test::MemoryUserDataProvider>();
    record->data.currentGunId = static_cast<int>(Game::Data::GunType::Machinegun);
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(record);
    Engine::GameObject& road = world.CreateGameObject("Road");
    road.SetTag("Road");
    road.transform().SetPosition(Vector3(0, -0.5f, 60));
    road.AddComponent<Engine::BoxCollider>().SetSize(Vector3(20, 1, 200));
    for (int i = 0; i < ENEMIES; ++i) {
      const Vector3 at(0, 0, 12 + static_cast<float>(i) * 5);
      Engine::GameObject* o = Engine::Resources::Instantiate(Content::EnemyTemplate::PATH, nullptr, at,
                                                             Engine::AngleAxis(180, Vector3(0, 1, 0)));
      auto* enemy = o->GetComponent<Game::Enemy>();
      enemy->personType = i % 2 ? Game::Data::PersonType::Dance : Game::Data::PersonType::Gun;
      enemy->UpdateType();
      enemy->InitializeStream(playerPosition.AsObservable());
      enemy->OnHitStream().Subscribe([this] { ++kills; }).AddTo(*enemy);
    }
    Engine::GameObject* o =
        Engine::Templates::Instantiate(Content::PlayerTemplate::PathOf(Game::Data::GunType::Machinegun));
    o->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);  // held in place, muzzle along the row
    o->transform().SetPositionAndRotation(Vector3(0, 3, 0), Engine::Quaternion(1, 0, 0, 0));
    auto* player = o->GetComponent<Game::Player>();
    player->InitializeStream(taps.AsObservable(), levelEnd.AsObservable());
    player->BulletShotStream()
        .Subscribe([this](const Game::BulletArray& shot) {
          for (const auto& b : shot) Route(*b);
        })
        .AddTo(*player);
    Engine::GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
    cam.transform().SetPosition(Vector3(12, 10, -8));
    cam.transform().LookAt(Vector3(0, 2, 40));
    cam.AddComponent<Engine::Camera>();
  }
  ~BurstRun() { Game::ServiceLocator::Reset(); }

  /// A normal bullet's contact with a person is a hit on that person.
  void Route(Game::Bullet& bullet) {
    // Counts bullets as they are fired, whether or not they touch anyone.
    ++bullets;
    Engine::Ref<Game::Bullet> ref(&bullet);
    bullet.OnCollisionEnterStream()
        .Subscribe([ref](const Engine::Collision& c) {
          // The handler runs later than the shot, so the bullet reference is tested again, and an
          // empty contact list is rejected before front() is read. The tagged object may be a
          // child of the person, hence the search through its parents.
          if (!ref || !c.gameObject || c.contacts.empty() || !c.gameObject->CompareTag("Person")) return;
          if (auto* enemy = c.gameObject->GetComponentInParent<Game::Enemy>())
            enemy->Hit(*ref, c.contacts.front().point, c.contacts.front().normal);
        })
        .AddTo(bullet);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Sent before the step, so the people have the position for that frame; it matches the point
      // where the player is held.
      playerPosition.OnNext(Vector3(0, 3, 0));
      world.Step();
    }
  }

  // The hold is 120 frames, 120 / 60 = 2 s, and the 60 after the release give 1 s. Without the
  // release event the simulated finger would stay down.
  void Burst() {
    taps.OnNext(Engine::Vector2(270, 480));
    Frames(120);
    touch->end.OnNext(Engine::Vector2(270, 480));
    Frames(60);
  }
};

void Prepare() {
  Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
  // The project's layer names ("Person", "Bullet", ...), as the program reads them at start.
  Engine::LayerSettings::Load();
  Content::ContentTemplates::RegisterAll();
  // Drops the shared instance before the test group's values are loaded, so earlier parameters do
  // not carry over.
  Game::Data::GameParameter::ResetInstance();
  Game::Data::ABTestGroup group;
  group.AssignTestGroupValuesEmpty();
  group.InitializeValues();
  Game::Data::GameParameter::Instance().LoadABTestData(group);
}

void BM_MachineGunBurst2sThroughARowOf20(benchmark::State& state) {
  Prepare();
  int bullets = 0, kills = 0;
  for (auto _ : state) {
    // Building the scene, the 30 settling frames (0.5 s) and the teardown are kept out of the
    // measured time; only Burst is timed.
    state.PauseTiming();
    auto run = std::make_unique<BurstRun>();
    run->Frames(30);  // the people settle into their states
    state.ResumeTiming();
    run->Burst();
    state.PauseTiming();
    // Copied before the run is destroyed; the reported counters are therefore those of the last
    // iteration, not a sum.
    bullets = run->bullets;
    kills = run->kills;
    // Destroying the run here keeps its cost untimed and resets the locator before the next run
    // registers its services.
    run.reset();
    state.ResumeTiming();
  }
  state.counters["bullets"] = bullets;
  state.counters["kills"] = kills;
}
BENCHMARK(BM_MachineGunBurst2sThroughARowOf20)->Unit(benchmark::kMillisecond);

}  // namespace
