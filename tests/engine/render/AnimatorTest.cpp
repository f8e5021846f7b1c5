/*
 * Checks how an Animator turns clip keys into the local transforms of named child objects. Rig and
 * ArmRig build small hierarchies with a controller; the tests select a state with Play, then
 * advance it either directly with Evaluate or through whole frames with World::Step. Evaluate(0)
 * applies the pose at the current time without moving it on. The cases run from sampling, looping
 * and state changes through layers and arm IK to the binding of clip tracks to objects by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// A body with a child "Arm": the clip "Wave" (2 s, looping) moves Arm from (0,0,0) to
// (2,0,0) in the first second and back up to (2,4,0) in the second, turns it 0 -> 90 -> 180
// degrees about y, and scales it 1 -> 3 over the whole clip.
std::shared_ptr<AnimationClip> WaveClip(bool looping = true) {
  auto clip = std::make_shared<AnimationClip>("Wave", looping);
  clip->AddPositionKey("Arm", 0, {0, 0, 0});
  clip->AddPositionKey("Arm", 2, {2, 4, 0});  // out of order on purpose
  clip->AddPositionKey("Arm", 1, {2, 0, 0});
  clip->AddEulerKey("Arm", 0, {0, 0, 0});
  clip->AddEulerKey("Arm", 1, {0, 90, 0});
  clip->AddEulerKey("Arm", 2, {0, 180, 0});
  clip->AddScaleKey("Arm", 0, {1, 1, 1});
  clip->AddScaleKey("Arm", 2, {3, 3, 3});
  return clip;
}

// A Body with one Arm child and a controller holding the states Idle and Wave. The world owns the
// objects, so these pointers hold only until an object or the world is destroyed. The controller
// is shared, which lets a test add states and layers afterwards.
struct Rig {
  explicit Rig(World& world, bool looping = true) {
    body = &world.CreateGameObject("Body");
    arm = &world.CreateGameObject("Arm", &body->transform());
    controller = std::make_shared<AnimatorController>();
    // Added first, which makes it the state the animator starts in. Its clip has no keys.
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle"));
    controller->AddState("Wave", WaveClip(looping));
    animator = &body->AddComponent<Animator>(controller);
  }
  GameObject* body;
  GameObject* arm;
  std::shared_ptr<AnimatorController> controller;
  Animator* animator;
};

// The time is in clip lengths, so 0.25 of the 2 s clip is 0.5 s; the yaw is in degrees about y.
struct PoseCase {
  float normalizedTime;
  Vector3 position;
  float yawDegrees;
  float scale;
};

// At 0.25 the clip is at 0.5 s, halfway between its first two keys: x = 1 and yaw = 45. Scale has
// keys only at 0 and 2 s, so it is a quarter of the way from 1 to 3, which is 1.5.
const PoseCase POSES[] = {
    {0.0f, {0, 0, 0}, 0, 1},       {0.25f, {1, 0, 0}, 45, 1.5f}, {0.5f, {2, 0, 0}, 90, 2},
    {0.75f, {2, 2, 0}, 135, 2.5f}, {1.25f, {1, 0, 0}, 45, 1.5f},  // looping: the second loop repeats the first
};

class AnimatorPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(AnimatorPose, SampledPoseAtNormalisedTime) {
  const PoseCase& c = GetParam();
  ::Test::TestWorld world;
  Rig rig(*world);
  rig.animator->Play("Wave", 0, c.normalizedTime);
  // A step of zero samples the pose exactly at the time given to Play.
  rig.animator->Evaluate(0);
  const Transform& t = rig.arm->transform();
  EXPECT_NEAR(glm::length(t.LocalPosition() - c.position), 0, 1e-4f) << "t = " << c.normalizedTime;
  // Compares the turned forward axis and not the quaternion, since q and -q are the same rotation.
  // A yaw of 90 degrees takes +z to +x.
  const Vector3 forward = t.LocalRotation() * Vector3(0, 0, 1);
  const float yaw = c.yawDegrees * Mathf::Deg2Rad;
  EXPECT_NEAR(glm::length(forward - Vector3(std::sin(yaw), 0, std::cos(yaw))), 0, 1e-4f) << "t = " << c.normalizedTime;
  EXPECT_NEAR(t.LocalScale().x, c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimatorPose, ::testing::ValuesIn(POSES));

TEST(Animator, NonLoopingClipHoldsItsLastPoseAndMovesOnToItsNextState) {
  ::Test::TestWorld world;
  Rig rig(*world, false);
  rig.animator->Play("Wave", 0, 0.9f);
  rig.animator->Evaluate(1.0f);  // 0.9 * 2 + 1 = 2.8 s: past the end
  EXPECT_NEAR(rig.arm->transform().LocalPosition().y, 4, 1e-4f);
  // The pose is held but the time goes on counting: 2.8 s / 2 s = 1.4.
  EXPECT_NEAR(rig.animator->CurrentState().normalizedTime, 1.4f, 1e-4f);

  // The state is added after the animator was built, and its next names the state to enter when
  // the clip ends.
  rig.controller->AddState("Impact", WaveClip(false)).next = "Idle";
  rig.animator->Play("Impact");
  // 2.5 s is past the 2 s clip, so the change to Idle happens within this one call.
  rig.animator->Evaluate(2.5f);
  EXPECT_EQ(rig.animator->CurrentState().name, "Idle");
}

TEST(Animator, StateNameAndNormalisedTimeCountWholeLoopsInTheAnimatePhase) {
  ::Test::TestWorld world(0.1);  // 0.1 s frames
  Rig rig(*world);
  EXPECT_EQ(rig.animator->CurrentState().name, "Idle");  // the first state of the layer
  rig.animator->Play("Wave", 0, 0.5f);
  EXPECT_TRUE(rig.animator->CurrentState().IsName("Wave"));
  EXPECT_NEAR(rig.animator->CurrentState().normalizedTime, 0.5f, 1e-5f);

  world.Step(30);  // 3 s = 1.5 loops of 2 s
  AnimatorStateInfo info = rig.animator->CurrentState();
  EXPECT_EQ(info.name, "Wave");
  // Started at 0.5 and advanced by 1.5 loops. The whole part counts finished loops and is not
  // wrapped away.
  EXPECT_NEAR(info.normalizedTime, 2.0f, 1e-3f);
  EXPECT_NEAR(info.length, 2.0f, 1e-6f);
  EXPECT_TRUE(info.loop);

  rig.animator->SetSpeed(0.5f);
  world.Step(10);  // 1 s at half speed: a quarter loop
  EXPECT_NEAR(rig.animator->CurrentState().normalizedTime, 2.25f, 1e-3f);
  // 2.25 is a quarter into the third loop, where Arm is halfway to its key at x = 2.
  EXPECT_NEAR(rig.arm->transform().LocalPosition().x, 1.0f, 1e-3f);

  // While the animator is disabled, frames don't advance its time.
  rig.animator->SetEnabled(false);
  world.Step(10);
  EXPECT_NEAR(rig.animator->CurrentState().normalizedTime, 2.25f, 1e-3f);
}

TEST(Animator, UnknownStateIsAWarningAndChangesNothing) {
  ::Test::TestWorld world;
  Rig rig(*world);
  ::Test::LogCapture log;
  rig.animator->Play("Wave");
  rig.animator->Play("Sword");
  // The state exists but layer 3 does not. Like the unknown name above, this gives one warning and
  // leaves Wave playing.
  rig.animator->Play("Wave", 3);
  EXPECT_EQ(rig.animator->CurrentState().name, "Wave");
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  EXPECT_TRUE(log.Contains("Sword"));
}

TEST(Animator, UpperLayerBlendsOverTheBaseByItsWeight) {
  ::Test::TestWorld world;
  Rig rig(*world);
  auto lift = std::make_shared<AnimationClip>("Lift");
  // A single key makes a constant pose.
  lift->AddPositionKey("Arm", 0, {0, 10, 0});
  const int layer = rig.controller->AddLayer("Upper", 0.25f);
  rig.controller->AddState("Lift", lift, layer);
  // The layer was added after the animator was built, so the controller is set again. Lift needs
  // no Play, being the first state of its layer.
  rig.animator->SetController(rig.controller);
  rig.animator->Play("Wave", 0, 0.5f);  // base: (2, 0, 0)
  rig.animator->Evaluate(0);
  // 0.75 * (2, 0, 0) + 0.25 * (0, 10, 0) = (1.5, 2.5, 0).
  EXPECT_NEAR(glm::length(rig.arm->transform().LocalPosition() - Vector3(1.5f, 2.5f, 0)), 0, 1e-4f);
}

// A two-bone arm along +x: shoulder at the origin, elbow 1 unit out, hand 1 further.
struct ArmRig {
  // Both bones are 1 long, so the hand reaches at most 2 from the shoulder. The child offsets set
  // here stay, as the clip has only rotation keys.
  explicit ArmRig(World& world) {
    root = &world.CreateGameObject("Man");
    shoulder = &world.CreateGameObject("Shoulder", &root->transform());
    elbow = &world.CreateGameObject("Elbow", &shoulder->transform());
    elbow->transform().SetLocalPosition({1, 0, 0});
    hand = &world.CreateGameObject("Hand", &elbow->transform());
    hand->transform().SetLocalPosition({1, 0, 0});
    auto controller = std::make_shared<AnimatorController>();
    // Zero rotations are keyed on purpose: they straighten the arm each frame, so the IK result of
    // one frame doesn't carry into the next.
    auto still = std::make_shared<AnimationClip>("Still");
    still->AddEulerKey("Shoulder", 0, {0, 0, 0});
    still->AddEulerKey("Elbow", 0, {0, 0, 0});
    controller->AddState("Still", still);
    animator = &root->AddComponent<Animator>(controller);
    animator->SetArm(IKGoal::RightHand, "Shoulder", "Elbow", "Hand");
  }
  GameObject *root, *shoulder, *elbow, *hand;
  Animator* animator;
};

TEST(AnimatorIK, HandReachesReachableGoalsSetByAListener) {
  ::Test::TestWorld world;
  ArmRig rig(*world);
  // All lie within the reach of 2. They include a goal behind the shoulder and one at 1.99, where
  // the arm is almost straight.
  const Vector3 goals[] = {{1, 1, 0}, {0.5f, -0.5f, 1}, {-1.2f, 0.3f, 0.4f}, {0, 0, 1.9f}, {1.99f, 0, 0}};
  Vector3 goal;
  int passes = 0;
  // The listener holds goal by reference, so each assignment in the loop below takes effect in the
  // following step.
  rig.animator->AddIKListener([&](Animator& a) {
    ++passes;
    a.SetIKPosition(IKGoal::RightHand, goal);
    a.SetIKPositionWeight(IKGoal::RightHand, 1);
  });
  for (const Vector3& g : goals) {
    goal = g;
    world.Step();  // the clip resets the arm straight, then the IK pass bends it
    const Vector3 reached = rig.hand->transform().Position();
    EXPECT_LT(glm::length(reached - g), 1e-3f) << g.x << ", " << g.y << ", " << g.z;
    // The bones keep their lengths.
    EXPECT_NEAR(glm::length(rig.elbow->transform().Position() - rig.shoulder->transform().Position()), 1, 1e-4f);
    EXPECT_NEAR(glm::length(reached - rig.elbow->transform().Position()), 1, 1e-4f);
  }
  // One IK pass for each of the five steps.
  EXPECT_EQ(passes, 5);
}

TEST(AnimatorIK, WeightBlendsAndOutOfReachGoalsAreApproached) {
  ::Test::TestWorld world;
  ArmRig rig(*world);
  // Goal and weight may also be set outside a listener, before the frame that uses them.
  rig.animator->SetIKPosition(IKGoal::RightHand, {0, 2, 0});
  rig.animator->SetIKPositionWeight(IKGoal::RightHand, 0.5f);
  world.Step();
  // Half way from the animated hand (2, 0, 0) to the goal.
  EXPECT_LT(glm::length(rig.hand->transform().Position() - Vector3(1, 1, 0)), 1e-3f);

  // The goal is 5 away and the arm only 2 long, so the hand should end near (0, 0, 2).
  rig.animator->SetIKPosition(IKGoal::RightHand, {0, 0, 5});
  rig.animator->SetIKPositionWeight(IKGoal::RightHand, 1);
  world.Step();
  const Vector3 hand = rig.hand->transform().Position();
  EXPECT_NEAR(glm::length(hand), 2, 1e-3f);  // stretched
  EXPECT_GT(hand.z, 1.99f);                  // towards the goal
}

}  // namespace

namespace {

// The nodes a clip drives are found once; one destroyed and made again under the same name is
// found again, and after Rebind a renamed node is given up for the one now bearing the name.
TEST(AnimatorBindingTest, ANodeMadeAgainOrRenamedIsFoundAgain) {
  ::Test::TestWorld world;
  Rig rig(*world);
  rig.animator->Play("Wave", 0, 0.5f);
  rig.animator->Evaluate(0);
  EXPECT_NEAR(rig.arm->transform().LocalPosition().x, 2, 1e-4f);

  // The animator still has a binding to this object. The next Evaluate has to notice that it is
  // gone and look the name up again.
  world->DestroyImmediate(*rig.arm);
  GameObject& again = world->CreateGameObject("Arm", &rig.body->transform());
  rig.animator->Evaluate(0);
  EXPECT_NEAR(again.transform().LocalPosition().x, 2, 1e-4f) << "the new Arm";

  again.SetName("Old");
  GameObject& renamed = world->CreateGameObject("Arm", &rig.body->transform());
  // The renamed object is still alive, so its binding stays valid and the new Arm remains at its
  // initial position.
  rig.animator->Evaluate(0);
  EXPECT_NEAR(renamed.transform().LocalPosition().x, 0, 1e-4f) << "bindings held until Rebind";
  rig.animator->Rebind();
  rig.animator->Evaluate(0);
  EXPECT_NEAR(renamed.transform().LocalPosition().x, 2, 1e-4f);
}

}  // namespace
