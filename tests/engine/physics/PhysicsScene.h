#pragma once
// A headless world stepping physics once per frame (frames of the fixed step), with builders for
// the shapes the physics tests use and a component that records what its object hears.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace PhysicsTest {

using namespace Engine;

/// Records the contact and trigger events its object hears, in order.
class Recorder final : public Component {
 public:
  struct Entry {
    std::string kind;   // "collision" or "trigger"
    std::string other;  // the other collider's object name
    Collision collision;
  };
  std::vector<Entry> entries;
  std::function<void(const Collision&)> onCollision;
  void OnCollisionEnter(const Collision& c) override {
    entries.push_back({"collision", c.gameObject ? c.gameObject->Name() : "?", c});
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter(Collider& other) override { entries.push_back({"trigger", other.gameObject().Name(), {}}); }
  std::vector<std::string> Others(const std::string& kind = "") const {
    std::vector<std::string> out;
    for (auto& e : entries)
      if (kind.empty() || e.kind == kind) out.push_back(e.other);
    return out;
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind;
    return n;
  }
};

class Scene {
 public:
  /// Frames as long as the fixed step, so that one frame runs exactly one physics step.
  explicit Scene(float fixedStep = 0.02f) : world(fixedStep) { world->GetTime().fixedDeltaTime = fixedStep; }

  PhysicsWorld& Physics() { return world->GetSystem<PhysicsWorld>(); }
  void Step(int frames = 1) { world.Step(frames); }
  void StepSeconds(double seconds) { world.StepSeconds(seconds); }

  GameObject& Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    GameObject& o = world->CreateGameObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }
  /// A static box (no body) of `size` centred at `position`.
  GameObject& StaticBox(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject& o = Object(name, position);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  /// A floor whose top face is at y = `top`.
  GameObject& Floor(float top = 0, const std::string& name = "Floor") {
    return StaticBox(name, Vector3(0, top - 0.5f, 0), Vector3(200, 1, 200));
  }
  GameObject& DynamicBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1),
                         float mass = 1) {
    GameObject& o = Object(name, position);
    o.AddComponent<BoxCollider>().SetSize(size);
    o.AddComponent<Rigidbody>().SetMass(mass);
    return o;
  }
  GameObject& DynamicSphere(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject& o = Object(name, position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    o.AddComponent<Rigidbody>();
    return o;
  }
  GameObject& KinematicSphere(const std::string& name, const Vector3& position, float radius) {
    GameObject& o = Object(name, position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    return o;
  }

  Test::TestWorld world;
};

inline Rigidbody& Body(GameObject& o) { return *o.GetComponent<Rigidbody>(); }

}  // namespace PhysicsTest
