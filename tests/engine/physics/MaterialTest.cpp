// Surfaces: friction and bounce from each collider's material, combined by their rules.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsMaterial.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTest {
namespace {

using Combine = PhysicsMaterialCombine;

TEST(PhysicsMaterialTest, TwoValuesCombineByTheStrongerRule) {
  struct Case {
    Combine a, b;
    float expected;  // for 0.2 under rule a and 0.8 under rule b
  };
  const Case cases[] = {
      {Combine::Average, Combine::Average, 0.5f},    {Combine::Minimum, Combine::Minimum, 0.2f},
      {Combine::Multiply, Combine::Multiply, 0.16f}, {Combine::Maximum, Combine::Maximum, 0.8f},
      {Combine::Average, Combine::Minimum, 0.2f},    {Combine::Maximum, Combine::Minimum, 0.8f},
      {Combine::Multiply, Combine::Average, 0.16f},  {Combine::Multiply, Combine::Maximum, 0.8f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected) << "either side may hold either rule";
  }
}

TEST(PhysicsMaterialTest, SetMaterialKeepsValuesInRange) {
  Scene s;
  auto& box = s.StaticBox("Box", Vector3(0), Vector3(1)).GetComponent<BoxCollider>()->Material();
  EXPECT_EQ(box, PhysicsMaterial{}) << "every collider starts with the default";
  EXPECT_FLOAT_EQ(box.dynamicFriction, 0.6f);
  EXPECT_FLOAT_EQ(box.bounciness, 0.0f);
  Collider& c = *s.StaticBox("Other", Vector3(5, 0, 0), Vector3(1)).GetComponent<BoxCollider>();
  c.SetMaterial({-1, NAN, 3, Combine::Maximum, Combine::Minimum});
  EXPECT_EQ(c.Material().dynamicFriction, 0);
  EXPECT_EQ(c.Material().staticFriction, 0);
  EXPECT_EQ(c.Material().bounciness, 1);
  EXPECT_EQ(c.Material().frictionCombine, Combine::Maximum);
  EXPECT_EQ(c.Material().bounceCombine, Combine::Minimum);
}

// A box launched along a floor of the same material stops after v² / (2 μ g).
// The default material on both sides (0.6), and one set back to the default after another.
TEST(PhysicsMaterialTest, SlidingBoxStopsWhereItsFrictionSays) {
  struct Case {
    float mu;
    bool setMaterial;    // give both colliders {mu, mu, 0}
    bool backToDefault;  // first ice, then the default material again
  };
  for (const Case c : {Case{0.2f, true, false}, Case{0.5f, true, false}, Case{0.8f, true, false},
                       Case{0.6f, false, false}, Case{0.6f, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.mu << (c.setMaterial ? "" : " default") << (c.backToDefault ? " again" : ""));
    const float mu = c.mu;
    Scene s;
    const PhysicsMaterial m{mu, mu, 0};
    BoxCollider& floor = *s.Floor(0).GetComponent<BoxCollider>();
    // Flat, so that the friction at its base does not tip it over.
    GameObject& box = s.DynamicBox("Box", Vector3(0, 0.15f, 0), Vector3(1, 0.3f, 1));
    BoxCollider& collider = *box.GetComponent<BoxCollider>();
    if (c.setMaterial || c.backToDefault) {
      const PhysicsMaterial first = c.backToDefault ? PhysicsMaterial{0, 0, 0} : m;
      floor.SetMaterial(first);
      collider.SetMaterial(first);
    }
    s.Step();
    if (c.backToDefault) {
      floor.SetMaterial(PhysicsMaterial());
      collider.SetMaterial(PhysicsMaterial());
    }
    Body(box).SetVelocity(Vector3(4, 0, 0));
    s.StepSeconds(4);
    const float expected = 16 / (2 * mu * 9.81f);
    EXPECT_NEAR(box.transform().Position().x, expected, expected * 0.15f);
    EXPECT_NEAR(Body(box).Velocity().x, 0, 0.05f);
  }
  // Ice: without friction on either side it keeps going.
  Scene s;
  const PhysicsMaterial ice{0, 0, 0, Combine::Minimum};
  s.Floor(0);  // the default floor: the minimum rule of the box wins
  GameObject& box = s.DynamicBox("Box", Vector3(0, 0.5f, 0));
  box.GetComponent<BoxCollider>()->SetMaterial(ice);
  s.Step();
  Body(box).SetVelocity(Vector3(4, 0, 0));
  s.StepSeconds(1);
  EXPECT_NEAR(Body(box).Velocity().x, 4, 0.05f);
}

// A body of several colliders (one compound shape): each part rubs with its own material.
TEST(PhysicsMaterialTest, EachPartOfACompoundBodyHasItsOwnSurface) {
  for (bool icyRunners : {true, false}) {
    SCOPED_TRACE(icyRunners ? "icy runners" : "rough runners");
    Scene s;
    s.Floor(0);
    // A sled: a body with two runners below it, the only parts that touch the floor.
    GameObject& sled = s.Object("Sled", Vector3(0, 0.6f, 0));
    sled.AddComponent<BoxCollider>().SetSize(Vector3(1, 0.2f, 1));
    sled.AddComponent<Rigidbody>();
    for (float z : {-0.4f, 0.4f}) {
      GameObject& runner = s.Object("Runner", Vector3(0, 0.25f, z), &sled.transform());
      auto& box = runner.AddComponent<BoxCollider>();
      box.SetSize(Vector3(1.2f, 0.5f, 0.1f));
      if (icyRunners) box.SetMaterial({0, 0, 0, Combine::Minimum});
    }
    s.StepSeconds(0.5);
    Body(sled).SetVelocity(Vector3(3, 0, 0));
    s.StepSeconds(0.5);
    if (icyRunners)
      EXPECT_NEAR(Body(sled).Velocity().x, 3, 0.05f);
    else
      EXPECT_LT(Body(sled).Velocity().x, 0.5f);
  }
}

// On a slope of 1 in 2 (about 26.6 degrees) a box needs a static friction above 0.5 to stay put,
// and once sliding only its dynamic friction holds it back.
TEST(PhysicsMaterialTest, StaticFrictionHoldsOnASlopeThatDynamicFrictionWouldNot) {
  struct Case {
    float staticFriction, dynamicFriction;
    bool stays;
  };
  for (const Case& c : {Case{0.8f, 0.3f, true}, Case{0.3f, 0.3f, false}}) {
    SCOPED_TRACE(c.staticFriction);
    Scene s;
    const PhysicsMaterial m{c.dynamicFriction, c.staticFriction, 0};
    const float angle = std::atan(0.5f) * Mathf::Rad2Deg;
    GameObject& slope = s.StaticBox("Slope", Vector3(0), Vector3(20, 1, 4));
    slope.transform().SetEulerAngles(Vector3(0, 0, angle));
    slope.GetComponent<BoxCollider>()->SetMaterial(m);
    // Resting on the slope's top face (sunk a hair into it, so that it touches from the first
    // step instead of falling onto it), turned with it.
    GameObject& box = s.DynamicBox("Box", slope.transform().TransformPoint(Vector3(0, 0.995f, 0)));
    box.transform().SetEulerAngles(Vector3(0, 0, angle));
    box.GetComponent<BoxCollider>()->SetMaterial(m);
    const Vector3 start = box.transform().Position();
    s.StepSeconds(1);
    const float moved = glm::distance(box.transform().Position(), start);
    if (c.stays)
      EXPECT_LT(moved, 0.05f);
    else
      EXPECT_GT(moved, 0.5f);
  }
}

// A ball dropped from 2 units keeps bounciness² of its height on each bounce.
TEST(PhysicsMaterialTest, BouncinessKeepsThatShareOfTheSpeed) {
  struct Case {
    float ball, floor;
    Combine rule;
    float combined;
  };
  for (const Case& c : {Case{0, 0, Combine::Average, 0}, Case{0.8f, 0, Combine::Maximum, 0.8f},
                        Case{0.8f, 0.4f, Combine::Average, 0.6f}}) {
    SCOPED_TRACE(c.combined);
    Scene s;
    s.Floor(0).GetComponent<BoxCollider>()->SetMaterial({0.6f, 0.6f, c.floor});
    GameObject& ball = s.DynamicSphere("Ball", Vector3(0, 2.5f, 0));
    ball.GetComponent<SphereCollider>()->SetMaterial({0.6f, 0.6f, c.ball, Combine::Average, c.rule});
    float peakAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
      const float before = Body(ball).Velocity().y;
      s.Step();
      if (before < -1 && Body(ball).Velocity().y > 0) bounced = true;
      if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball.transform().Position().y - 0.5f);
    }
    EXPECT_NEAR(peakAfterBounce, 2.0f * c.combined * c.combined, 0.15f);
  }
}

}  // namespace
}  // namespace PhysicsTest
