// The core scene: one scripted run touching every main path (resting stack, kinematic sweep
// through static and dynamic colliders, queries, explosion). Its outcome is printed and checked
// against fixed values with tolerances, so that the same program built for the web and run
// under node must land on the same outcome as the desktop build.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTest {
namespace {

class Shooter final : public Component {
 public:
  Vector3 velocity{0, 0, 100};
  void FixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.MovePosition(rb.Position() + velocity * world().GetTime().fixedDeltaTime);
  }
};

struct Outcome {
  std::vector<float> stackHeights;
  std::vector<std::string> bulletHits;
  float rayDistance = 0;
  std::vector<std::string> overlap;
  std::vector<Vector3> explosionVelocities;
  std::vector<Vector3> finalPositions;
};

Outcome RunCoreScene() {
  Outcome out;
  Scene s;
  s.Floor(0);
  std::vector<GameObject*> stack;
  for (int i = 0; i < 3; ++i)
    stack.push_back(&s.DynamicBox("Stack" + std::to_string(i), Vector3(0, 0.6f + 1.1f * i, 0)));
  s.StaticBox("Wall", Vector3(0, 1, 20), Vector3(4, 2, 0.2f));
  GameObject& target = s.DynamicBox("Target", Vector3(0, 0.5f, 10));
  s.StepSeconds(2);
  for (GameObject* b : stack) out.stackHeights.push_back(b->transform().Position().y);

  GameObject& bullet = s.KinematicSphere("Bullet", Vector3(0, 0.5f, 4), 0.1f);
  auto& rec = bullet.AddComponent<Recorder>();
  s.Step();
  bullet.AddComponent<Shooter>();
  s.StepSeconds(0.2);
  out.bulletHits = rec.Others();

  if (auto hit = s.Physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0))) out.rayDistance = hit->distance;
  for (Collider* c : s.Physics().OverlapSphere(Vector3(0, 0.5f, 0), 1.2f, PhysicsWorld::ALL_LAYERS, TriggerQuery::Skip))
    out.overlap.push_back(c->gameObject().Name());

  for (GameObject* b : stack) {
    Body(*b).AddExplosionForce(10, Vector3(-2, 0, 0), 10, 1, ForceMode::Impulse);
    out.explosionVelocities.push_back(Body(*b).Velocity());
  }
  s.StepSeconds(0.5);
  for (GameObject* b : stack) out.finalPositions.push_back(b->transform().Position());
  out.finalPositions.push_back(target.transform().Position());
  return out;
}

TEST(CoreSceneTest, OutcomeMatchesOnEveryBuild) {
  const Outcome o = RunCoreScene();
  std::printf("core scene: stack %.4f %.4f %.4f\n", o.stackHeights[0], o.stackHeights[1], o.stackHeights[2]);
  std::printf("core scene: bullet hits");
  for (auto& h : o.bulletHits) std::printf(" %s", h.c_str());
  std::printf("\ncore scene: ray %.4f, overlap", o.rayDistance);
  for (auto& n : o.overlap) std::printf(" %s", n.c_str());
  std::printf("\n");
  for (size_t i = 0; i < o.finalPositions.size(); ++i)
    std::printf("core scene: final %zu %.3f %.3f %.3f\n", i, o.finalPositions[i].x, o.finalPositions[i].y,
                o.finalPositions[i].z);

  const float heights[] = {0.5f, 1.5f, 2.5f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(o.stackHeights[static_cast<size_t>(i)], heights[i], 0.03f);
  EXPECT_EQ(o.bulletHits, (std::vector<std::string>{"Target", "Wall"}));
  EXPECT_NEAR(o.rayDistance, 10 - 3.0f, 0.05f);
  EXPECT_EQ(o.overlap, (std::vector<std::string>{"Floor", "Stack0", "Stack1"}));
  // Explosion at (-2, 0, 0), pushed from 1 unit lower, strength 10 over radius 10, 1 kg boxes.
  for (size_t i = 0; i < 3; ++i) {
    const Vector3 com = Vector3(0, heights[i], 0);
    const float d = glm::length(com - Vector3(-2, 0, 0));
    const Vector3 expected = glm::normalize(com - Vector3(-2, -1, 0)) * (10 * (1 - d / 10));
    EXPECT_NEAR(glm::length(o.explosionVelocities[i] - expected), 0.0f, 0.05f) << i;
  }
  // Where the desktop build puts the thrown boxes half a second later, and the target the
  // bullet went through (nudged aside, still on the floor).
  const Vector3 golden[] = {{3.176f, 1.606f, 0}, {2.321f, 3.154f, 0}, {1.708f, 4.174f, 0}, {-0.120f, 0.5f, 10.0f}};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(o.finalPositions[i] - golden[i]), 0.0f, 0.1f) << i;
}

TEST(CoreSceneTest, SameInputsGiveTheSameRun) {
  const Outcome a = RunCoreScene();
  const Outcome b = RunCoreScene();
  EXPECT_EQ(a.stackHeights, b.stackHeights);
  EXPECT_EQ(a.bulletHits, b.bulletHits);
  EXPECT_EQ(a.finalPositions, b.finalPositions);
}

}  // namespace
}  // namespace PhysicsTest
