// Interpolated drawn poses: 50 physics steps a second drawn at 60 frames a second.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTest {
namespace {

// Records where its object is in FixedUpdate and in Update.
class PoseLog final : public Component {
 public:
  std::vector<float> fixedX, updateX;
  void FixedUpdate() override { fixedX.push_back(transform().Position().x); }
  void Update() override { updateX.push_back(transform().Position().x); }
};

// A frame-rate world (60 frames a second) on the default fixed step (50 steps a second).
struct SixtyHertz {
  SixtyHertz() : world(1.0 / 60.0) {}
  GameObject& Flyer(const std::string& name, const Vector3& at, bool interpolate) {
    GameObject& o = world->CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetInterpolation(interpolate);
    o.AddComponent<PoseLog>();
    return o;
  }
  Test::TestWorld world;
};

void ExpectNearVec(const Vector3& a, const Vector3& b) { EXPECT_NEAR(glm::distance(a, b), 0, 1e-4f); }

// Per-frame steps of x seen in Update: the largest and smallest after the first few frames.
std::pair<float, float> StepRange(const std::vector<float>& xs) {
  float lo = 1e9f, hi = -1e9f;
  for (size_t i = 5; i < xs.size(); ++i) {
    lo = std::min(lo, xs[i] - xs[i - 1]);
    hi = std::max(hi, xs[i] - xs[i - 1]);
  }
  return {lo, hi};
}

TEST(InterpolationTest, ABodyMovingSteadilyIsDrawnMovingSteadily) {
  SixtyHertz s;
  GameObject& smooth = s.Flyer("Smooth", Vector3(0, 0, 0), true);
  GameObject& plain = s.Flyer("Plain", Vector3(0, 0, 10), false);
  s.world.Step();
  for (GameObject* o : {&smooth, &plain}) Body(*o).SetVelocity(Vector3(6, 0, 0));
  s.world.Step(60);
  // 6 units a second at 60 frames: 0.1 a frame. Without interpolation some frames move by one
  // step (0.12) and some by none or two.
  const auto [plainLo, plainHi] = StepRange(plain.GetComponent<PoseLog>()->updateX);
  EXPECT_GT(plainHi - plainLo, 0.1f) << "the plain body judders (or the test shows nothing)";
  const auto [lo, hi] = StepRange(smooth.GetComponent<PoseLog>()->updateX);
  EXPECT_NEAR(lo, 0.1f, 1e-3f);
  EXPECT_NEAR(hi, 0.1f, 1e-3f);

  // The simulation is not touched: both bodies are where the steps put them, in FixedUpdate and
  // through Rigidbody::Position, and the drawn pose is at most one step behind.
  EXPECT_EQ(smooth.GetComponent<PoseLog>()->fixedX, plain.GetComponent<PoseLog>()->fixedX);
  EXPECT_FLOAT_EQ(Body(smooth).Position().x, Body(plain).Position().x);
  const float lag = Body(smooth).Position().x - smooth.transform().Position().x;
  EXPECT_GE(lag, -1e-4f);
  EXPECT_LE(lag, 6 * 0.02f + 1e-4f);
  EXPECT_NEAR(glm::length(Body(smooth).Velocity() - Vector3(6, 0, 0)), 0, 1e-4f) << "no teleport braked it";
}

TEST(InterpolationTest, ChildrenFollowTheDrawnPoseAndQueriesSeeTheSimulatedOne) {
  SixtyHertz s;
  GameObject& gun = s.Flyer("Gun", Vector3(0, 0, 0), true);
  GameObject& twin = s.Flyer("Twin", Vector3(0, 0, 50), false);
  GameObject& barrel = s.world->CreateGameObject("Barrel", &gun.transform());
  barrel.transform().SetLocalPosition(Vector3(0, 0, 1));
  s.world.Step();
  Body(gun).SetVelocity(Vector3(6, 0, 0));
  Body(twin).SetVelocity(Vector3(6, 0, 0));
  for (int i = 0; i < 20; ++i) {
    s.world.Step();
    ExpectNearVec(barrel.transform().Position(), gun.transform().Position() + Vector3(0, 0, 1));
    // A ray at the simulated position hits the box: queries in Update see the simulation.
    const Vector3 at = Body(gun).Position();
    auto hit = s.world->GetSystem<PhysicsWorld>().Raycast(at + Vector3(0, 5, 0), Vector3(0, -1, 0), 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, at.x, 1e-3f);
  }
  EXPECT_FLOAT_EQ(Body(gun).Position().x, Body(twin).Position().x) << "queries set the body back to its drawn pose";
}

TEST(InterpolationTest, WritingTheTransformStillTeleportsWithoutASmear) {
  SixtyHertz s;
  GameObject& gun = s.Flyer("Gun", Vector3(0, 0, 0), true);
  s.world.Step();
  Body(gun).SetVelocity(Vector3(6, 0, 0));
  s.world.Step(10);
  gun.transform().SetPosition(Vector3(100, 0, 0));  // a level restart puts the gun back
  s.world.Step();
  EXPECT_NEAR(Body(gun).Position().x, 100 + 6 * 0.02f, 0.13f);
  // Drawn near the new place at once, not swept across from the old one.
  EXPECT_GT(gun.transform().Position().x, 99.9f);
  s.world.Step(5);
  EXPECT_NEAR(gun.transform().Position().x, Body(gun).Position().x, 0.121f);
}

TEST(InterpolationTest, ABodySwitchedOffWhileDrawnStaysWhereTheSimulationHadIt) {
  SixtyHertz s;
  GameObject& gun = s.Flyer("Gun", Vector3(0, 0, 0), true);
  s.world.Step();
  Body(gun).SetVelocity(Vector3(6, 0, 0));
  s.world.Step(7);  // a frame that ends between two steps
  const Vector3 simulated = Body(gun).Position();
  ASSERT_GT(glm::distance(gun.transform().Position(), simulated), 1e-3f) << "the frame shows a drawn pose";
  Body(gun).SetEnabled(false);
  ExpectNearVec(gun.transform().Position(), simulated);
  s.world.Step(3);
  ExpectNearVec(gun.transform().Position(), simulated);
}

TEST(InterpolationTest, ThePoseWrittenOverADrawnOneIsTheBodysPoseAtOnce) {
  SixtyHertz s;
  GameObject& gun = s.Flyer("Gun", Vector3(0, 0, 0), true);
  s.world.Step();
  Body(gun).SetVelocity(Vector3(6, 0, 0));
  s.world.Step(10);  // between frames the transform shows a drawn pose
  const Quaternion turned = AngleAxis(90, Vector3(1, 0, 0));
  gun.transform().SetPositionAndRotation(Vector3(0, 50, 0), turned);
  // A gun turned and moved by the game fires from where it was put, before the next step.
  ExpectNearVec(Body(gun).Position(), Vector3(0, 50, 0));
  EXPECT_NEAR(glm::dot(Body(gun).Rotation(), turned), 1, 1e-5f);
}

TEST(InterpolationTest, KinematicMovesAreDrawnSmoothlyAndRestingBodiesStillSleep) {
  SixtyHertz s;
  // A camera rig moved by MovePosition in FixedUpdate, 0.1 a step.
  GameObject& rig = s.world->CreateGameObject("Rig");
  auto& body = rig.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  body.SetInterpolation(true);
  rig.AddComponent<PoseLog>();
  struct Mover final : Component {
    void FixedUpdate() override {
      auto* rb = GetComponent<Rigidbody>();
      rb->MovePosition(rb->Position() + Vector3(0.1f, 0, 0));
    }
  };
  rig.AddComponent<Mover>();
  s.world.Step(60);
  const auto [lo, hi] = StepRange(rig.GetComponent<PoseLog>()->updateX);
  EXPECT_NEAR(lo, 0.1f * 50 / 60, 1e-3f);
  EXPECT_NEAR(hi, 0.1f * 50 / 60, 1e-3f);

  // A box left on a floor with interpolation on comes to rest and sleeps.
  GameObject& floor = s.world->CreateGameObject("Floor");
  floor.transform().SetPosition(Vector3(0, -10.5f, 0));
  floor.AddComponent<BoxCollider>().SetSize(Vector3(50, 1, 50));
  GameObject& box = s.world->CreateGameObject("Box");
  box.transform().SetPosition(Vector3(0, -9, 0));
  box.AddComponent<BoxCollider>();
  box.AddComponent<Rigidbody>().SetInterpolation(true);
  s.world.Step(300);
  EXPECT_TRUE(Body(box).IsSleeping());
  EXPECT_NEAR(box.transform().Position().y, -9.5f, 0.02f);
}

}  // namespace
}  // namespace PhysicsTest
