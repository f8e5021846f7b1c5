// Physics step and query costs. Run in the optimised desktop build:
//   cmake --preset desktop && cmake --build build/desktop --target bench_physics
//   build/desktop/bench/bench_physics --benchmark_min_time=2
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace Engine;

/// A kinematic bullet flying along +x through the box field, wrapping back to its start.
class Sweeper final : public Component {
 public:
  float speed = 100;
  float start = -12;
  float end = 12;
  void FixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    Vector3 p = rb.Position();
    p.x += speed * world().GetTime().fixedDeltaTime;
    if (p.x > end) {
      p.x = start;
      transform().SetPosition(p);
      return;
    }
    rb.MovePosition(p);
  }
};

// 200 dynamic boxes resting on a floor in a 20 x 10 grid (boxes 1 unit, 1.2 apart), and 20
// kinematic spheres sweeping through the rows at 100 units/s.
struct BoxField {
  BoxField() {
    world = std::make_unique<World>();
    physics = &world->GetSystem<PhysicsWorld>();
    GameObject& floor = world->CreateGameObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(100, 1, 100));
    for (int i = 0; i < 200; ++i) {
      GameObject& b = world->CreateGameObject("Box" + std::to_string(i));
      b.transform().SetPosition(Vector3(-11.4f + 1.2f * (i % 20), 0.5f, -5.4f + 1.2f * (i / 20)));
      b.AddComponent<BoxCollider>();
      b.AddComponent<Rigidbody>();
    }
    // Let the boxes settle before any bullet flies.
    for (int i = 0; i < 50; ++i) Step();
  }
  void AddSweepers() {
    for (int i = 0; i < 20; ++i) {
      GameObject& k = world->CreateGameObject("Bullet" + std::to_string(i));
      k.transform().SetPosition(Vector3(-12 + 1.2f * i, 0.5f, -5.4f + 1.2f * (i % 10)));
      k.AddComponent<SphereCollider>().SetRadius(0.1f);
      k.AddComponent<Rigidbody>().SetIsKinematic(true);
      sweepers.push_back(&k.AddComponent<Sweeper>());
    }
    Step();
  }
  // One fixed step as the world runs it: FixedUpdate of every component, then the physics step.
  void Step() {
    for (Sweeper* s : sweepers) s->FixedUpdate();
    physics->FixedStep(0.02f);
  }
  std::unique_ptr<World> world;
  std::vector<Sweeper*> sweepers;
  PhysicsWorld* physics;
};

void BM_StepRestingBoxes(benchmark::State& state) {
  BoxField field;
  for (auto _ : state) field.Step();
  state.counters["bodies"] = field.physics->BodyCount();
}
BENCHMARK(BM_StepRestingBoxes)->Unit(benchmark::kMicrosecond);

// The same boxes kept awake (as after a blast): the cost without sleeping.
void BM_StepAwakeBoxes(benchmark::State& state) {
  BoxField field;
  std::vector<Rigidbody*> bodies;
  for (GameObject* o : field.world->RootObjects())
    if (auto* rb = o->GetComponent<Rigidbody>()) bodies.push_back(rb);
  for (auto _ : state) {
    for (Rigidbody* rb : bodies) rb->WakeUp();
    field.Step();
  }
}
BENCHMARK(BM_StepAwakeBoxes)->Unit(benchmark::kMicrosecond);

void BM_StepRestingBoxesAndSweepingBullets(benchmark::State& state) {
  BoxField field;
  field.AddSweepers();
  for (auto _ : state) field.Step();
  state.counters["bodies"] = field.physics->BodyCount();
}
BENCHMARK(BM_StepRestingBoxesAndSweepingBullets)->Unit(benchmark::kMicrosecond);

// `count` static unit boxes on the z axis, 2 units apart from z = 2: what the rays below cross.
PhysicsWorld& AddBoxesAlongZ(World& world, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject& b = world.CreateGameObject("Box" + std::to_string(i));
    b.transform().SetPosition(Vector3(0, 0, 2.0f + 2.0f * i));
    b.AddComponent<BoxCollider>();
  }
  return world.GetSystem<PhysicsWorld>();
}

// A ray along +z through 50 static boxes spaced 2 units apart.
void BM_RaycastAllThrough50Colliders(benchmark::State& state) {
  World world;
  PhysicsWorld& physics = AddBoxesAlongZ(world, 50);
  size_t hits = 0;
  for (auto _ : state) {
    auto all = physics.RaycastAll(Vector3(0), Vector3(0, 0, 1), 200);
    hits = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAllThrough50Colliders)->Unit(benchmark::kMicrosecond);

void BM_RaycastFirstThrough50Colliders(benchmark::State& state) {
  World world;
  PhysicsWorld& physics = AddBoxesAlongZ(world, 50);
  for (auto _ : state) {
    auto hit = physics.Raycast(Vector3(0), Vector3(0, 0, 1), 200);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastFirstThrough50Colliders)->Unit(benchmark::kMicrosecond);

// A course of 4,000 static unit boxes on a 40 x 100 grid, 3 units apart (x from -58.5, z from
// 3), and a ray along +z down the column at x = 1.5 (100 boxes on its way).
struct StaticCourse {
  StaticCourse() {
    for (int i = 0; i < 4000; ++i) {
      GameObject& b = world.CreateGameObject("Box" + std::to_string(i));
      b.transform().SetPosition(Vector3(-58.5f + 3.0f * (i % 40), 0, 3.0f + 3.0f * (i / 40)));
      b.AddComponent<BoxCollider>();
    }
    physics = &world.GetSystem<PhysicsWorld>();
    physics->FixedStep(0.02f);
  }
  World world;
  PhysicsWorld* physics;
  const Vector3 origin{1.5f, 0, 0};
  const Vector3 direction{0, 0, 1};
};

void BM_RaycastAmong4000StaticColliders(benchmark::State& state) {
  StaticCourse course;
  for (auto _ : state) {
    auto hit = course.physics->Raycast(course.origin, course.direction, 400);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastAmong4000StaticColliders)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllAmong4000StaticColliders(benchmark::State& state) {
  StaticCourse course;
  size_t hits = 0;
  for (auto _ : state) {
    auto all = course.physics->RaycastAll(course.origin, course.direction, 400);
    hits = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAllAmong4000StaticColliders)->Unit(benchmark::kMicrosecond);

// The same ray when one collider of the course moved since the last query (the sync then looks
// at every collider once).
void BM_RaycastAmong4000StaticCollidersOneMoved(benchmark::State& state) {
  StaticCourse course;
  Transform& mover = course.world.RootObjects().back()->transform();
  float x = 0;
  for (auto _ : state) {
    x = x > 1 ? 0 : x + 0.01f;
    mover.SetPosition(Vector3(x, 10, 0));
    auto hit = course.physics->Raycast(course.origin, course.direction, 400);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastAmong4000StaticCollidersOneMoved)->Unit(benchmark::kMicrosecond);

// A sphere of radius 10 at the middle of the 200 resting boxes.
void BM_OverlapSphereAmong200Bodies(benchmark::State& state) {
  BoxField field;
  size_t found = 0;
  for (auto _ : state) {
    auto colliders = field.physics->OverlapSphere(Vector3(0, 0.5f, 0), 10);
    found = colliders.size();
    benchmark::DoNotOptimize(colliders.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapSphereAmong200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
