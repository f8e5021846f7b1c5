/*
 * Runs particle systems in a test world with a fixed frame time, so each expected count follows
 * from the number of steps. Each test fills a ParticleSettings, adds a ParticleSystem to an
 * object, steps the world and reads the particles or the playing state. Covered are emission,
 * looping, lifetime, stopping, removal of the finished object, shapes, changes over lifetime and
 * frozen time. Start values are often given as one number instead of a range, to make the results
 * exact.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// A one-shot burst: no rate, 0.5 s cycle, lifetimes between 0.2 and 0.4 s.
ParticleSettings Burst(int count, ParticleStopAction stop = ParticleStopAction::None) {
  ParticleSettings s;
  s.looping = false;
  s.duration = 0.5f;
  s.rateOverTime = 0;
  // A burst is a time within the cycle followed by a particle count.
  s.bursts = {{0, count}};
  s.startLifetime = FloatRange(0.2f, 0.4f);
  s.stopAction = stop;
  return s;
}

TEST(ParticleSystem, BurstsRatesAndTheCap) {
  struct Case {
    const char* name;
    std::vector<ParticleBurst> bursts;
    float rate;
    int maxParticles;
    int afterNineFrames;
  };
  // 0.1 s frames for 0.9 s of a looping 1 s cycle, lifetimes of 5 s (nothing dies).
  const Case cases[] = {
      {"one burst", {{0, 12}}, 0, 1000, 12}, {"two bursts", {{0.5f, 3}, {0, 5}}, 0, 1000, 8},
      {"rate only", {}, 20, 1000, 18},       {"burst and rate", {{0, 5}}, 10, 1000, 14},
      {"capped", {{0, 50}}, 0, 30, 30},
  };
  for (const Case& c : cases) {
    ::Test::TestWorld world(0.1);
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.bursts = c.bursts;
    s.rateOverTime = c.rate;
    s.maxParticles = c.maxParticles;
    s.startLifetime = 5.0f;
    auto& ps = world->CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
    world.Step(9);  // 0.9 s: the second cycle has not begun
    EXPECT_EQ(ps.ParticleCount(), c.afterNineFrames) << c.name;
    EXPECT_TRUE(ps.IsPlaying()) << c.name;
  }
}

TEST(ParticleSystem, LoopingRepeatsItsBursts) {
  ::Test::TestWorld world(0.1);
  ParticleSettings s;
  s.duration = 1.0f;
  s.rateOverTime = 0;
  // Looping is not set here, so the expected 3 * 4 = 12 particles rely on it being the default. A
  // lifetime of 10 s outlasts the 2.5 s run, so no particle is lost from the count.
  s.bursts = {{0, 4}};
  s.startLifetime = 10.0f;
  auto& ps = world->CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
  world.Step(25);  // cycles starting at 0, 1 and 2 s
  EXPECT_EQ(ps.ParticleCount(), 12);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetimeAndPlayingEnds) {
  ::Test::TestWorld world(0.05);
  auto& ps = world->CreateGameObject("Fx").AddComponent<ParticleSystem>(Burst(20));
  world.Step();
  ASSERT_EQ(ps.ParticleCount(), 20);
  for (const auto& p : ps.Particles()) {
    EXPECT_GE(p.lifetime, 0.2f);
    EXPECT_LE(p.lifetime, 0.4f);
  }
  world.Step(3);  // 0.2 s of age: none has outlived its lifetime yet (or only just)
  EXPECT_GT(ps.ParticleCount(), 0);
  world.Step(5);  // 0.45 s: all gone, and the 0.5 s cycle is over at 0.5 s
  EXPECT_EQ(ps.ParticleCount(), 0);
  // Eleven steps make 0.55 s, just past the cycle. Emitting ends with the cycle, whereas playing
  // also needs the last particle to be gone.
  world.Step(2);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesParticles) {
  ::Test::TestWorld world(0.1);
  ParticleSettings s;
  s.rateOverTime = 10;
  s.startLifetime = 1.0f;
  auto& ps = world->CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
  world.Step(5);
  const int live = ps.ParticleCount();
  EXPECT_GT(live, 0);
  ps.Stop();
  // At 0.6 s no particle has reached its 1 s lifetime, so the system must still count as playing
  // although it no longer emits.
  world.Step();
  EXPECT_LE(ps.ParticleCount(), live);
  EXPECT_TRUE(ps.IsPlaying());  // particles still alive
  EXPECT_FALSE(ps.IsEmitting());
  // Clearing acts at once: the count is read without another step.
  ps.Stop(true, true);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  // A stopped and cleared system can be started again; 0.2 s at rate 10 is enough for new
  // particles.
  ps.Play();
  world.Step(2);
  EXPECT_GT(ps.ParticleCount(), 0);
}

TEST(ParticleSystem, RemovesItsObjectWhenFinishedAfterItsChildren) {
  ::Test::TestWorld world(0.05);
  GameObject& root = world->CreateGameObject("Fx");
  root.AddComponent<ParticleSystem>(Burst(5, ParticleStopAction::Destroy));
  GameObject& child = world->CreateGameObject("Sparks", &root.transform());
  ParticleSettings longer = Burst(5);
  // The child's particles live 0.4 s at most, so it is the longer cycle, not a living particle,
  // that keeps it playing and the root in place.
  longer.duration = 1.5f;  // the child plays on after the root's own particles died
  child.AddComponent<ParticleSystem>(longer);
  // The handle turns false once the object is destroyed, when the plain reference `root` may no
  // longer be used.
  Ref<GameObject> handle(&root);
  world.Step(16);  // 0.8 s: the root has finished, the child has not
  EXPECT_TRUE(handle);
  world.Step(20);  // 1.8 s
  EXPECT_FALSE(handle);
}

TEST(ParticleSystem, ShapesAndSimulationSpace) {
  ::Test::TestWorld world(0.1);
  struct Case {
    ParticleShape shape;
    SimulationSpace space;
  };
  const Case cases[] = {{ParticleShape::Cone, SimulationSpace::World},
                        {ParticleShape::Sphere, SimulationSpace::Local},
                        {ParticleShape::Point, SimulationSpace::World}};
  for (const Case& c : cases) {
    GameObject& go = world->CreateGameObject("Fx");
    go.transform().SetPosition({10, 0, 0});
    ParticleSettings s = Burst(200);
    s.shape = c.shape;
    s.simulationSpace = c.space;
    s.radius = 1.0f;
    s.angle = 20.0f;
    s.startSpeed = 1.0f;
    // Replaces the short lifetimes from Burst so that all particles survive both steps.
    s.startLifetime = 5.0f;
    auto& ps = go.AddComponent<ParticleSystem>(s);
    world.Step();
    go.transform().SetPosition({20, 0, 0});  // moves after emission
    world.Step();
    // World particles keep positions in world space, measured from where the object stood when
    // they were emitted. Local ones are relative to the object, so their base is the origin
    // wherever it moves.
    const Vector3 base = c.space == SimulationSpace::World ? Vector3(10, 0, 0) : Vector3(0);
    for (const auto& p : ps.Particles()) {
      const Vector3 d = p.position - base;
      // Needs a velocity other than zero, which the start speed of 1 provides.
      const Vector3 dir = glm::normalize(p.velocity);
      if (c.shape == ParticleShape::Cone) {
        EXPECT_GE(dir.z, std::cos(20.0f * Mathf::Deg2Rad) - 1e-4f);  // within the cone around +z
        // The emission radius of 1 plus the 0.1 units a particle can travel in one step.
        EXPECT_LE(glm::length(Vector3(d.x, d.y, 0)), 1.0f + 0.1f);
      } else if (c.shape == ParticleShape::Sphere) {
        EXPECT_LE(glm::length(d), 1.0f + 0.1f + 1e-4f);
      } else {
        EXPECT_NEAR(glm::length(d), 0.1f, 1e-3f);  // one 0.1 s step at speed 1 from the point
      }
    }
    // Local particles move with the object; world ones stayed behind.
    const Vector3 centre = ps.WorldBounds().Center();
    EXPECT_NEAR(centre.x, c.space == SimulationSpace::Local ? 20.0f : 10.0f, 0.5f);
  }
}

TEST(ParticleSystem, ColourAndSizeOverLifetimeAndGravity) {
  ::Test::TestWorld world(0.1);
  ParticleSettings s = Burst(1);
  s.startLifetime = 1.0f;
  s.startSpeed = 0.0f;
  s.startSize = 2.0f;
  s.startColor = Colors::Red;
  s.colorOverLifetime = Gradient::Between(Colors::White, Color(1, 1, 1, 0));
  s.sizeOverLifetime = Curve::Linear(1, 0);
  s.gravityModifier = 1.0f;
  s.simulationSpace = SimulationSpace::World;
  auto& ps = world->CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
  world.Step();   // emitted at age 0
  world.Step(5);  // age 0.5
  ASSERT_EQ(ps.ParticleCount(), 1);
  // At half the lifetime the start values are multiplied by the curves: alpha 1 * 0.5 = 0.5 and
  // size 2 * 0.5 = 1. The start speed is 0, so the whole velocity comes from gravity.
  const auto& p = ps.Particles()[0];
  EXPECT_NEAR(p.color.r, 1.0f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 1.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST(ParticleSystem, TimeScaleZeroFreezesIt) {
  ::Test::TestWorld world(0.1);
  ParticleSettings s;
  s.rateOverTime = 10;
  auto& ps = world->CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
  world.Step(3);
  const int n = ps.ParticleCount();
  // Steps still run but scaled time stands still; five normal frames at rate 10 would emit about
  // five more particles.
  world->GetTime().timeScale = 0;
  world.Step(5);
  EXPECT_EQ(ps.ParticleCount(), n);
}

}  // namespace
