// What leaves the guns: single shots, the shotgun's pellets, the machine gun's burst, and the
// bullet indices of one player object.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/guns/LauncherController.h"
#include "game/guns/MachineGunController.h"
#include "game/guns/PistolController.h"
#include "game/guns/ShotgunController.h"
#include "tests/support/FlightFixture.h"

namespace {

using Engine::Vector3;

/// Every shot a gun emits, and in which order rays and bullets came.
struct ShotLog {
  // Entry n of rays and entry n of bullets belong to the same shot as long as the two streams
  // alternate, which order records as "rb" pairs.
  std::vector<Game::RayArray> rays;
  std::vector<Game::BulletArray> bullets;
  std::string order;
  // Both handlers capture this, so a log must stay at one address while its gun can fire. AddTo
  // ties the subscriptions to the gun, not to the log.
  explicit ShotLog(Game::GunController& gun) {
    gun.ShotDirectionStream()
        .Subscribe([this](const Game::RayArray& r) {
          rays.push_back(r);
          order += 'r';
        })
        .AddTo(gun);
    gun.BulletShotStream()
        .Subscribe([this](const Game::BulletArray& b) {
          bullets.push_back(b);
          order += 'b';
        })
        .AddTo(gun);
  }
  // Flattens the shots in firing order. It reads through the stored references, so call it while
  // the bullets still exist.
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const auto& shot : bullets)
      for (const auto& b : shot) out.push_back(b->Index);
    return out;
  }
};

// The dot product of two unit vectors can round to just above 1, where asin gives NaN; the clamp
// prevents that. A sine of 0.5 gives 30 degrees.
float Degrees(float sine) { return std::asin(std::clamp(sine, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg; }

TEST(ShotTest, ASingleShotIsOneRayFromTheGunThenOneBulletAtTheNozzleLookingAlongTheMuzzle) {
  ::Test::FlightFixture f;
  auto& gun = f.Gun<Game::PistolController>({2, 10, 30}, {0, 0.6f, 0.8f});
  auto& nozzle = f.world->CreateGameObject("Nozzle", &gun.transform());
  // The offset sets the nozzle apart from the gun's origin, so the checks below can tell where the
  // ray starts from where the bullet appears.
  nozzle.transform().SetLocalPosition({0, 0.1f, 0.7f});
  gun.nozzle = &nozzle.transform();
  ShotLog log(gun);
  gun.SpawnBullet();
  ASSERT_EQ(log.order, "rb");
  ASSERT_EQ(log.rays[0].size(), 1u);
  ASSERT_EQ(log.bullets[0].size(), 1u);
  const Engine::Ray& ray = log.rays[0][0];
  EXPECT_NEAR(glm::distance(ray.origin, Vector3(2, 10, 30)), 0, 1e-4f) << "from the gun object, not the nozzle";
  EXPECT_NEAR(glm::distance(ray.direction, Vector3(0, 0.6f, 0.8f)), 0, 1e-4f);
  const Engine::Transform& bullet = log.bullets[0][0]->transform();
  EXPECT_NEAR(glm::distance(bullet.Position(), nozzle.transform().Position()), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(bullet.Forward(), Vector3(0, 0.6f, 0.8f)), 0, 1e-4f);
  EXPECT_EQ(log.bullets[0][0]->Index, 0);
}

TEST(ShotTest, ShotgunPelletsSpreadVerticallyAndOnlyThoseAfterIndexDSideways) {
  struct Case {
    const char* name;
    Engine::Vector2 range;
    // The upper bound of range is exclusive: {3, 6} draws 3 to 5, and 2 extra make 5 to 7 pellets.
    // One pellet fewer than extra goes sideways, and none when extra is 0 or 1.
    int extra, fewest, most, sideways;
  };
  const Case cases[] = {
      {"3 to 5 plus 2", {3, 6}, 2, 5, 7, 1},
      {"plus 1: none sideways", {3, 6}, 1, 4, 6, 0},
      {"plus 0: none sideways", {3, 6}, 0, 3, 5, 0},
      {"equal bounds draw the bound", {4, 4}, 3, 7, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    // A turned gun, so that its right and up axes are not the world's.
    const Vector3 forward = glm::normalize(Vector3(0.3f, 0.4f, 0.8f));
    auto& gun = f.Gun<Game::ShotgunController>({0, 20, 40}, forward);
    gun.bulletCountRange = c.range;
    gun.extraBulletCount = c.extra;
    ShotLog log(gun);
    std::set<int> counts;
    // Enough shots for both the smallest and the largest count to turn up, which the checks on
    // counts rely on.
    for (int shot = 0; shot < 40; ++shot) gun.SpawnBullet();
    const Vector3 right = gun.transform().Right(), up = gun.transform().Up();
    for (size_t shot = 0; shot < log.rays.size(); ++shot) {
      const auto& rays = log.rays[shot];
      ASSERT_EQ(rays.size(), log.bullets[shot].size());
      counts.insert(static_cast<int>(rays.size()));
      int sideways = 0;
      for (const Engine::Ray& ray : rays) {
        // The dot product with a unit axis is the sine of the angle out of the plane across that
        // axis, so this limits the spread to 30 degrees with a little room for rounding.
        EXPECT_LE(std::abs(Degrees(glm::dot(ray.direction, up))), 30.01f);
        EXPECT_LE(std::abs(Degrees(glm::dot(ray.direction, right))), 30.01f);
        // With both sines at their limit of 0.5 the forward part is sqrt(1 - 0.25 - 0.25) = 0.707,
        // just above this bound.
        EXPECT_GT(glm::dot(ray.direction, forward), 0.7f);
        sideways += std::abs(glm::dot(ray.direction, right)) > 1e-4f;
      }
      EXPECT_EQ(sideways, c.sideways);
      // The sideways pellets are the last ones.
      for (int i = 0; i < static_cast<int>(rays.size()) - c.sideways; ++i)
        EXPECT_NEAR(glm::dot(rays[static_cast<size_t>(i)].direction, right), 0, 1e-4f);
    }
    EXPECT_EQ(*counts.begin(), c.fewest);
    EXPECT_EQ(*counts.rbegin(), c.most);
    EXPECT_EQ(log.order.substr(0, 4), "rbrb");
  }
}

TEST(ShotTest, BulletIndicesAreConsecutiveAcrossShotsAndPellets) {
  ::Test::FlightFixture f;
  auto& shotgun = f.Gun<Game::ShotgunController>({0, 20, 0});
  ShotLog log(shotgun);
  for (int i = 0; i < 5; ++i) {
    // The flight calls between the shots must leave the numbering alone.
    shotgun.SetVelocity();
    shotgun.SetAngularVelocity();
    shotgun.SpawnBullet();
  }
  const std::vector<int> indices = log.Indices();
  // Five shots have to give at least five pellets each on average, so the numbering is checked
  // within shots as well as between them.
  ASSERT_GE(indices.size(), 25u);
  for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], static_cast<int>(i));
  // After the last shot the counter holds the next free index, which equals the number of bullets
  // fired.
  EXPECT_EQ(shotgun.BulletIndex(), static_cast<int>(indices.size()));

  auto& other = f.Gun<Game::LauncherController>({5, 20, 0});
  ShotLog otherLog(other);
  other.SpawnBullet();
  EXPECT_EQ(otherLog.Indices(), std::vector<int>{0}) << "every player object counts from 0";
}

class MachineGunTest : public ::testing::Test {
 protected:
  ::Test::FlightFixture f;
  // Members are initialised in the order they are declared: the gun needs f, and the log needs the
  // gun, so keep this order.
  Game::MachineGunController& gun = f.Gun<Game::MachineGunController>({0, 400, 0});
  ShotLog log{gun};
  int Shots() const { return static_cast<int>(log.rays.size()); }
};

TEST_F(MachineGunTest, AOneSecondHoldAt70msFiresTheFirstBulletAndFourteenMore) {
  // The expected counts in this fixture are worked out for 70 ms; another interval would change
  // them all.
  ASSERT_EQ(f.Parameter().machineGunShotInterval, 70);
  gun.SpawnBullet();
  EXPECT_EQ(Shots(), 1);
  EXPECT_TRUE(gun.IsBursting());
  f.StepSeconds(1.0);
  f.touch->end.OnNext({0, 0});
  EXPECT_FALSE(gun.IsBursting());
  f.StepSeconds(1.0);
  // The first shot comes at once, then 1000 / 70 = 14.3 gives 14 ticks, the last at 0.98 s. The
  // second after the touch end adds none.
  EXPECT_EQ(Shots(), 15);
  const std::vector<int> indices = log.Indices();
  for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], static_cast<int>(i));
}

TEST_F(MachineGunTest, TheBurstRunsOnGameTimeSoSlowMotionSlowsIt) {
  gun.SpawnBullet();
  Engine::Time::SetTimeScale(0.5f);
  f.StepSeconds(1.0);  // half a second of game time
  f.touch->end.OnNext({0, 0});
  // Half a second of game time holds seven ticks, the last at 0.49 s; on real time there would be
  // 14.
  EXPECT_EQ(Shots(), 1 + 7);
}

TEST_F(MachineGunTest, BurstShotsLeaveTheFlightAlone) {
  gun.SetVelocity();
  gun.SetAngularVelocity();
  gun.SpawnBullet();
  auto& rb = *gun.GetComponent<Engine::Rigidbody>();
  // The first shot and the calls before it may have moved the gun. Zeroing both velocities and
  // turning off both kinds of gravity leaves the burst as the thing under test.
  rb.SetVelocity({0, 0, 0});
  rb.SetAngularVelocity({0, 0, 0});
  gun.GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
  f.Parameter().gunParameters[2]->GravityMultiplier = 0;
  f.StepSeconds(0.5);
  // Makes sure the burst was really running; without shots the velocity checks would pass for
  // nothing.
  EXPECT_GT(Shots(), 5);
  EXPECT_NEAR(glm::length(rb.Velocity()), 0, 1e-4f);
  EXPECT_NEAR(glm::length(rb.AngularVelocity()), 0, 1e-4f);
}

TEST_F(MachineGunTest, StopANewTapOrDestructionEndTheBurst) {
  gun.SpawnBullet();
  f.StepSeconds(0.1);   // one tick, at 0.07
  gun.SpawnBullet();    // ends the first burst and starts its own
  f.StepSeconds(0.68);  // ticks at 0.17 ... 0.73
  // First shot, its tick at 0.07, second shot, then nine ticks. A first timer still running would
  // add ten more, from 0.14 to 0.77.
  EXPECT_EQ(Shots(), 1 + 1 + 1 + 9) << "one timer at a time";
  gun.Stop();
  EXPECT_FALSE(gun.IsBursting());
  f.StepSeconds(0.5);
  EXPECT_EQ(Shots(), 12);

  gun.SpawnBullet();
  f.StepSeconds(0.1);
  EXPECT_EQ(Shots(), 14);
  // The timer must end with its object. The log keeps its own lists, so Shots() still works
  // afterwards, but gun must not be used again.
  f.world->Destroy(gun.gameObject());
  f.StepSeconds(0.5);
  EXPECT_EQ(Shots(), 14);
}

TEST_F(MachineGunTest, ATouchEndWithoutABurstDoesNothing) {
  f.touch->end.OnNext({0, 0});
  gun.SpawnBullet();
  f.StepSeconds(0.3);
  // The early touch end must not cancel the later burst: 300 / 70 gives four ticks, the last at
  // 0.28 s.
  EXPECT_EQ(Shots(), 1 + 4);
}

}  // namespace
