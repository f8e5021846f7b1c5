// Scene sync: what the game changed (enabling, re-parenting, layers, teleports, moved static
// colliders, shape parameters) taken up before each step and query, and the poses of bodies
// written back to their transforms after the step.
#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

void PhysicsWorld::Impl::Rebind() {
  bindingsDirty = false;
  std::unordered_set<BodyState*> touched;
  // Every collider after a body came or went; else only those whose binding may have changed,
  // in enabling order as a full walk takes them.
  std::vector<ColliderState*> look;
  if (rebindAll) {
    for (auto& cp : colliders)
      if (cp) look.push_back(cp.get());
  } else {
    look = pendingBind;
    std::sort(look.begin(), look.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->slot < b->slot; });
  }
  for (ColliderState* p : pendingBind) p->pendingBind = false;
  pendingBind.clear();
  rebindAll = false;
  for (ColliderState* cp : look) {
    ColliderState& c = *cp;
    BodyState* want = DesiredBody(*c.collider);
    const bool trigger = c.collider->IsTrigger();
    const int layer = c.collider->gameObject().Layer();
    const bool bound = want ? c.body == want : c.object != nullptr;
    if (bound && trigger == c.trigger && layer == c.layer) continue;
    if (c.body) touched.insert(c.body);
    if (want) touched.insert(want);
    RemoveObject(c);
    c.body = want;
    c.trigger = trigger;
    c.layer = layer;
    c.childIndex = -1;
    if (!want) {
      ApplyShape(c, c.collider->WorldShape());
      c.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
      c.lastMatrix = c.transform->LocalToWorldMatrix();
      c.lastVersion = c.transform->Version();
      c.shapeDirty = false;
      AddOwnObject(c);
    }
  }
  for (auto& b : bodies)
    if (b->dirty || touched.count(b.get())) RebuildBody(*b);
}

void PhysicsWorld::Impl::Sync() {
  // Nothing moved, changed layer, shape or binding since the last sync: nothing to take up.
  if (owner.world.SceneVersion() == syncedVersion && !bindingsDirty && !anyShapeDirty && !anyJointDirty) return;
  if (bindingsDirty) Rebind();
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.body) continue;
    b.teleported = false;
    const Transform& t = *b.transform;
    if (t.Version() == b.lastVersion) continue;
    b.lastVersion = t.Version();
    const Matrix4& m = t.LocalToWorldMatrix();
    // A drawn pose that nobody moved since it was shown is not a teleport: the body stays
    // where the simulation has it.
    if (b.displaced && m == b.displayMatrix) continue;
    b.displaced = false;
    if (m != b.lastMatrix) {
      Teleport(b, ObjectFrame(t));
      b.lastMatrix = m;
      b.teleported = true;
    }
  }
  for (auto& cp : colliders) {
    if (!cp) continue;
    ColliderState& c = *cp;
    const Transform& t = *c.transform;
    if (c.collider->gameObject().Layer() != c.layer) {
      NeedsBinding(c);
      continue;
    }
    const bool moved = t.Version() != c.lastVersion;
    c.lastVersion = t.Version();
    if (!c.body) {
      if (!moved && !c.shapeDirty) continue;
      const Matrix4& m = t.LocalToWorldMatrix();
      if (m == c.lastMatrix && !c.shapeDirty) continue;
      const ColliderShape d = c.collider->WorldShape();
      if (NeedsNewShape(c, d)) {
        RemoveObject(c);
        ApplyShape(c, d);
        c.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
        AddOwnObject(c);
      } else if (!(d == c.desc)) {
        ApplyShape(c, d);
      }
      c.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
      c.object->setWorldTransform(OwnObjectPose(c));
      dynamics.updateSingleAabb(c.object.get());
      WakeTouching(c.object.get());
      c.lastMatrix = m;
      c.shapeDirty = false;
      continue;
    }
    BodyState& b = *c.body;
    const Transform& bt = b.rb->transform();
    bool check = c.shapeDirty || b.teleported;
    Matrix4 rel(1.0f);
    if (&t != &bt && (check || moved)) {
      rel = RelativeMatrix(t, bt);
      if (rel != c.lastRelative) check = true;
    }
    if (!check) continue;
    c.shapeDirty = false;
    c.lastRelative = rel;
    const ColliderShape d = c.collider->WorldShape();
    if (NeedsNewShape(c, d)) {
      b.dirty = true;
      bindingsDirty = true;
      continue;
    }
    const btTransform offset = ColliderOffset(c, &bt);
    const bool sameShape = d == c.desc;
    const bool sameOffset =
        offset.getOrigin() == c.offset.getOrigin() && offset.getRotation() == c.offset.getRotation();
    if (sameShape && sameOffset) continue;
    if (!sameShape) ApplyShape(c, d);
    c.offset = offset;
    if (c.trigger) {
      c.object->setWorldTransform(OwnObjectPose(c));
      dynamics.updateSingleAabb(c.object.get());
    } else {
      ShapeMoved(b);
    }
  }
  if (bindingsDirty) Rebind();
  if (anyJointDirty) BuildJoints();
  anyShapeDirty = false;
  syncedVersion = owner.world.SceneVersion();
}

// A solid collider of body `b` changed size or place: refresh the compound, centre of mass
// and inertia without removing the body (its contacts stay).
void PhysicsWorld::Impl::ShapeMoved(BodyState& b) {
  const btTransform objectPose = BodyObjectPose(b);
  ComputeMassFrame(b);
  if (b.compound) {
    const btTransform inv = b.comFrame.inverse();
    for (size_t i = 0; i < b.solids.size(); ++i)
      b.compound->updateChildTransform(static_cast<int>(i), inv * b.solids[i]->offset, false);
    b.compound->recalculateLocalAabb();
  }
  const btTransform pose = objectPose * b.comFrame;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  UpdateMassProperties(b);
  dynamics.updateSingleAabb(b.body.get());
  for (ColliderState* t : b.triggers) {
    t->object->setWorldTransform(OwnObjectPose(*t));
    dynamics.updateSingleAabb(t->object.get());
  }
}

void PhysicsWorld::Impl::Teleport(BodyState& b, const btTransform& objectPose) {
  b.snapPoses = true;
  const btTransform pose = objectPose * b.comFrame;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.body->activate(true);
  dynamics.updateSingleAabb(b.body.get());
  WakeTouching(b.body.get());
  for (ColliderState* t : b.triggers) {
    t->object->setWorldTransform(OwnObjectPose(*t));
    t->object->setInterpolationWorldTransform(t->object->getWorldTransform());
    dynamics.updateSingleAabb(t->object.get());
  }
}

int PhysicsWorld::Impl::Depth(const BodyState& b) {
  int depth = 0;
  for (const Transform* p = b.rb->transform().Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

void PhysicsWorld::Impl::WriteBack() {
  // A body's transform moves every body below it (a ragdoll's bones under one another): write
  // parents first, so that each child's world pose is set against its parent's new one, and
  // remember the written matrices only once every pose is in, so that no body written early
  // reads as teleported by a parent written after it.
  writeOrder.clear();
  // Whether the scene was in step with the simulation before the poses are written.
  const bool wasSynced = owner.world.SceneVersion() == syncedVersion;
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.body) continue;
    const bool kinematic = b.rb->isKinematic;
    if (kinematic ? !b.moving : !b.body->isActive()) continue;
    writeOrder.emplace_back(Depth(b), &b);
  }
  std::stable_sort(writeOrder.begin(), writeOrder.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, bp] : writeOrder) {
    BodyState& b = *bp;
    const btTransform pose = BodyObjectPose(b);
    b.rb->transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    for (ColliderState* c : b.triggers) {
      c->object->setWorldTransform(pose * c->offset);
      dynamics.updateSingleAabb(c->object.get());
    }
  }
  for (auto& [depth, bp] : writeOrder) {
    bp->lastMatrix = bp->transform->LocalToWorldMatrix();
    bp->lastVersion = bp->transform->Version();
  }
  if (!wasSynced) return;
  // The written poses are the simulation's own, and the colliders below a body keep their place
  // in its frame; only a body carried along by another (a nested body) needs the next sync.
  for (auto& bp : bodies)
    if (bp->body && bp->transform->Version() != bp->lastVersion) return;
  syncedVersion = owner.world.SceneVersion();
}

}  // namespace Engine
