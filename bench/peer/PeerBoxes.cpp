// The boxes scene that is timed side by side with another engine (tools/bench-peer.sh):
// 200 unit boxes of 1 kg in 20 stacks of 10 (box i at ((i % 20) * 1.2, 1 + (i / 20) * 1.1, 0),
// each 0.1 above the last) on a static floor 200 x 1 x 200 whose top is at y = 0; gravity 9.8
// down, linear and angular drag 0.1; 1,000 physics steps at 50 Hz, one a frame of the world's
// simulated clock. Prints the step loop's time, how many boxes sleep at the end and the highest
// box top (about 10.0 while the stacks stand).
//
//   peer_boxes [--friction F] [--steps N]
//
// --friction gives every collider a material of that friction (static and dynamic); without it
// they keep the engine's default material.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Engine;

constexpr int BOXES = 200;

int Usage() {
  std::fprintf(stderr, "usage: peer_boxes [--friction F] [--steps N]\n");
  return 2;
}

bool ParsePositive(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsoleEnabled(false);
  double friction = -1;
  double steps = 1000;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return Usage();
    if (flag == "--friction" && ParsePositive(argv[i + 1], friction)) {
      ++i;
    } else if (flag == "--steps" && ParsePositive(argv[i + 1], steps) && steps >= 1) {
      ++i;
    } else {
      return Usage();
    }
  }

  World world;
  world.Simulated()->SetStep(0.02);
  PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
  physics.SetGravity(Vector3(0, -9.8f, 0));
  PhysicsMaterial material;
  if (friction >= 0) material.staticFriction = material.dynamicFriction = static_cast<float>(friction);

  GameObject& floor = world.CreateGameObject("Floor");
  floor.transform().SetPosition(Vector3(0, -0.5f, 0));
  auto& floorCollider = floor.AddComponent<BoxCollider>();
  floorCollider.SetSize(Vector3(200, 1, 200));
  if (friction >= 0) floorCollider.SetMaterial(material);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < BOXES; ++i) {
    GameObject& box = world.CreateGameObject("Box" + std::to_string(i));
    box.transform().SetPosition(Vector3(static_cast<float>(i % 20) * 1.2f, 1 + static_cast<float>(i / 20) * 1.1f, 0));
    auto& collider = box.AddComponent<BoxCollider>();
    if (friction >= 0) collider.SetMaterial(material);
    auto& body = box.AddComponent<Rigidbody>();
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.1f);
    bodies.push_back(&body);
  }

  const auto start = std::chrono::steady_clock::now();
  // One fixed step a frame; the loop counts steps, not frames, should the clock's sum round.
  const auto wanted = static_cast<std::uint64_t>(steps);
  while (world.GetTime().fixedStepCount < wanted) world.Step();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  int asleep = 0;
  float top = -1e9f;
  for (Rigidbody* b : bodies) {
    if (b->IsSleeping()) ++asleep;
    top = std::max(top, b->Position().y + 0.5f);
  }
  if (friction >= 0)
    std::printf("material: friction %.2f on every collider\n", friction);
  else
    std::printf("material: the engine's default (friction %.2f)\n", static_cast<double>(material.staticFriction));
  std::printf("%d physics frames in %.3f ms\n", static_cast<int>(steps), ms);
  std::printf("asleep: %d of %d; highest box top: %.3f\n", asleep, BOXES, static_cast<double>(top));
  return 0;
}
