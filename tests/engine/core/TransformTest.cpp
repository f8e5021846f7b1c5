// Transforms: world values through a hierarchy, Euler angles, re-parenting.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Vector3;

// The default tolerance suits positions and unit axes; angles in degrees are larger numbers that
// went through a quaternion, so their callers pass 1e-3.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// One row: Euler angles in degrees, and where the local z, x and y axes must point after that
// rotation.
struct AxisCase {
  Vector3 euler;
  Vector3 forward;
  Vector3 right;
  Vector3 up;
};

class EulerAxes : public ::testing::TestWithParam<AxisCase> {};

// Positive yaw turns forward towards +x; positive pitch turns it down; positive roll turns
// right towards +y... the table pins the convention.
TEST_P(EulerAxes, RotatedAxes) {
  ::Test::TestWorld w;
  auto& t = w->CreateGameObject("o").transform();
  t.SetEulerAngles(GetParam().euler);
  ExpectNear(t.Forward(), GetParam().forward);
  ExpectNear(t.Right(), GetParam().right);
  ExpectNear(t.Up(), GetParam().up);
  // The angles must read back as they were set. At a pitch of 90, yaw and roll turn about the same
  // line, so that row also pins the choice of 0 for both.
  ExpectNear(t.EulerAngles(), GetParam().euler, 1e-3f);
}

// The first four rows state their axes as plain numbers and fix the convention. The last takes
// them from EulerToQuaternion, so it checks that the transform agrees with that function.
INSTANTIATE_TEST_SUITE_P(Table, EulerAxes,
                         ::testing::Values(AxisCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           AxisCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                           AxisCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                           AxisCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                           AxisCase{{30, 45, 10},
                                                    Engine::EulerToQuaternion({30, 45, 10}) * Vector3(0, 0, 1),
                                                    Engine::EulerToQuaternion({30, 45, 10}) * Vector3(1, 0, 0),
                                                    Engine::EulerToQuaternion({30, 45, 10}) * Vector3(0, 1, 0)}));

// Each angle comes back shifted by a full turn: -10 + 360 = 350, -90 + 360 = 270, 370 - 360 = 10.
TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  const Vector3 e = Engine::QuaternionToEuler(Engine::EulerToQuaternion({-10, -90, 370}));
  ExpectNear(e, {350, 270, 10}, 1e-3f);
}

TEST(Transform, WorldValuesThroughAHierarchy) {
  ::Test::TestWorld w;
  auto& parent = w->CreateGameObject("parent").transform();
  auto& child = w->CreateGameObject("child", &parent).transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // The parent's yaw of 90 turns local +z to world +x and its scale doubles the offset: 10 + 2 * 1
  // = 12.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
  ExpectNear(parent.InverseTransformDirection(parent.TransformDirection({0, 1, 1})), {0, 1, 1});
  // Moving the parent moves the cached child.
  parent.SetPosition({0, 5, 0});
  ExpectNear(child.Position(), {2, 5, 0});
  child.SetPosition({0, 0, 0});
  // The world offset from the parent is (0, -5, 0); yaw leaves y alone and the scale of 2 halves
  // it to -2.5.
  ExpectNear(child.LocalPosition(), {0, -2.5f, 0});
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
  ::Test::TestWorld w;
  auto& a = w->CreateGameObject("a").transform();
  auto& b = w->CreateGameObject("b").transform();
  auto& c = w->CreateGameObject("c").transform();
  a.SetPosition({5, 0, 0});
  a.SetEulerAngles({0, 180, 0});
  b.SetPosition({1, 2, 3});
  b.SetParent(&a, true);
  ExpectNear(b.Position(), {1, 2, 3});
  // The offset from `a` is (-4, 2, 3), and undoing the half turn about y negates x and z.
  ExpectNear(b.LocalPosition(), {4, 2, -3});
  c.SetPosition({1, 2, 3});
  c.SetParent(&a, false);
  ExpectNear(c.LocalPosition(), {1, 2, 3});
  // Here the local numbers stay and the world position moves: (5, 0, 0) + (-1, 2, -3) = (4, 2,
  // -3).
  ExpectNear(c.Position(), {4, 2, -3});
  EXPECT_EQ(a.ChildCount(), 2);
  EXPECT_EQ(a.GetChild(1), &c);
  c.SetSiblingIndex(0);
  EXPECT_EQ(a.GetChild(0), &c);
  // Without the second argument, the world pose is kept.
  b.SetParent(nullptr);
  ExpectNear(b.Position(), {1, 2, 3});
  EXPECT_EQ(a.ChildCount(), 1);
}

TEST(Transform, ParentingUnderAnInactiveParentDeactivates) {
  ::Test::TestWorld w;
  auto& off = w->CreateGameObject("off");
  off.SetActive(false);
  auto& o = w->CreateGameObject("o");
  EXPECT_TRUE(o.ActiveInHierarchy());
  o.transform().SetParent(&off.transform());
  // The object's own flag stays set under an inactive parent, which is why leaving that parent is
  // enough to make it active again.
  EXPECT_TRUE(o.ActiveSelf());
  EXPECT_FALSE(o.ActiveInHierarchy());
  o.transform().SetParent(nullptr);
  EXPECT_TRUE(o.ActiveInHierarchy());
}

}  // namespace
