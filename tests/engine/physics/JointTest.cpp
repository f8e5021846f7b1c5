#include "engine/physics/Joint.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTest {
namespace {

struct Limb {
  GameObject* object;
  Joint* joint;
  Vector3 anchorWorld;  // where the joint was made
};

// A small ragdoll: a torso with a head on a cone-twist joint, two arms on hinges and two legs
// on cone-twist joints. Every limb overlaps the torso where it is jointed.
class Ragdoll {
 public:
  Ragdoll(Scene& s, const Vector3& at) {
    torso = &s.DynamicBox("Torso", at, Vector3(0.6f, 1.0f, 0.3f), 3);
    torso->AddComponent<Recorder>();
    Add<ConeTwistJoint>(s, "Head", at + Vector3(0, 0.75f, 0), Vector3(0.35f), Vector3(0, 0.45f, 0), Vector3(0, 1, 0));
    Add<HingeJoint>(s, "ArmL", at + Vector3(-0.55f, 0.2f, 0), Vector3(0.6f, 0.2f, 0.2f), Vector3(-0.25f, 0.3f, 0),
                    Vector3(0, 0, 1));
    Add<HingeJoint>(s, "ArmR", at + Vector3(0.55f, 0.2f, 0), Vector3(0.6f, 0.2f, 0.2f), Vector3(0.25f, 0.3f, 0),
                    Vector3(0, 0, 1));
    Add<ConeTwistJoint>(s, "LegL", at + Vector3(-0.15f, -0.95f, 0), Vector3(0.25f, 1.0f, 0.25f),
                        Vector3(-0.15f, -0.45f, 0), Vector3(0, -1, 0));
    Add<ConeTwistJoint>(s, "LegR", at + Vector3(0.15f, -0.95f, 0), Vector3(0.25f, 1.0f, 0.25f),
                        Vector3(0.15f, -0.45f, 0), Vector3(0, -1, 0));
  }

  template <class J>
  void Add(Scene& s, const std::string& name, const Vector3& position, const Vector3& size,
           const Vector3& anchorFromTorso, const Vector3& axis) {
    GameObject& o = s.DynamicBox(name, position, size, 1);
    o.AddComponent<Recorder>();
    J& j = o.AddComponent<J>();
    const Vector3 anchorWorld = torso->transform().Position() + anchorFromTorso;
    j.SetAnchor(o.transform().InverseTransformPoint(anchorWorld));
    j.SetAxis(axis);
    j.SetConnectedBody(torso->GetComponent<Rigidbody>());
    limbs.push_back({&o, &j, anchorWorld});
  }

  /// Largest distance between where each joint's anchor is on the limb and on the torso.
  float WorstSeparation() const {
    float worst = 0;
    for (const Limb& l : limbs) {
      const Vector3 onLimb = l.object->transform().TransformPoint(l.joint->Anchor());
      const Vector3 local = torsoAnchors.at(l.object->Name());
      const Vector3 onTorso = torso->transform().TransformPoint(local);
      worst = std::max(worst, glm::length(onLimb - onTorso));
    }
    return worst;
  }
  void RememberTorsoAnchors() {
    for (const Limb& l : limbs)
      torsoAnchors[l.object->Name()] = torso->transform().InverseTransformPoint(l.anchorWorld);
  }

  GameObject* torso;
  std::vector<Limb> limbs;
  std::map<std::string, Vector3> torsoAnchors;
};

TEST(JointTest, JointsKeepARagdollTogetherAndJointedPartsDoNotCollide) {
  Scene s;
  s.Floor(0);
  Ragdoll doll(s, Vector3(0, 3, 0));
  doll.RememberTorsoAnchors();
  s.Step();
  for (const Limb& l : doll.limbs)
    Body(*l.object).AddExplosionForce(8, Vector3(0.3f, 2.5f, 0.5f), 5, 0, ForceMode::Impulse);
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    s.Step();
    worst = std::max(worst, doll.WorstSeparation());
  }
  EXPECT_LT(worst, 0.15f);
  EXPECT_LT(doll.WorstSeparation(), 0.02f);
  // Fell and landed: everything above the floor, nothing flew apart.
  for (const Limb& l : doll.limbs) {
    EXPECT_GT(l.object->transform().Position().y, 0.0f) << l.object->Name();
    EXPECT_LT(glm::length(l.object->transform().Position() - doll.torso->transform().Position()), 1.6f);
  }
  // Limbs touched the floor, never the torso they overlap.
  for (const Limb& l : doll.limbs)
    for (const std::string& other : l.object->GetComponent<Recorder>()->Others())
      EXPECT_NE(other, "Torso") << l.object->Name();
}

// Bones of a ragdoll under one another: an upper arm at the root, the forearm its child, the
// hand the forearm's child, each with its own body and jointed to its parent. Thrown and left to
// fall, the joints must hold whichever order the bodies were enabled in, and the two orders must
// give the same motion.
struct Limb3 {
  GameObject* bones[3];
  Joint* joints[2];
  Vector3 parentAnchors[2];  // each joint's anchor in its parent bone's space
  float Gap() const {
    float worst = 0;
    for (int i = 0; i < 2; ++i) {
      const Vector3 onChild = bones[i + 1]->transform().TransformPoint(joints[i]->Anchor());
      const Vector3 onParent = bones[i]->transform().TransformPoint(parentAnchors[i]);
      worst = std::max(worst, glm::length(onChild - onParent));
    }
    return worst;
  }
};

Limb3 NestedLimb(Scene& s, bool childrenFirst) {
  Limb3 limb{};
  Transform* parent = nullptr;
  for (int i = 0; i < 3; ++i) {
    limb.bones[i] = &s.Object("Bone" + std::to_string(i), Vector3(0.8f * static_cast<float>(i), 5, 0), parent);
    limb.bones[i]->AddComponent<BoxCollider>().SetSize(Vector3(0.8f, 0.2f, 0.2f));
    parent = &limb.bones[i]->transform();
  }
  const int order[3] = {childrenFirst ? 2 : 0, 1, childrenFirst ? 0 : 2};
  for (int i : order) limb.bones[i]->AddComponent<Rigidbody>();
  for (int i = 0; i < 2; ++i) {
    GameObject& child = *limb.bones[i + 1];
    auto& hinge = child.AddComponent<HingeJoint>();
    hinge.SetAnchor(Vector3(-0.4f, 0, 0));
    hinge.SetAxis(Vector3(0, 0, 1));
    hinge.SetConnectedBody(limb.bones[i]->GetComponent<Rigidbody>());
    limb.joints[i] = &hinge;
    limb.parentAnchors[i] = Vector3(0.4f, 0, 0);
  }
  return limb;
}

TEST(JointTest, NestedBodiesHoldTogetherWhateverTheOrderTheyWereEnabledIn) {
  Vector3 finalPose[2][3];
  for (bool childrenFirst : {false, true}) {
    SCOPED_TRACE(childrenFirst ? "children enabled first" : "parents enabled first");
    Scene s;
    Limb3 limb = NestedLimb(s, childrenFirst);
    s.Step();
    Body(*limb.bones[0]).AddForce(Vector3(3, 4, 0), ForceMode::VelocityChange);
    Body(*limb.bones[2]).AddForce(Vector3(-2, 6, 1), ForceMode::VelocityChange);
    float worst = 0;
    for (int i = 0; i < 60; ++i) {
      s.Step();
      worst = std::max(worst, limb.Gap());
    }
    EXPECT_LT(worst, 0.05f);
    for (int i = 0; i < 3; ++i) finalPose[childrenFirst][i] = limb.bones[i]->transform().Position();
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(glm::distance(finalPose[0][i], finalPose[1][i]), 0.01f) << "bone " << i << " depends on the order";
}

TEST(JointTest, HingeLimitsHoldTheAngle) {
  Scene s;
  GameObject& post = s.Object("Post", Vector3(0, 5, 0));
  post.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
  post.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& bar = s.DynamicBox("Bar", Vector3(1, 5, 0), Vector3(2, 0.1f, 0.1f));
  auto& hinge = bar.AddComponent<HingeJoint>();
  hinge.SetAnchor(Vector3(-1, 0, 0));
  hinge.SetAxis(Vector3(0, 0, 1));
  hinge.SetUseLimits(true);
  hinge.SetLimits(-30, 30);
  hinge.SetConnectedBody(post.GetComponent<Rigidbody>());
  s.StepSeconds(3);
  // Gravity pulls the free end down until the lower limit: about 30 degrees below level.
  const Vector3 along = bar.transform().Right();
  const float degrees = std::atan2(along.y, along.x) * Mathf::Rad2Deg;
  EXPECT_NEAR(degrees, -30.0f, 3.0f);
  EXPECT_NEAR(glm::length(bar.transform().TransformPoint(Vector3(-1, 0, 0)) - Vector3(0, 5, 0)), 0.0f, 0.02f);
  // Without limits it swings on down past the old limit.
  hinge.SetUseLimits(false);
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    s.Step();
    lowest = std::min(lowest, bar.transform().Right().y);
  }
  EXPECT_LT(lowest, -0.95f);
}

TEST(JointTest, DisabledJointLetsGo) {
  Scene s;
  GameObject& bar = s.DynamicBox("Bar", Vector3(0, 5, 0), Vector3(0.2f));
  auto& joint = bar.AddComponent<ConeTwistJoint>();  // to the world
  s.StepSeconds(1);
  EXPECT_NEAR(bar.transform().Position().y, 5.0f, 0.02f);
  joint.SetEnabled(false);
  s.StepSeconds(1);
  EXPECT_LT(bar.transform().Position().y, 2.0f);
}

}  // namespace
}  // namespace PhysicsTest
