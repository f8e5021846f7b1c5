/*
 * Turns a table of bones into a hierarchy of game objects, either as a plain model or as a physics
 * ragdoll. MakeSkeleton lists the bones once, with pivot, mesh function and ragdoll data, and
 * Skeleton keeps that list for the whole run. Build walks it in order for both public methods,
 * creating an object and renderer per bone and, for a ragdoll, the collider, body and joint.
 * Because both results come from the same list and the same meshes, their children match in order
 * and shape. The list must name a parent before its children.
 */
#include "content/templates/PersonRig.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

// White takes the tint in full, while darker parts take a share of it: a pure red tint turns the
// trousers' 0.5 into a half-bright red.
const Color SHIRT{1, 1, 1, 1};
const Color SKIN{1, 0.93f, 0.86f, 1};
const Color TROUSERS{0.5f, 0.5f, 0.56f, 1};
const Color SHOES{0.18f, 0.16f, 0.15f, 1};
const Color EYES{0.08f, 0.08f, 0.1f, 1};

enum class Joint { None, Cone, Hinge };

// One bone: its pivot relative to its parent, its mesh, and its ragdoll part.
struct Bone {
  std::string name;
  std::string parent;  // empty: the rig's root
  Vector3 pivot;
  std::function<void(Engine::MeshBuilder&)> mesh;
  // Ragdoll: a capsule along y (radius, height, centre), a box (size, centre) or a sphere.
  enum class Shape { None, Box, Capsule, Sphere } shape = Shape::None;
  // The meaning of the components depends on the shape, and Build reads just those that apply.
  Vector3 shapeSize{};  // box: size; capsule: (radius, height, 0); sphere: (radius, 0, 0)
  Vector3 shapeCenter{};
  float mass = 0;
  Joint joint = Joint::None;
  // In the bone's own space. Cone joints point along the bone, down for limbs and up for chest and
  // head; hinges turn about the sideways x axis.
  Vector3 jointAxis{};
  Vector3 limits{};  // cone: swing1, swing2, twist; hinge: min, max
};

// Hangs the capsule downward from the bone's pivot. The added 0.6 radius carries its rounded ends
// past the joints, so no gap opens when they bend: the thigh's 0.21 becomes about 0.245.
void Limb(Engine::MeshBuilder& b, float length, float radius, const Color& color) {
  b.AddCapsule(Vector3(0, -length * 0.5f, 0), radius, length + radius * 0.6f, 8, 4, color);
}

// An arm (upper arm, forearm, hand) on the side `suffix` (".R" or ".L"), its shoulder `x` from
// the chest's middle.
void AddArm(std::vector<Bone>& bones, const std::string& suffix, float x) {
  bones.push_back({"UpperArm" + suffix,
                   "Chest",
                   {x, 0.24f, 0},
                   [](Engine::MeshBuilder& b) { Limb(b, 0.17f, 0.045f, SHIRT); },
                   Bone::Shape::Capsule,
                   {0.04f, 0.15f, 0},
                   {0, -0.095f, 0},
                   1.0f,
                   Joint::Cone,
                   {0, -1, 0},
                   {80, 80, 30}});
  // The elbow turns from 0, the straight rest pose, to -130 degrees. The knee has the same axis
  // with 0 to 130, so the two fold in opposite directions and neither bends past straight.
  bones.push_back({"LowerArm" + suffix,
                   "UpperArm" + suffix,
                   {0, -0.17f, 0},
                   [](Engine::MeshBuilder& b) { Limb(b, 0.16f, 0.04f, SKIN); },
                   Bone::Shape::Capsule,
                   {0.035f, 0.16f, 0},
                   {0, -0.1f, 0},
                   0.8f,
                   Joint::Hinge,
                   {1, 0, 0},
                   {-130, 0, 0}});
  // No ragdoll shape is given, so even in the ragdoll the hand gets no body, collider or joint and
  // simply rides on the forearm. The forearm's capsule reaches down to -0.18, a little past the
  // wrist at -0.16.
  bones.push_back({"Hand" + suffix, "LowerArm" + suffix, {0, -0.16f, 0}, [](Engine::MeshBuilder& b) {
                     b.AddBox({0, -0.025f, 0}, {0.06f, 0.07f, 0.06f}, SKIN);
                   }});
}

// A leg (thigh, shin with its shoe) on the side `suffix`, its hip joint `x` from the middle.
void AddLeg(std::vector<Bone>& bones, const std::string& suffix, float x) {
  bones.push_back({"UpperLeg" + suffix,
                   "Hips",
                   {x, -0.04f, 0},
                   [](Engine::MeshBuilder& b) { Limb(b, 0.21f, 0.058f, TROUSERS); },
                   Bone::Shape::Capsule,
                   {0.05f, 0.2f, 0},
                   {0, -0.115f, 0},
                   1.5f,
                   Joint::Cone,
                   {0, -1, 0},
                   {60, 30, 15}});
  bones.push_back({"LowerLeg" + suffix,
                   "UpperLeg" + suffix,
                   {0, -0.21f, 0},
                   [](Engine::MeshBuilder& b) {
                     Limb(b, 0.19f, 0.05f, TROUSERS);
                     // The shoe belongs to the shin's mesh, so there is no ankle to pose. It sets
                     // the ground contact: the knee is at 0.47 - 0.04 - 0.21 = 0.22 and the sole
                     // 0.23 below it, at about 0.
                     b.AddBox({0, -0.205f, 0.035f}, {0.085f, 0.05f, 0.15f}, SHOES);
                   },
                   Bone::Shape::Capsule,
                   {0.045f, 0.2f, 0},
                   {0, -0.115f, 0},
                   1.0f,
                   Joint::Hinge,
                   {1, 0, 0},
                   {0, 130, 0}});
}

// Children of one bone keep this order in both builds.
std::vector<Bone> MakeSkeleton() {
  std::vector<Bone> bones;
  // The hips come first, as the root, and have no joint: in the ragdoll they are the free body
  // from which the others hang.
  bones.push_back({"Hips",
                   "",
                   {0, 0.47f, 0},
                   [](Engine::MeshBuilder& b) {
                     b.AddBox({0, 0, 0}, {0.25f, 0.13f, 0.16f}, TROUSERS);
                   },
                   Bone::Shape::Box,
                   {0.24f, 0.12f, 0.15f},
                   {0, 0, 0},
                   2.0f});
  bones.push_back({"Chest",
                   "Hips",
                   {0, 0.05f, 0},
                   [](Engine::MeshBuilder& b) {
                     b.AddBox({0, 0.06f, 0}, {0.25f, 0.13f, 0.155f}, SHIRT);
                     // The two boxes, waist and shoulders, overlap slightly and together span
                     // about 0 to 0.265; the single collider below covers 0 to 0.26.
                     b.AddBox({0, 0.19f, 0}, {0.33f, 0.15f, 0.18f}, SHIRT);
                   },
                   Bone::Shape::Box,
                   {0.28f, 0.26f, 0.16f},
                   {0, 0.13f, 0},
                   3.0f,
                   Joint::Cone,
                   {0, 1, 0},
                   {25, 25, 15}});
  bones.push_back({"Head",
                   "Chest",
                   {0, 0.28f, 0},
                   [](Engine::MeshBuilder& b) {
                     b.AddCylinder({0, 0.01f, 0}, 0.045f, 0.05f, 8, SKIN);
                     // The Head bone sits at 0.47 + 0.05 + 0.28 = 0.8, so the crown comes to 0.8 +
                     // 0.1 + 0.105, about 1, which is the HEIGHT in the header. Changing a pivot
                     // along the spine changes that sum.
                     b.AddSphere({0, PersonRig::HEAD_CENTER_Y, 0}, PersonRig::HEAD_RADIUS, 10, 6, SKIN);
                     // Eyes, so that a face tells which way the person looks.
                     b.AddBox({0.04f, 0.115f, 0.092f}, {0.03f, 0.035f, 0.025f}, EYES);
                     // The eye's front face, at z = 0.1045, stands just proud of the head, whose
                     // surface here is at about 0.096.
                     b.AddBox({-0.04f, 0.115f, 0.092f}, {0.03f, 0.035f, 0.025f}, EYES);
                   },
                   Bone::Shape::Sphere,
                   {0.1f, 0, 0},
                   {0, PersonRig::HEAD_CENTER_Y, 0},
                   1.0f,
                   Joint::Cone,
                   {0, 1, 0},
                   {35, 35, 25}});
  AddArm(bones, ".R", 0.2f);
  AddArm(bones, ".L", -0.2f);
  AddLeg(bones, ".R", 0.075f);
  AddLeg(bones, ".L", -0.075f);
  return bones;
}

const std::vector<Bone>& Skeleton() {
  static const std::vector<Bone> bones = MakeSkeleton();
  return bones;
}

// Builds a bone's mesh on first request and keeps it under the bone's name, so all persons, living
// or ragdoll, share it. Names must therefore be unique; two bones with one name would get the same
// mesh.
std::shared_ptr<Engine::Mesh> MeshOf(const Bone& bone) {
  static std::map<std::string, std::shared_ptr<Engine::Mesh>> meshes;
  auto& mesh = meshes[bone.name];
  if (!mesh) {
    Engine::MeshBuilder b;
    bone.mesh(b);
    mesh = b.Build("Person." + bone.name);
  }
  return mesh;
}

PersonRig::Built Build(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material, bool ragdoll,
                       int layer) {
  PersonRig::Built built;
  Engine::World& world = parent.world();
  for (const Bone& bone : Skeleton()) {
    // The lookup throws if the parent has not been built yet, so a bone listed before its parent
    // fails here at once.
    Engine::Transform* up = bone.parent.empty() ? &parent.transform() : built.bones.at(bone.parent);
    Engine::GameObject& o = world.CreateGameObject(bone.name, up);
    o.SetLayer(layer);
    o.transform().SetLocalPosition(bone.pivot);
    auto& renderer = o.AddComponent<Engine::MeshRenderer>(MeshOf(bone), material);
    built.renderers.push_back(&renderer);
    built.bones[bone.name] = &o.transform();
    // The first bone in the list becomes the root, so the hips must stay at its head.
    if (!built.root) built.root = &o.transform();
    // The living model stops here with mesh and transform, as does a ragdoll bone without a shape.
    if (!ragdoll || bone.shape == Bone::Shape::None) continue;

    switch (bone.shape) {
      case Bone::Shape::Box: {
        auto& c = o.AddComponent<Engine::BoxCollider>();
        c.SetSize(bone.shapeSize);
        c.SetCenter(bone.shapeCenter);
        break;
      }
      case Bone::Shape::Capsule: {
        auto& c = o.AddComponent<Engine::CapsuleCollider>();
        c.SetRadius(bone.shapeSize.x);
        c.SetHeight(bone.shapeSize.y);
        c.SetCenter(bone.shapeCenter);
        break;
      }
      case Bone::Shape::Sphere: {
        auto& c = o.AddComponent<Engine::SphereCollider>();
        c.SetRadius(bone.shapeSize.x);
        c.SetCenter(bone.shapeCenter);
        break;
      }
      // Not reached, since such bones were skipped above; it keeps the switch complete.
      case Bone::Shape::None: break;
    }
    auto& body = o.AddComponent<Engine::Rigidbody>();
    body.SetMass(bone.mass);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.5f);
    if (bone.joint == Joint::None || bone.parent.empty()) continue;
    // The parent's body was added in an earlier turn of the loop. A jointed bone must hang from a
    // bone that has a shape, or there is no body to connect to.
    auto* parentBody = up->GetComponent<Engine::Rigidbody>();
    if (bone.joint == Joint::Cone) {
      auto& j = o.AddComponent<Engine::ConeTwistJoint>();
      j.SetAxis(bone.jointAxis);
      j.SetLimits(bone.limits.x, bone.limits.y, bone.limits.z);
      j.SetConnectedBody(parentBody);
    } else {
      auto& j = o.AddComponent<Engine::HingeJoint>();
      j.SetAxis(bone.jointAxis);
      j.SetUseLimits(true);
      j.SetLimits(bone.limits.x, bone.limits.y);
      j.SetConnectedBody(parentBody);
    }
  }
  return built;
}

}  // namespace

// The model takes over its parent's layer, while the ragdoll's caller picks one, so its bodies can
// collide by other rules.
PersonRig::Built PersonRig::BuildModel(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material) {
  return Build(parent, material, false, parent.Layer());
}

PersonRig::Built PersonRig::BuildRagdoll(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material,
                                         int layer) {
  return Build(parent, material, true, layer);
}

}  // namespace Content
