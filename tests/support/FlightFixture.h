#pragma once
// A headless world whose frames are one physics step (0.02 s), with the tuning record reloaded
// and the default test group applied, the service locator emptied, and recording stand-ins for
// the services the player and its gun reach: the player's record, the touch input and sounds.
// Builders make a gun body (Rigidbody, box collider, a controller) and flat road and trigger
// boxes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subject.h"
#include "game/bullets/Bullet.h"
#include "game/data/ABTestGroup.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "input/ITouchInputStreamService.h"
#include "services/ServiceLocator.h"
#include "services/sound/ISoundService.h"
#include "services/sound/Sound.h"
#include "tests/support/MemoryUserDataProvider.h"
#include "tests/support/TestWorld.h"

namespace Test {

/// Remembers every effect path played.
class RecordingSoundService final : public Game::ISoundService {
 public:
  std::vector<std::string> played;
  void PlayBgm(const std::string&, bool) override {}
  void PlaySe(const std::string& name, bool) override { played.push_back(name); }
  void StopSe(const std::string&) override {}
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }
};

/// A player's record held in memory.
/// Touch streams fed by hand.
class ScriptedTouchInput final : public HC::Reactive::Input::ITouchInputStreamService {
 public:
  Engine::Subject<Engine::Vector2> start, end, position;
  Engine::Observable<Engine::Vector2> TouchStartStream() const override { return start.AsObservable(); }
  Engine::Observable<Engine::Vector2> TouchEndStream() const override { return end.AsObservable(); }
  Engine::Observable<Engine::Vector2> TouchPositionStream() const override { return position.AsObservable(); }
  Engine::Observable<Engine::Vector2> TapStream() const override { return {}; }
  Engine::Observable<float> TapTimeStream() const override { return {}; }
  Engine::Observable<Engine::Vector2> SwipeStream() const override { return {}; }
  Engine::Observable<Engine::Vector2> Swipe4DirectionStream() const override { return {}; }
};

class FlightFixture {
 public:
  static constexpr float STEP = 0.02f;

  FlightFixture() : world(STEP) {
    world->GetTime().fixedDeltaTime = STEP;
    Game::ServiceLocator::Reset();
    Game::Sound::ResetSoundService();
    Game::ServiceLocator::Register<Game::ISoundService>(sounds);
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(userData);
    Game::ServiceLocator::Register<HC::Reactive::Input::ITouchInputStreamService>(touch);
    Game::Data::GameParameter::ResetInstance();
    Game::Data::ABTestGroup group;
    group.AssignTestGroupValuesEmpty();
    group.InitializeValues();
    Parameter().LoadABTestData(group);
    RegisterBullet();
  }
  ~FlightFixture() {
    Game::ServiceLocator::Reset();
    Game::Sound::ResetSoundService();
    Game::Data::GameParameter::ResetInstance();
    Engine::Templates::Unregister(BULLET);
  }

  static Game::Data::GameParameter& Parameter() { return Game::Data::GameParameter::Instance(); }
  Engine::PhysicsWorld& Physics() { return world->GetSystem<Engine::PhysicsWorld>(); }
  void Step(int frames = 1) { world.Step(frames); }
  void StepSeconds(double seconds) { world.StepSeconds(seconds); }

  /// An inactive object at `position` turned to look along `forward`, on the player's layer,
  /// with a body and a 0.4 x 0.6 x 1.2 box; add the components, then activate it.
  Engine::GameObject& GunBody(const Engine::Vector3& position, const Engine::Vector3& forward = {0, 0, 1}) {
    Engine::GameObject& o = world->CreateInactiveGameObject("Gun");
    o.SetLayer(8);
    o.transform().SetPositionAndRotation(position, Engine::LookRotation(forward));
    o.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(0.4f, 0.6f, 1.2f));
    o.AddComponent<Engine::Rigidbody>();
    return o;
  }
  /// A gun body with controller T firing BULLET, active.
  template <class T>
  T& Gun(const Engine::Vector3& position, const Engine::Vector3& forward = {0, 0, 1}) {
    Engine::GameObject& o = GunBody(position, forward);
    T& gun = o.AddComponent<T>();
    gun.bulletPrefab = Engine::TemplateRef(BULLET);
    o.SetActive(true);
    return gun;
  }
  /// A small kinematic bullet on the bullet layer.
  static constexpr const char* BULLET = "Test/Bullet";
  static void RegisterBullet() {
    Engine::Templates::Register(BULLET, [](Engine::GameObject& root) {
      root.SetLayer(9);
      root.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      root.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
      root.AddComponent<Game::Bullet>();
    });
  }
  /// A static box tagged `tag`, `trigger` or solid.
  Engine::GameObject& Box(const std::string& tag, const Engine::Vector3& center, const Engine::Vector3& size,
                          bool trigger = false, int layer = 0) {
    Engine::GameObject& o = world->CreateGameObject(tag);
    o.SetTag(tag);
    o.SetLayer(layer);
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }
  /// A road whose top is at y = `top`, 20 wide and 200 long from z = -100.
  Engine::GameObject& Road(float top = 0) { return Box("Road", {0, top - 0.5f, 0}, {20, 1, 200}); }

  TestWorld world;
  std::shared_ptr<RecordingSoundService> sounds = std::make_shared<RecordingSoundService>();
  std::shared_ptr<MemoryUserDataProvider> userData = std::make_shared<MemoryUserDataProvider>();
  std::shared_ptr<ScriptedTouchInput> touch = std::make_shared<ScriptedTouchInput>();
};

}  // namespace Test
