// PhysicsWorld: the face of the physics world (settings, registration, the step, queries). The
// Bullet side lives in engine/physics/bullet/, one file per stage (see PhysicsWorldImpl.h).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"
#include "engine/resources/Resources.h"

namespace Engine {

using namespace PhysicsDetail;

// `impl` must exist before the settings are read, because LoadSettings pushes gravity and the
// matrix into it. When the resource is missing, the members' own defaults stay in force.
PhysicsWorld::PhysicsWorld(World& w) : WorldSystem(w), impl(std::make_unique<Impl>(*this)) {
  if (!Resources::Exists(SETTINGS_RESOURCE)) {
    Log::Warning(std::string("PhysicsWorld: no resource \"") + SETTINGS_RESOURCE + "\"; using the built-in defaults (" +
                 PhysicsSettings::DEFAULTS_TEXT + ")");
    return;
  }
  if (auto text = Resources::ReadText(SETTINGS_RESOURCE)) {
    LoadSettings(*text, SETTINGS_RESOURCE);
  }
}

// Cuts the links from components back to this world, so that a collider disabled later finds
// `physics` null and does not reach into freed state. The collider list may hold empty slots,
// hence the check in the first loop.
PhysicsWorld::~PhysicsWorld() {
  for (auto& c : impl->colliders) {
    if (!c) continue;
    c->collider->physics = nullptr;
    c->collider->state = nullptr;
  }
  for (auto& b : impl->bodies) {
    b->rb->physics = nullptr;
    b->rb->state = nullptr;
  }
  for (auto& j : impl->joints) {
    j->joint->physics = nullptr;
    j->joint->state = nullptr;
  }
}

// ---- settings

void PhysicsWorld::SetSettings(const PhysicsSettings& value) {
  SetCollisionMatrix(value.matrix);
  SetGravity(value.gravity);
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  settings.gravity = value;
  impl->dynamics.setGravity(ToBt(value));
  for (auto& b : impl->bodies)
    if (b->body) {
      impl->ApplyGravity(*b);
      // A sleeping body would not react to the new gravity by itself, so each one is woken.
      b->body->activate(true);
    }
}

void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& value) {
  // An equal matrix returns early, since a change costs a rebuild of every object.
  if (value == settings.matrix) return;
  settings.matrix = value;
  // Filters live in the broadphase: rebuild every object.
  for (auto& c : impl->colliders)
    if (c) {
      impl->RemoveObject(*c);
      c->layer = -1;
    }
  // Solid colliders under a body are part of that body's object, so the bodies must be rebuilt
  // along with the colliders.
  for (auto& b : impl->bodies) b->dirty = true;
  impl->NeedsBindingAll();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Edits a copy so that SetCollisionMatrix can still compare it with the matrix in force:
  // ignoring layers 8 and 9 a second time changes nothing and rebuilds nothing.
  LayerCollisionMatrix m = settings.matrix;
  m.SetCollides(a, b, !ignore);
  SetCollisionMatrix(m);
}

void PhysicsWorld::KeepDefaults(const std::string& why) {
  Log::Warning("PhysicsWorld: " + why + "; using the built-in defaults (" + PhysicsSettings::DEFAULTS_TEXT + ")");
  // Replaces whatever was in force, not just unset values: after gravity (0, -20, 0) was loaded, a
  // later bad document brings back (0, -9.81, 0).
  SetSettings(PhysicsSettings());
}

bool PhysicsWorld::LoadSettings(std::string_view json, std::string_view source) {
  std::string error;
  auto parsed = PhysicsSettings::Parse(json, &error);
  if (!parsed) {
    KeepDefaults(std::string(source) + ": " + error);
    return false;
  }
  SetSettings(*parsed);
  return true;
}

bool PhysicsWorld::LoadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    KeepDefaults("cannot read " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadSettings(text.str(), path);
}

// ---- the step and queries

void PhysicsWorld::FixedStep(float dt) {
  // Written as a negation so that NaN is refused too; a refused step does not raise stepCount.
  if (!(dt > 0)) return;
  ++stepCount;
  impl->Step(dt);
}

// Takes back the poses that AfterFixedSteps set for drawing, so the frame starts from the
// simulated ones.
void PhysicsWorld::BeginFrame() { impl->RestoreSimulatedPoses(); }

void PhysicsWorld::AfterFixedSteps() {
  const TimeState& time = world.GetTime();
  // The share of a step still waiting in the accumulator: 0.005 s left of a 0.02 s step gives
  // 0.25. A step length of zero gives 1 instead of a division by zero.
  const double fraction = time.fixedDeltaTime > 0 ? time.accumulator / time.fixedDeltaTime : 1.0;
  impl->ShowInterpolated(static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers) {
  return impl->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerQuery triggers) {
  return impl->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

void PhysicsWorld::SortByDistance(std::vector<RaycastHit>& hits) {
  // Equal distances are ordered by registration id, so ties come out the same way each time: of
  // two hits at 2.0 with ids 7 and 3, id 3 comes first. A collider that is null or no longer
  // registered counts as id 0.
  auto order = [](const Collider* c) { return c && c->state ? c->state->id : 0u; };
  std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return order(a.collider) < order(b.collider);
  });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   TriggerQuery triggers) {
  return impl->OverlapSphere(center, radius, layerMask, triggers);
}

bool PhysicsWorld::QueriesSyncScene() const { return impl->queriesSync; }
void PhysicsWorld::SetQueriesSyncScene(bool value) { impl->queriesSync = value; }

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl->bodies.size()); }
// Not the size of the list, which can contain empty slots.
int PhysicsWorld::ColliderCount() const { return impl->LiveColliderCount(); }

// ---- registration

void PhysicsWorld::RegisterCollider(Collider& c) {
  if (c.state) return;
  auto s = std::make_unique<ColliderState>();
  s->collider = &c;
  s->transform = &c.transform();
  s->id = ++impl->nextId;
  s->layer = -1;
  // The raw pointer stays valid when `s` is moved into the list below, as only ownership changes
  // hands.
  c.state = s.get();
  impl->NeedsBinding(*s);
  impl->AddCollider(std::move(s));
}

void PhysicsWorld::UnregisterCollider(Collider& c) {
  ColliderState* s = c.state;
  if (!s) return;
  impl->RemoveObject(*s);
  // Read out now because `s` must not be used after RemoveCollider.
  BodyState* body = s->body;
  c.state = nullptr;
  impl->RemoveCollider(*s);
  // Its body must not keep pointing at the freed state: rebuild the body's lists now.
  if (body) {
    body->dirty = true;
    impl->bindingsDirty = true;
    // A body without a Bullet body yet has nothing to rebuild; the dirty flags leave it to the
    // next binding.
    if (body->body) impl->RebuildBody(*body);
  }
}

void PhysicsWorld::RegisterBody(Rigidbody& rb) {
  if (rb.state) return;
  auto s = std::make_unique<BodyState>();
  s->rb = &rb;
  s->transform = &rb.transform();
  s->id = ++impl->nextId;
  rb.state = s.get();
  impl->bodies.push_back(std::move(s));
  // The new body may be the nearest one for colliders on its children that were static or belonged
  // to an ancestor's body, so all bindings are redone.
  impl->NeedsBindingAll();
}

void PhysicsWorld::UnregisterBody(Rigidbody& rb) {
  // The matrix comparison tells whether the object still stands where it was drawn. If something
  // has moved it since, that newer pose is kept and the simulated one is not written back.
  BodyState* s = rb.state;
  if (!s) return;
  // Leaves the object where the simulation had it, not at the pose it was drawn at.
  if (s->showing && s->displaced && rb.transform().LocalToWorldMatrix() == s->displayMatrix)
    rb.transform().SetPositionAndRotation(s->currentPosition, s->currentRotation);
  impl->RemoveBody(*s);
  // Colliders outlive the body: they are unbound here, and the rebinding requested at the end
  // gives them to the next enabled body up the hierarchy or makes them static.
  for (auto& c : impl->colliders)
    if (c && c->body == s) {
      c->body = nullptr;
      c->layer = -1;
      c->childIndex = -1;
    }
  for (auto& j : impl->joints)
    if (j->a == s || j->b == s) impl->RemoveConstraint(*j);
  rb.state = nullptr;
  // Frees the state, so it comes after the colliders and constraints that referred to it have been
  // dealt with.
  std::erase_if(impl->bodies, [s](auto& p) { return p.get() == s; });
  impl->NeedsBindingAll();
}

void PhysicsWorld::RegisterJoint(Joint& j) {
  if (j.state) return;
  auto s = std::make_unique<JointState>();
  s->joint = &j;
  s->id = ++impl->nextId;
  j.state = s.get();
  impl->joints.push_back(std::move(s));
  // Only flags the work; no constraint is built here.
  impl->anyJointDirty = true;
}

void PhysicsWorld::UnregisterJoint(Joint& j) {
  JointState* s = j.state;
  if (!s) return;
  // The constraint goes first, while its state is still alive; the erase below frees that state.
  impl->RemoveConstraint(*s);
  j.state = nullptr;
  std::erase_if(impl->joints, [s](auto& p) { return p.get() == s; });
}

}  // namespace Engine
