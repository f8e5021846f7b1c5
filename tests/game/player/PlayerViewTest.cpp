// The player's effects and sounds.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "game/player/PlayerView.h"
#include "tests/game/player/PlayerFixture.h"

namespace PlayerTest {
namespace {

using Engine::Vector3;

/// A player with a view whose effect templates are small named objects.
class ViewFixture : public PlayerFixture {
 public:
  // The templates must be registered before a shot or a death asks for them. Their builders add
  // nothing, so an effect is an empty object that tests find by the last part of its name.
  ViewFixture() {
    for (const char* name : {"Test/Flash", "Test/Spray", "Test/Break"})
      Engine::Templates::Register(name, [](Engine::GameObject&) {});
  }
  // The registry is static and outlives the fixture, so the names are taken out again.
  ~ViewFixture() {
    for (const char* name : {"Test/Flash", "Test/Spray", "Test/Break"}) Engine::Templates::Unregister(name);
  }

  // Builds the view's parts inside the setup callback of MakePlayer. The player reference exists
  // only once that call returns, so view.player is filled in afterwards, and it must be set before
  // the step that runs the view's Start.
  Game::PlayerView& MakeView(int gunId, Engine::Transform* parent = nullptr) {
    Game::PlayerView* made = nullptr;
    Game::Player& p = MakePlayer(gunId, {0, 0, 0}, {0, 0, 1}, [&](Engine::GameObject& o) {
      if (parent) o.transform().SetParent(parent, false);
      auto& model = world->CreateGameObject("Model", &o.transform());
      auto& anchor = world->CreateGameObject("Muzzle", &model.transform());
      // The muzzle is off the model's centre, so an effect placed at the gun's origin instead of
      // the muzzle fails the position checks.
      anchor.transform().SetLocalPosition({0, 0.2f, 0.8f});
      auto& hit = world->CreateGameObject("GotHit", &o.transform());
      // The effect objects begin inactive, so a test that finds one active knows it was switched
      // on later.
      hit.SetActive(false);
      // The puff has no parent, so it does not move along with the gun.
      auto& puff = world->CreateGameObject("Puff");
      puff.SetActive(false);
      Game::PlayerView& v = o.AddComponent<Game::PlayerView>();
      v.flashFxPrefab = Engine::TemplateRef("Test/Flash");
      v.flashSprayFxPrefab = Engine::TemplateRef("Test/Spray");
      v.breakFxPrefab = Engine::TemplateRef("Test/Break");
      v.flashFxAnchor = &anchor.transform();
      v.gunModel = &model;
      v.gotHitFx = &hit.AddComponent<Engine::ParticleSystem>();
      v.puffFx = &puff.AddComponent<Engine::ParticleSystem>();
      v.gunType = static_cast<Game::Data::GunType>(gunId);
      made = &v;
    });
    made->player = &p;
    player = &p;
    Step();  // the view subscribes in its Start
    return *made;
  }
  // Looks at root objects only, so a hit also shows that the object has no parent. Returns null
  // when no living root has the name.
  Engine::GameObject* FindRoot(const std::string& name) {
    for (Engine::GameObject* o : world->RootObjects())
      if (o->Name() == name && o->IsAlive()) return o;
    return nullptr;
  }
  // Null until MakeView has run.
  Game::Player* player = nullptr;
};

TEST(PlayerViewTest, EveryShotFlashesAtTheMuzzleSpraysAndSoundsByGun) {
  struct Case {
    int gunId;
    const char* sound;
  };
  for (const Case c : {Case{0, "Sounds/Se/shoot"}, Case{1, "Sounds/Se/shoot"}, Case{2, "Sounds/Se/shoot"},
                       Case{3, "Sounds/Se/launcher_shot"}}) {
    SCOPED_TRACE(c.gunId);
    ViewFixture f;
    Game::PlayerView& view = f.MakeView(c.gunId);
    // The gun is tilted 45 degrees up. If it were level, a flash with identity rotation and a
    // spray turned with the muzzle would look the same.
    f.player->transform().SetRotation(Engine::LookRotation({0, 1, 1}));
    f.Tap();
    Engine::Transform& anchor = *view.flashFxAnchor;
    ASSERT_EQ(anchor.ChildCount(), 1) << "one flash for the shot, whatever its pellet count";
    Engine::Transform& flash = *anchor.GetChild(0);
    EXPECT_EQ(flash.gameObject().Name(), "Flash");
    EXPECT_NEAR(glm::length(flash.LocalPosition()), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(flash.Forward(), Vector3(0, 0, 1)), 0, 1e-5f) << "world rotation identity";
    Engine::GameObject* spray = f.FindRoot("Spray");
    ASSERT_NE(spray, nullptr) << "not parented";
    EXPECT_NEAR(glm::distance(spray->transform().Position(), anchor.Position()), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(spray->transform().Forward(), anchor.Forward()), 0, 1e-5f);
    // Comparing the whole list also proves that the shot made a single sound and that the setup
    // made none.
    EXPECT_EQ(f.sounds->played, std::vector<std::string>{c.sound});
  }
}

TEST(PlayerViewTest, ABladeSoundsAndShowsTheHitEffect) {
  ViewFixture f;
  Game::PlayerView& view = f.MakeView(0);
  f.Box("Attack", f.player->transform().Position(), {50, 50, 50}, true, 13);
  f.Step();
  EXPECT_EQ(f.sounds->Count("Sounds/Se/attack_sword"), 1);
  EXPECT_TRUE(view.gotHitFx->gameObject().ActiveSelf());
  EXPECT_TRUE(view.gotHitFx->IsPlaying());
  // The blade box is still in place, so this step checks two things: staying inside a blade is
  // silent, and so is entering the sea.
  f.Box("Sea", f.player->transform().Position(), {50, 50, 50}, true);
  f.Step();
  EXPECT_EQ(f.sounds->Count("Sounds/Se/attack_sword"), 1) << "other triggers are quiet";
}

TEST(PlayerViewTest, RoadImpactsPuffAtMostOncePerTwoSecondsOfGameTime) {
  ViewFixture f;
  auto& road = f.Road(0);
  Game::PlayerView& view = f.MakeView(0);
  auto& roadShape = *road.GetComponent<Engine::Collider>();
  // The gun lies on the road; each re-enabling of the road is a new contact.
  f.player->transform().SetPosition({0, 0.5f, 0});
  std::vector<float> contactTimes;
  f.player->OnCollisionEnterStream()
      .Subscribe([&] { contactTimes.push_back(Engine::Time::GameTime()); })
      .AddTo(*f.player);
  int puffs = 0;
  // Contacts at 0.5 and 1.9 fall within two seconds of the first puff, and 3.0 within two seconds
  // of the one at 2.3. The contact at 4.5 comes 2.2 seconds after that, so it puffs again.
  for (float t : {0.0f, 0.5f, 1.9f, 2.3f, 3.0f, 4.5f}) {
    while (Engine::Time::GameTime() < t - 1e-4f) f.Step();
    // The road has to be missing for a full step, or switching it on again would not count as a
    // new contact.
    roadShape.SetEnabled(false);
    f.Step();
    roadShape.SetEnabled(true);
    f.Step(3);
    // A running total, counted through the impact sound, so each pass overwrites it.
    puffs = f.sounds->Count("Sounds/Se/road_impact");
  }
  // Makes sure the re-enabled road was really touched in time. Otherwise a low puff count could
  // come from missing contacts instead of the two-second limit. Small bounces may add more
  // contacts.
  ASSERT_GE(contactTimes.size(), 6u);
  EXPECT_EQ(puffs, 3) << "at about 0, 2.3 and 4.5 s";
  EXPECT_TRUE(view.puffFx->gameObject().ActiveSelf());
  EXPECT_NEAR(view.puffFx->transform().Position().y, 0, 0.05f) << "at the contact point on the road";
}

TEST(PlayerViewTest, DeathLeavesTheBreakEffectUnderThePlayersParentAndHidesTheGun) {
  ViewFixture f;
  auto& levelRoot = f.world->CreateGameObject("Level");
  levelRoot.transform().SetPosition({0, 0, 10});
  Game::PlayerView& view = f.MakeView(0, &levelRoot.transform());
  // Without gravity the gun stays near the place of its death, which the distance check below
  // relies on.
  f.player->GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
  auto& blade = f.Box("Attack", f.player->transform().Position(), {50, 50, 50}, true, 13);
  auto& shape = *blade.GetComponent<Engine::Collider>();
  // The blade is enabled from the start, so each pass begins with a hit. The model must still show
  // after none, one and two hits. The last switch-on is followed by no step, so there is no fourth
  // hit.
  for (int hit = 0; hit < 3; ++hit) {
    EXPECT_TRUE(view.gunModel->ActiveSelf());
    f.Step();
    shape.SetEnabled(false);
    f.Step();
    shape.SetEnabled(true);
  }
  EXPECT_FALSE(view.gunModel->ActiveSelf());
  // Searching from the level root shows that the effect hangs beside the player and not under it.
  Engine::Transform* fx = levelRoot.transform().Find("Break");
  ASSERT_NE(fx, nullptr);
  // The gun is knocked on after the effect is placed, so the two positions are close but not
  // equal.
  EXPECT_LT(glm::distance(fx->Position(), f.player->transform().Position()), 1.0f);
  EXPECT_NEAR(glm::distance(fx->Forward(), Vector3(0, 0, 1)), 0, 1e-5f);
}

}  // namespace
}  // namespace PlayerTest
