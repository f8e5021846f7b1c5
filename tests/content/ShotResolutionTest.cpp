// Shot resolution of the game manager: slow motion for lined-up shots, the routing of bullet
// contacts by tag and bullet type, the screen margin of contacts and explosions.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bullets/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/level/GoalBox.h"
#include "game/level/GoalBoxesController.h"
#include "tests/content/LevelFixture.h"

namespace {

using Engine::Vector3;
using Game::GameManager;

// Sets up a camera and a game manager in a bare world. The tests call the manager's ray and
// contact methods directly, so each one decides exactly what is hit and where.
class ShotResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(540, 960);
    // A single size of 1 leaves no other size to choose, so the enemies' colliders stay at the
    // heights that the test rays rely on.
    Game::Data::GameParameter::Instance().EnemySizes = {1.0f};
    Engine::GameObject& cam = f.world->CreateGameObject("Camera");
    cam.transform().SetPosition({0, 2, -10});
    camera = &cam.AddComponent<Engine::Camera>();
    camera->SetFieldOfView(60);
    manager = &f.world->CreateGameObject("GameManager").AddComponent<GameManager>();
    manager->gameCamera = camera;
  }

  // An enemy at z with a 2-unit body box and a head sphere (radius 0.3) at 1.8 that sticks out
  // 0.5 above the body.
  Game::Enemy& MakeEnemy(float z, Game::Data::PersonType kind = Game::Data::PersonType::Dance, float x = 0) {
    // Built inactive and switched on last, so that the head collider and the person type are
    // already set when the enemy becomes active.
    Engine::GameObject& root = f.world->CreateInactiveGameObject("Enemy");
    root.SetTag("Person");
    root.transform().SetPosition({x, 0, z});
    auto& body = root.AddComponent<Engine::BoxCollider>();
    // The box spans y 0 to 1.6 and the head sphere 1.5 to 2.1. A level ray at 1.5 therefore meets
    // both, one at 2.0 only the head and one at 0.8 only the body.
    body.SetCenter({0, 0.8f, 0});
    body.SetSize({1, 1.6f, 1});
    Engine::GameObject& head = f.world->CreateGameObject("Head", &root.transform());
    head.SetTag("PersonHead");
    head.transform().SetLocalPosition({0, 1.8f, 0});
    auto& sphere = head.AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(0.3f);
    auto& enemy = root.AddComponent<Game::Enemy>();
    enemy.headCollider = &sphere;
    enemy.personType = kind;
    root.SetActive(true);
    return enemy;
  }
  Engine::GameObject& MakeRoad(const Vector3& center, const Vector3& size) {
    Engine::GameObject& road = f.world->CreateGameObject("Road");
    road.SetTag("Road");
    road.transform().SetPosition(center);
    road.AddComponent<Engine::BoxCollider>().SetSize(size);
    return road;
  }
  Game::Bullet& MakeBullet(const Vector3& at, bool explosive = false) {
    Engine::GameObject& object = f.world->CreateInactiveGameObject("Bullet");
    object.transform().SetPosition(at);
    // A kinematic body is not moved by gravity or forces, so the bullet stays where the test puts
    // it while the world steps.
    object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& bullet = object.AddComponent<Game::Bullet>();
    bullet.bulletType = explosive ? Game::Data::BulletType::Explosive : Game::Data::BulletType::Normal;
    object.SetActive(true);
    return bullet;
  }
  // Builds the contact by hand, so no bullet has to fly. The point is free to lie anywhere, even
  // away from the touched object, which the screen margin tests make use of.
  static Engine::Collision Contact(Engine::GameObject& touched, const Vector3& point) {
    Engine::Collision c;
    c.gameObject = &touched;
    c.collider = touched.GetComponent<Engine::Collider>();
    c.contacts.push_back({point, Vector3(0, 0, -1), 0});
    return c;
  }
  // A ray from the camera's height along +z at height y (the head's height: 1.8).
  static Engine::Ray Level(float y) { return Engine::Ray({0, y, -10}, {0, 0, 1}); }
  static bool Slow() { return Engine::Time::TimeScale() < 1; }

  ::Test::LevelFixture f;
  Engine::Camera* camera = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(ShotResolutionTest, AHeadInLineSlowsTimeForOneRealSecond) {
  Game::Enemy& enemy = MakeEnemy(10);
  f.world.Step(2);
  manager->CheckSlowMotion(Level(1.5f));  // head and body on the line
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.05f);
  // The physics step shrinks with the time scale, 0.02 * 0.05 = 0.001, so physics still runs as
  // many steps per real second as before.
  EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.001f);
  ASSERT_EQ(manager->slowMoCache.size(), 1u);
  // The cache holds the enemy's root object and not the head that the ray hit.
  EXPECT_EQ(manager->slowMoCache[0].Get(), &enemy.gameObject());
  f.world.StepSeconds(0.9);
  EXPECT_TRUE(Slow()) << "one second of real time, whatever the time scale";
  // 1.05 s of real time in all, just past the one second. Both the time scale and the physics step
  // must be back to normal.
  f.world.StepSeconds(0.15);
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
  EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);

  // The cache: no second slow motion until a bullet touches the enemy's own object.
  manager->CheckSlowMotion(Level(1.5f));
  EXPECT_FALSE(Slow());
  Game::Bullet& bullet = MakeBullet({0, 1.5f, 5});
  Engine::Collision away = Contact(enemy.gameObject(), {0, 1.5f, 9.5f});
  away.contacts[0].point = Vector3(0, 200, 9.5f);  // off screen: ignored, but still clears the cache
  manager->HandleBulletContact(bullet, away);
  EXPECT_TRUE(manager->slowMoCache.empty());
  EXPECT_FALSE(enemy.IsDead());
  // The same ray that was ignored a moment ago slows time again, now that the contact has emptied
  // the cache.
  manager->CheckSlowMotion(Level(1.5f));
  EXPECT_TRUE(Slow());
}

TEST_F(ShotResolutionTest, RaysThatDoNotSlowTime) {
  struct Case {
    const char* name;
    float rayHeight;
    bool roadInFront;
    Game::Data::PersonType kind;
    float x;
  };
  const Case cases[] = {
      {"road before the head", 1.5f, true, Game::Data::PersonType::Dance, 0},
      {"a head whose body is not on the ray", 2.0f, false, Game::Data::PersonType::Dance, 0},
      {"a body without its head", 0.8f, false, Game::Data::PersonType::Dance, 0},
      {"a shielded enemy", 1.5f, false, Game::Data::PersonType::Shield, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::Enemy& enemy = MakeEnemy(10, c.kind, c.x);
    // The road box covers z 4.5 to 5.5 and y -1 to 3, so it stands across the ray at 1.5 before
    // the enemy at z 10.
    Engine::GameObject* road = c.roadInFront ? &MakeRoad({0, 1, 5}, {4, 4, 1}) : nullptr;
    f.world.Step(2);
    manager->CheckSlowMotion(Level(c.rayHeight));
    EXPECT_FALSE(Slow());
    EXPECT_TRUE(manager->slowMoCache.empty());
    // Removed at once, so that the next case's ray meets only the objects of its own case.
    f.world->DestroyImmediate(enemy.gameObject());
    if (road) f.world->DestroyImmediate(*road);
  }
  // Hits off the screen do not count: an enemy far to the side, hit by a ray along x.
  Game::Enemy& aside = MakeEnemy(10, Game::Data::PersonType::Dance, 400);
  f.world.Step(2);
  // The ray passes through head and body, as in the case that does slow time. Only the position
  // differs: 400 to the side at a depth of 20 is about 87 degrees off the view axis.
  manager->CheckSlowMotion(Engine::Ray({300, 1.5f, 10}, {1, 0, 0}));
  EXPECT_FALSE(Slow());
  (void)aside;
}

TEST_F(ShotResolutionTest, TheGoalTowerClosesTheGateForOneAndAHalfRealSeconds) {
  Game::Level* level = f.Generate(Game::LevelRandomParameter{}, 0, 1);
  level->transform().SetPosition({0, 0, 30 - static_cast<float>(level->length)});  // the tower at z 40
  f.world.Step(2);
  // The state of a running game. The slow motion for the tower closes the input gate and later
  // sets it from isGameStarted.
  manager->isGameStarted = true;
  manager->isInputEnabled = true;
  const double gameStart = Engine::Time::GameTimeDouble();
  manager->CheckSlowMotion(Level(1.0f));
  EXPECT_TRUE(Slow());
  EXPECT_FALSE(manager->isInputEnabled);
  ASSERT_EQ(manager->slowMoCache.size(), 1u);
  // The tower is cached by its root, so all of its boxes count as one target.
  EXPECT_EQ(manager->slowMoCache[0].Get(), &level->goalBoxesController->root->gameObject());
  f.world.StepSeconds(1.4);
  EXPECT_FALSE(manager->isInputEnabled);
  // 1.4 s of real time is only 0.07 s of game time, so a timer on game time would hold the gate
  // shut far too long.
  EXPECT_NEAR(Engine::Time::GameTimeDouble() - gameStart, 1.4 * 0.05, 0.005) << "game time runs at 5 %";
  f.world.StepSeconds(0.15);
  EXPECT_TRUE(manager->isInputEnabled) << "restored to isGameStarted";
  // Ended meanwhile: the gate stays closed.
  manager->slowMoCache.clear();
  // Needs the cache cleared first, since a cached tower starts no second slow motion.
  manager->CheckSlowMotion(Level(1.0f));
  // Changed while time is still slow. The gate takes the value that isGameStarted has at the end,
  // not the one it had at the start.
  manager->isGameStarted = false;
  f.world.StepSeconds(1.6);
  EXPECT_FALSE(manager->isInputEnabled);
}

TEST_F(ShotResolutionTest, ContactsOnScreenWithinTheMargin) {
  // Points at a viewport x of -0.05 and 1.05 count; -0.15 and 1.15 do not.
  const float depth = 10;
  for (const auto& [x, inside] : std::vector<std::pair<float, bool>>{
           {-0.05f, true}, {1.05f, true}, {-0.15f, false}, {1.15f, false}, {0.5f, true}}) {
    const Vector3 point = camera->ViewportToWorldPoint(Vector3(x, 0.5f, depth));
    // With margins of 0.1 the accepted range is -0.1 to 1.1, while the margin of 0 below accepts
    // only 0 to 1.
    EXPECT_EQ(manager->CheckIfInsideScreen(point, -0.1f, 0.1f, 0.1f, -0.1f), inside) << x;
    EXPECT_EQ(manager->CheckIfInsideScreen(point, 0), x >= 0 && x <= 1) << x;
  }
  for (const auto& [y, inside] : std::vector<std::pair<float, bool>>{{-0.08f, true}, {1.12f, false}}) {
    const Vector3 point = camera->ViewportToWorldPoint(Vector3(0.5f, y, depth));
    EXPECT_EQ(manager->CheckIfInsideScreen(point, 0.1f), inside) << y;
  }

  Game::Enemy& near = MakeEnemy(10);
  Game::Enemy& far = MakeEnemy(12);
  f.world.Step(2);
  Game::Bullet& bullet = MakeBullet({0, 1, 5});
  // Both contacts use the same bullet and the same kind of enemy. Only the viewport x differs:
  // -0.2 lies outside the 0.1 margin and -0.05 within it.
  manager->HandleBulletContact(bullet, Contact(far.gameObject(), camera->ViewportToWorldPoint({-0.2f, 0.5f, 20})));
  EXPECT_FALSE(far.IsDead());
  manager->HandleBulletContact(bullet, Contact(near.gameObject(), camera->ViewportToWorldPoint({-0.05f, 0.5f, 20})));
  EXPECT_TRUE(near.IsDead());
  // The contact off the screen is dropped before it is counted, so two contacts leave one hit.
  EXPECT_EQ(bullet.HitCount, 1);
}

TEST_F(ShotResolutionTest, RoutingByTagAndBulletType) {
  Game::Level* level = f.Generate(Game::LevelRandomParameter{}, 0, 1);
  level->transform().SetPosition({0, 0, 30 - static_cast<float>(level->length)});
  f.world.Step(2);
  const auto& boxes = level->goalBoxesController->GoalBoxes();
  std::vector<Game::HitReport> reports;
  level->goalBoxesController->OnHitStream().Subscribe([&](const Game::HitReport& r) { reports.push_back(r); });
  // The centre at -0.5 with a height of 1 puts the road surface at y 0, and its length covers z 0
  // to 40.
  Engine::GameObject& road = MakeRoad({0, -0.5f, 20}, {8, 1, 40});

  // A normal bullet: nothing on the road, a break on a goal box.
  Game::Bullet& normal = MakeBullet({0, 1, 20});
  manager->HandleBulletContact(normal, Contact(road, {0, 0, 20}));
  EXPECT_TRUE(reports.empty());
  Game::GoalBox& top = *boxes.back();
  manager->HandleBulletContact(normal, Contact(top.gameObject(), top.transform().Position() + Vector3(0, 0.1f, -3)));
  ASSERT_EQ(reports.size(), 1u);
  // The reported value is looked up by the index of the box that was touched, so hitting the top
  // box must give the top box's multiplier.
  EXPECT_EQ(reports[0].shotInfo.coinOrMultiplier,
            Game::Data::GameParameter::Instance().GoalBoxMultipliers[static_cast<size_t>(top.Index())]);

  // An explosive bullet on the road: an explosion of radius 10 around the bullet kills the
  // enemies in reach and breaks the first box that the overlap lists (the bottom one).
  Game::Level* second = f.Generate(Game::LevelRandomParameter{}, 0, 2);
  second->transform().SetPosition({0, 0, 30 - static_cast<float>(second->length)});
  reports.clear();
  // The first tower stands at the same spot and its subscription still writes to `reports`. It has
  // already reported once, so the single report expected below belongs to the second tower.
  second->goalBoxesController->OnHitStream().Subscribe([&](const Game::HitReport& r) { reports.push_back(r); });
  // Measured from the shell at z 38, this enemy is 2 away and the next one 18, on either side of
  // the radius of 10.
  Game::Enemy& inReach = MakeEnemy(36);
  Game::Enemy& outOfReach = MakeEnemy(20);
  f.world.Step(2);
  Game::Bullet& shell = MakeBullet({0, 1, 38}, true);
  manager->HandleBulletContact(shell, Contact(road, {0, 0, 38}));
  ASSERT_EQ(reports.size(), 1u) << "a tower reports once";
  EXPECT_EQ(reports[0].shotInfo.pos, second->goalBoxesController->GoalBoxes()[0]->transform().Position());
  EXPECT_TRUE(inReach.IsDead());
  EXPECT_FALSE(outOfReach.IsDead());
  // One contact counts as one hit, however many objects the explosion reaches.
  EXPECT_EQ(shell.HitCount, 1);
}

}  // namespace
