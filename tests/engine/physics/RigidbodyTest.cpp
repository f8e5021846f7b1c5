/*
 * Checks how a rigid body moves, spins, collides, sleeps and is repositioned, by stepping small
 * scenes and comparing the result with values worked out by hand. A test sets up bodies in a fresh
 * `Scene`, pushes or moves them through `Rigidbody`, steps, then reads the pose from the transform
 * and the velocities from the body. One frame is exactly one 0.02 s physics step, so expected
 * numbers follow from the number of steps. Where a test reads a value before stepping again, it
 * pins down whether a call acts at once or waits for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTest {
namespace {

TEST(RigidbodyTest, BoxDroppedOnFloorComesToRestOnIt) {
  Scene s;
  s.Floor(0);
  GameObject& box = s.DynamicBox("Box", Vector3(0, 3, 0));
  // The box's underside starts 2.5 above the floor, a fall of about 0.7 s, so three seconds leave
  // plenty of time to settle. A unit box at rest has its centre at 0.5.
  s.StepSeconds(3);
  EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(Body(box).Velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(box.transform().Position().x, 0.0f, 1e-3f);
}

// Semi-implicit means that a step updates velocity first and then moves by the new velocity. After
// n steps the displacement is g·dt² times 1 + 2 + ... + n, which is n(n + 1) / 2. For 25 steps
// that is 325 · 0.0004 · -9.81 = -1.2753, so y is 98.7247. Moving by the old velocity would give
// 300 in place of 325 and end near 98.823, far outside the tolerance.
TEST(RigidbodyTest, GravityIntegratesSemiImplicitlyOncePerFixedStep) {
  Scene s;
  GameObject& box = s.DynamicBox("Box", Vector3(0, 100, 0));
  const int n = 25;
  s.Step(n);
  const float dt = 0.02f, g = -9.81f;
  EXPECT_NEAR(Body(box).Velocity().y, g * dt * n, 1e-3f);
  EXPECT_NEAR(box.transform().Position().y, 100 + g * dt * dt * n * (n + 1) / 2, 1e-3f);
  EXPECT_EQ(s.Physics().StepCount(), static_cast<std::uint64_t>(n));
}

TEST(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    bool immediate;
    float expected;  // Δv.x for a vector (6, 0, 0) on a 2 kg body over one 0.02 s step
  };
  // Force and Impulse are divided by the 2 kg mass, the other two are not; Force and Acceleration
  // are also scaled by the step. The four results are 0.06, 0.12, 3 and 6.
  const Case cases[] = {
      {ForceMode::Force, false, 6.0f / 2 * 0.02f},
      {ForceMode::Acceleration, false, 6.0f * 0.02f},
      {ForceMode::Impulse, true, 6.0f / 2},
      {ForceMode::VelocityChange, true, 6.0f},
  };
  for (const Case& c : cases) {
    Scene s;
    GameObject& box = s.DynamicBox("Box", Vector3(0, 10, 0), Vector3(1), 2.0f);
    Body(box).SetUseGravity(false);
    s.Step();
    Body(box).AddForce(Vector3(6, 0, 0), c.mode);
    // Read before the step: impulses and velocity changes already show, while forces and
    // accelerations are still waiting and leave the velocity at zero.
    EXPECT_NEAR(Body(box).Velocity().x, c.immediate ? c.expected : 0.0f, 1e-5f) << static_cast<int>(c.mode);
    s.Step();
    EXPECT_NEAR(Body(box).Velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    s.Step();
    EXPECT_NEAR(Body(box).Velocity().x, c.expected, 1e-5f) << "forces last one step only";
  }
}

// A force at a point is the force at the centre of mass plus the torque of its lever, in every
// mode: a body pushed at a point moves and spins exactly as a twin given AddForce and AddTorque.
TEST(RigidbodyTest, ForceAtAPositionIsForcePlusLeverTorqueInEveryMode) {
  const Vector3 force(0, 1.5f, 0.3f);
  // The lever is slightly off the long axis, so the torque has a part about every axis:
  // cross(lever, force) is (-1.5, -0.015, 0.075). With unequal box sides, a mistake in how inertia
  // is applied about one axis would show.
  const Vector3 lever(0.05f, 0, 1);  // from the centre of mass to the tip of a 2-unit gun
  for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Scene s;
    GameObject& pushed = s.DynamicBox("Pushed", Vector3(0, 10, 0), Vector3(0.2f, 0.3f, 2), 1.0f);
    // The twin stands 50 units away so that the two bodies cannot touch and disturb the
    // comparison.
    GameObject& twin = s.DynamicBox("Twin", Vector3(50, 10, 0), Vector3(0.2f, 0.3f, 2), 1.0f);
    for (GameObject* o : {&pushed, &twin}) Body(*o).SetUseGravity(false);
    s.Step();
    Body(pushed).AddForceAtPosition(force, Body(pushed).WorldCenterOfMass() + lever, mode);
    Body(twin).AddForce(force, mode);
    Body(twin).AddTorque(glm::cross(lever, force), mode);
    s.Step();
    const Vector3 dv = Body(pushed).Velocity() - Body(twin).Velocity();
    const Vector3 dw = Body(pushed).AngularVelocity() - Body(twin).AngularVelocity();
    EXPECT_NEAR(glm::length(dv), 0, 1e-5f);
    EXPECT_NEAR(glm::length(dw), 0, 1e-4f) << "spin " << glm::length(Body(pushed).AngularVelocity()) << " against "
                                           << glm::length(Body(twin).AngularVelocity());
  }

  // The road's bounce: a 1 kg gun 2 units long kicked at its tip by 1.5 units/s turns at 1.5 rad/s.
  Scene s;
  GameObject& gun = s.DynamicBox("Gun", Vector3(0, 10, 0), Vector3(0.2f, 0.2f, 2), 1.0f);
  Body(gun).SetUseGravity(false);
  s.Step();
  Body(gun).AddForceAtPosition(Vector3(0, 1.5f, 0), Body(gun).WorldCenterOfMass() + Vector3(0, 0, 1),
                               ForceMode::VelocityChange);
  EXPECT_NEAR(Body(gun).Velocity().y, 1.5f, 1e-5f);
  // The angular part of a velocity change skips the inertia as well as the mass: lever 1 times 1.5
  // gives 1.5 rad/s directly. Dividing by this box's inertia of about 0.337 would give about 4.5.
  EXPECT_NEAR(glm::length(Body(gun).AngularVelocity()), 1.5f, 1e-4f);
}

TEST(RigidbodyTest, DragDividesVelocityEveryStep) {
  Scene s;
  GameObject& box = s.DynamicBox("Box", Vector3(0, 10, 0));
  Rigidbody& rb = Body(box);
  rb.SetUseGravity(false);
  rb.SetDrag(5);
  rb.SetAngularDrag(0);
  s.Step();
  rb.SetVelocity(Vector3(0, 0, 10));
  s.Step(3);
  // Drag divides by 1 + drag · dt, here 1.1, on each step: 10 / 1.331 is about 7.513. Multiplying
  // by 1 - drag · dt instead would give 7.29 and fail.
  EXPECT_NEAR(rb.Velocity().z, 10 / std::pow(1 + 5 * 0.02f, 3.0f), 1e-4f);
}

TEST(RigidbodyTest, AngularVelocityIsCappedEveryStep) {
  Scene s;
  GameObject& box = s.DynamicBox("Box", Vector3(0, 10, 0));
  Rigidbody& rb = Body(box);
  rb.SetUseGravity(false);
  rb.SetAngularDrag(0);
  s.Step();
  rb.SetAngularVelocity(Vector3(100, 0, 0));
  s.Step();
  EXPECT_NEAR(glm::length(rb.AngularVelocity()), Rigidbody::DEFAULT_MAX_ANGULAR_VELOCITY, 1e-4f);
  EXPECT_NEAR(rb.AngularVelocity().x, 7.0f, 1e-4f);
  // The cap can be raised above the default: 6π is about 18.85, so the spin of -50 below is cut to
  // -18.85, keeping its direction.
  rb.SetMaxAngularVelocity(4 * Mathf::PI + 2 * Mathf::PI);
  rb.SetAngularVelocity(Vector3(-50, 0, 0));
  s.Step();
  EXPECT_NEAR(rb.AngularVelocity().x, -6 * Mathf::PI, 1e-3f);
  // Torque keeps adding, the cap keeps holding.
  for (int i = 0; i < 20; ++i) {
    // Each push adds 50 rad/s about z to a spin that began about x, so the axis swings round while
    // the length must stay within the cap. This shows that the cap limits the whole vector, not
    // one component.
    rb.AddTorque(Vector3(0, 0, 50), ForceMode::VelocityChange);
    s.Step();
    EXPECT_LE(glm::length(rb.AngularVelocity()), 6 * Mathf::PI + 1e-3f);
  }
  // A slower spin is left alone.
  rb.SetAngularVelocity(Vector3(0, 2, 0));
  s.Step();
  EXPECT_NEAR(rb.AngularVelocity().y, 2.0f, 1e-4f);
}

TEST(RigidbodyTest, VelocityChangeAlongTheContactNormalBounces) {
  Scene s;
  s.Floor(0);
  GameObject& ball = s.DynamicSphere("Ball", Vector3(0, 3.5f, 0), 0.5f);
  Rigidbody& rb = Body(ball);
  rb.SetVelocity(Vector3(0, -8, 0));
  Vector3 before(0);
  auto& rec = ball.AddComponent<Recorder>();
  Vector3 lastVelocity(0);
  // The recorder stores its entry before it calls this, so the loop below ends after the step in
  // which the ball lands. `before` is taken ahead of the push so that the push can be measured
  // alone.
  rec.onCollision = [&](const Collision& c) {
    before = rb.Velocity();
    const float speed = glm::length(lastVelocity) * 0.25f;
    rb.AddForceAtPosition(c.GetContact(0).normal * speed, c.GetContact(0).point, ForceMode::VelocityChange);
  };
  for (int i = 0; i < 100 && rec.entries.empty(); ++i) {
    // Saved ahead of each step because by the time the callback runs the contact may already have
    // changed the ball's velocity. The callback needs the approach speed.
    lastVelocity = rb.Velocity();
    s.Step();
  }
  // An assertion that ends the test, since the lines below read the first entry.
  ASSERT_EQ(rec.Count("collision"), 1);
  const Collision& c = rec.entries[0].collision;
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  // The push is along the normal through the centre: no spin, and the ball leaves the floor.
  EXPECT_NEAR(rb.Velocity().y - before.y, glm::length(lastVelocity) * 0.25f, 1e-3f);
  EXPECT_NEAR(glm::length(rb.AngularVelocity()), 0.0f, 1e-3f);
  // The ball lands at about 11 units/s, so a quarter is nearly 2.8. In 0.1 s that lifts the centre
  // from 0.5 to roughly 0.7.
  s.StepSeconds(0.1);
  EXPECT_GT(ball.transform().Position().y, 0.6f);
}

TEST(RigidbodyTest, ExplosionPushesAwayWithLinearFalloff) {
  Scene s;
  const Vector3 center(0, 10, 0);
  struct Case {
    Vector3 offset;
    float expectedSpeed;  // strength 10, radius 5, impulse on 1 kg
  };
  // The speeds are 8, 5, 2 and 0. Falloff runs from the explosion's centre to the body's centre;
  // measuring to the near face of the first box, 0.9 away, would give 8.2. The last box lies
  // beyond the radius and gets nothing.
  const Case cases[] = {
      {Vector3(1, 0, 0), 10 * (1 - 1 / 5.0f)},
      {Vector3(0, 0, -2.5f), 10 * (1 - 2.5f / 5.0f)},
      {Vector3(0, 4, 0), 10 * (1 - 4 / 5.0f)},
      {Vector3(6, 0, 0), 0},
  };
  std::vector<GameObject*> boxes;
  for (const Case& c : cases) {
    GameObject& b = s.DynamicBox("Box", center + c.offset, Vector3(0.2f));
    Body(b).SetUseGravity(false);
    boxes.push_back(&b);
  }
  s.Step();
  for (size_t i = 0; i < boxes.size(); ++i) {
    Rigidbody& rb = Body(*boxes[i]);
    rb.AddExplosionForce(10, center, 5, 0, ForceMode::Impulse);
    const Vector3 v = rb.Velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-4f) << i;
    // A body out of range has zero velocity, which has no direction to normalize.
    if (cases[i].expectedSpeed > 0) {
      EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(cases[i].offset)), 1.0f, 1e-4f);
    }
  }
  // The upward modifier moves the push's origin down: a body level with the centre goes up too.
  GameObject& side = s.DynamicBox("Side", center + Vector3(2, 0, 0), Vector3(0.2f));
  Body(side).SetUseGravity(false);
  s.Step();
  // A modifier of 2 puts the push's origin at (0, 8, 0), so the box at (2, 10, 0) is pushed
  // equally along x and y. The strength still falls off with the distance of 2 from the real
  // centre, giving a speed of 6, about 4.24 on each axis.
  Body(side).AddExplosionForce(10, center, 5, 2, ForceMode::Impulse);
  const Vector3 v = Body(side).Velocity();
  EXPECT_NEAR(glm::length(v), 10 * (1 - 2 / 5.0f), 1e-4f);
  EXPECT_NEAR(v.x, v.y, 1e-4f);
}

TEST(RigidbodyTest, KinematicBodyStaysUntilSwitchedToDynamic) {
  Scene s;
  GameObject& box = s.DynamicBox("Box", Vector3(0, 5, 0));
  Body(box).SetIsKinematic(true);
  s.Step(10);
  EXPECT_FLOAT_EQ(box.transform().Position().y, 5.0f);
  // A push on a kinematic body is dropped, not kept for later. Had it been stored, the box would
  // shoot up once dynamic; instead ten steps of gravity bring it to about -1.96.
  Body(box).AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
  EXPECT_EQ(Body(box).Velocity(), Vector3(0));
  Body(box).SetIsKinematic(false);
  s.Step(10);
  EXPECT_LT(box.transform().Position().y, 5.0f);
  EXPECT_LT(Body(box).Velocity().y, -1.0f);
}

TEST(RigidbodyTest, CenterOfMassIsAutomaticUntilSet) {
  Scene s;
  GameObject& o = s.Object("Gun", Vector3(0, 10, 0));
  auto& box = o.AddComponent<BoxCollider>();
  box.SetCenter(Vector3(0, 0, 1));
  Rigidbody& rb = o.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  // The automatic centre follows the collider's offset and is ready before the first step.
  EXPECT_NEAR(glm::length(rb.CenterOfMass() - Vector3(0, 0, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb.WorldCenterOfMass() - Vector3(0, 10, 1)), 0.0f, 1e-5f);
  // A push through the centre of mass does not spin the body.
  rb.AddForceAtPosition(Vector3(0, 1, 0), Vector3(0, 10, 1), ForceMode::Impulse);
  EXPECT_NEAR(glm::length(rb.AngularVelocity()), 0.0f, 1e-5f);
  rb.SetVelocity(Vector3(0));
  // Centre of mass at the origin: the body now turns about the object's origin.
  rb.SetCenterOfMass(Vector3(0));
  rb.SetInertiaTensorRotation(Quaternion(1, 0, 0, 0));
  rb.SetAngularVelocity(Vector3(Mathf::PI, 0, 0));
  s.Step(25);  // half a second: a quarter turn about x
  EXPECT_NEAR(glm::length(o.transform().Position() - Vector3(0, 10, 0)), 0.0f, 1e-3f);
  const Vector3 forward = o.transform().Forward();
  EXPECT_NEAR(forward.y, -1.0f, 0.02f) << "a positive turn about x takes +z towards -y";
}

TEST(RigidbodyTest, RestingBodySleepsAndGameplayWakesIt) {
  Scene s;
  s.Floor(0);
  GameObject& box = s.DynamicBox("Box", Vector3(0, 0.5f, 0));
  s.StepSeconds(4);
  EXPECT_TRUE(Body(box).IsSleeping());
  Body(box).SetVelocity(Vector3(0, 5, 0));
  EXPECT_FALSE(Body(box).IsSleeping());
  // Five steps at 5 units/s, less gravity, raise the centre from 0.5 to about 0.94.
  s.Step(5);
  EXPECT_GT(box.transform().Position().y, 0.8f);
}

// Twenty stacks of ten boxes, each box dropped 0.1 onto the one below, stand and fall asleep:
// the boxes near a stack's top tremble slightly while the solver settles it, and must still
// count as resting (most of them stayed awake when they did not).
TEST(RigidbodyTest, StacksOfBoxesStandAndFallAsleep) {
  for (float friction : {0.3f, 0.6f, 1.0f}) {
    SCOPED_TRACE(friction);
    Scene s;
    const PhysicsMaterial material{friction, friction, 0};
    BoxCollider& floor = *s.Floor(0).GetComponent<BoxCollider>();
    // At 0.6 the colliders keep the material they were created with, so the default is covered
    // too.
    if (friction != 0.6f) floor.SetMaterial(material);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 200; ++i) {
      // `i % 20` picks the stack and `i / 20` the level. Stacks are 1.2 apart, which leaves a gap
      // of 0.2 between unit boxes so that they do not lean on one another. The tenth box starts at
      // 10.9 and settles at 9.5, putting its top at 10.
      GameObject& box = s.DynamicBox("Box" + std::to_string(i), Vector3(1.2f * static_cast<float>(i % 20),
                                                                        1 + 1.1f * static_cast<float>(i / 20), 0));
      if (friction != 0.6f) box.GetComponent<BoxCollider>()->SetMaterial(material);
      boxes.push_back(&box);
    }
    s.StepSeconds(10);
    int awake = 0;
    float top = 0;
    for (GameObject* box : boxes) {
      awake += Body(*box).IsSleeping() ? 0 : 1;
      top = std::max(top, box->transform().Position().y + 0.5f);
    }
    EXPECT_EQ(awake, 0);
    EXPECT_NEAR(top, 10, 0.05f) << "the highest box top";
  }
}

TEST(RigidbodyTest, TransformWrittenByTheGameTeleportsTheBody) {
  Scene s;
  GameObject& box = s.DynamicBox("Box", Vector3(0, 10, 0));
  s.Step(5);
  const float vy = Body(box).Velocity().y;
  box.transform().SetPosition(Vector3(5, 50, 0));
  s.Step();
  EXPECT_NEAR(box.transform().Position().x, 5.0f, 1e-4f);
  // The teleport keeps the velocity, and the step then integrates from the new place: -0.981 after
  // five steps becomes -1.177, so y ends near 49.976.
  EXPECT_NEAR(box.transform().Position().y, 50 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

TEST(RigidbodyTest, SleepingBodiesWakeWhenTheirSupportGoesOrMoves) {
  Scene s;
  GameObject& floor = s.Floor(0);
  GameObject& lower = s.DynamicBox("Lower", Vector3(0, 0.5f, 0));
  GameObject& upper = s.DynamicBox("Upper", Vector3(0, 1.5f, 0));
  GameObject& aside = s.DynamicBox("Aside", Vector3(5, 0.5f, 0));
  s.StepSeconds(4);
  // Both must be asleep here, or the later falls would not prove that anything woke them.
  ASSERT_TRUE(Body(upper).IsSleeping());
  ASSERT_TRUE(Body(aside).IsSleeping());
  lower.SetActive(false);
  s.StepSeconds(1);
  EXPECT_NEAR(upper.transform().Position().y, 0.5f, 0.03f) << "fell onto the floor";
  // The floor's centre goes from -0.5 to -2.5, so its top is at -2 and a unit box rests at -1.5.
  floor.transform().SetPosition(Vector3(0, -2.5f, 0));
  s.StepSeconds(1.5);
  EXPECT_NEAR(aside.transform().Position().y, -1.5f, 0.03f) << "followed the floor down";
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

TEST(RigidbodyTest, MovesReachTheirTargetsByTheEndOfTheStep) {
  Scene s;
  GameObject& paddle = s.Object("Paddle", Vector3(0, 1, 0));
  paddle.AddComponent<BoxCollider>().SetSize(Vector3(4, 0.2f, 0.2f));
  Rigidbody& rb = paddle.AddComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  s.Step();
  const Quaternion target = AngleAxis(90, Vector3(0, 1, 0));
  rb.MovePosition(Vector3(0, 1, 2));
  rb.MoveRotation(target);
  EXPECT_EQ(paddle.transform().Position(), Vector3(0, 1, 0)) << "nothing moves before the step";
  s.Step();
  EXPECT_NEAR(glm::length(paddle.transform().Position() - Vector3(0, 1, 2)), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(paddle.transform().Rotation(), target)), 1.0f, 1e-5f);
  EXPECT_NEAR(rb.Velocity().z, 2 / 0.02f, 1e-2f) << "a kinematic body's velocity is its move over the step";
  // A kinematic body pushes a dynamic one it moves into.
  GameObject& crate = s.DynamicBox("Crate", Vector3(0, 1, 5));  // the paddle now spans z 0..4
  Body(crate).SetUseGravity(false);
  // The paddle's far end advances from 4 to 5 in ten steps, while the crate's near face starts at
  // 4.5. The crate must therefore be pushed about half a unit.
  for (int i = 0; i < 10; ++i) {
    rb.MovePosition(rb.Position() + Vector3(0, 0, 0.1f));
    s.Step();
  }
  EXPECT_GT(crate.transform().Position().z, 5.3f);
  // A dynamic body's MovePosition is a teleport at the next step.
  Body(crate).SetVelocity(Vector3(0));
  Body(crate).MovePosition(Vector3(10, 1, 0));
  s.Step();
  EXPECT_NEAR(glm::length(crate.transform().Position() - Vector3(10, 1, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace PhysicsTest
