// Queries: rays tested exactly against the three primitive shapes (Bullet's broadphase finds
// the candidates), and sphere overlaps through Bullet's contact test.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

bool LayerAndTriggerPass(const ColliderState* c, std::uint32_t mask, TriggerQuery triggers) {
  if (!((mask >> c->layer) & 1u)) return false;
  return !(c->trigger && triggers == TriggerQuery::Skip);
}

// Broadphase check of a query: any part of the object may be on a layer of the mask.
bool ProxyPasses(btBroadphaseProxy* proxy, std::uint32_t mask, TriggerQuery triggers) {
  if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (triggers == TriggerQuery::Skip && !object->hasContactResponse()) return false;
  return true;
}

struct RayHitRecord {
  btScalar fraction;
  ColliderState* collider;
  btVector3 normal;
};

// Exact ray tests against the three primitive shapes, in the shape's own frame; `t` is the
// fraction along from→to of the entry point. A ray starting inside the shape does not hit it.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
  btScalar tmin = 0, tmax = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - p[i]) / d[i], t1 = (h[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tmin) {
      tmin = t0;
      axis = i;
    }
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = tmin;
  n = btVector3(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

// Entry into a sphere of radius r at `center`; false when the ray starts inside or misses.
bool RaySphere(const btVector3& p, const btVector3& d, const btVector3& center, btScalar r, btScalar& t) {
  const btVector3 m = p - center;
  const btScalar c = m.dot(m) - r * r;
  if (c <= 0) return false;
  const btScalar a = d.dot(d), b = m.dot(d);
  if (b >= 0) return false;
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1;
}

bool RayCapsule(const btVector3& p, const btVector3& d, int axis, btScalar hh, btScalar r, btScalar& t, btVector3& n) {
  // Inside: closer than r to the core segment.
  btVector3 onAxis(0, 0, 0);
  onAxis[axis] = std::clamp(p[axis], -hh, hh);
  if ((p - onAxis).length2() <= r * r) return false;
  bool hit = false;
  btScalar best = 2;
  // The cylinder: the two other coordinates.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const btScalar a = d[u] * d[u] + d[v] * d[v];
  if (a > 1e-12f) {
    const btScalar b = p[u] * d[u] + p[v] * d[v];
    const btScalar c = p[u] * p[u] + p[v] * p[v] - r * r;
    const btScalar disc = b * b - a * c;
    if (disc >= 0 && c > 0 && b < 0) {
      const btScalar tc = (-b - std::sqrt(disc)) / a;
      const btScalar along = p[axis] + d[axis] * tc;
      if (tc >= 0 && tc <= 1 && along >= -hh && along <= hh) {
        best = tc;
        hit = true;
        n = p + d * tc;
        n[axis] = 0;
      }
    }
  }
  for (btScalar end : {-hh, hh}) {
    btVector3 center(0, 0, 0);
    center[axis] = end;
    btScalar ts;
    if (RaySphere(p, d, center, r, ts) && ts < best) {
      best = ts;
      hit = true;
      n = p + d * ts - center;
    }
  }
  if (!hit) return false;
  t = best;
  return true;
}

bool RayShape(const btCollisionShape* shape, const btTransform& world, const btVector3& from, const btVector3& to,
              btScalar& t, btVector3& normal) {
  const btTransform inv = world.inverse();
  const btVector3 p = inv * from;
  const btVector3 d = inv.getBasis() * (to - from);
  btVector3 n(0, 1, 0);
  bool hit = false;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphere(p, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), t);
      if (hit) n = p + d * t;
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      hit = RayCapsule(p, d, c->getUpAxis(), c->getHalfHeight(), c->getRadius(), t, n);
      break;
    }
    default: return false;
  }
  if (!hit) return false;
  normal = world.getBasis() * n;
  if (normal.length2() > 0) normal.normalize();
  return true;
}

// Tests each candidate of the broadphase itself (exactly, per compound child) and tells Bullet
// to skip its own narrow phase.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, TriggerQuery triggers, bool all)
      : from(from), to(to), mask(mask), triggers(triggers), all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Consider(proxy);
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return m_closestHitFraction; }
  /// Tests one broadphase candidate exactly (each compound child on its own).
  void Consider(btBroadphaseProxy* proxy) const {
    if (!ProxyPasses(proxy, mask, triggers)) return;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i));
    } else {
      Test(shape, object->getWorldTransform());
    }
  }
  /// The fraction of the nearest hit so far (1 + something when there is none).
  btScalar Nearest() const { return hits.empty() ? btScalar(2) : hits[0].fraction; }
  mutable std::vector<RayHitRecord> hits;

 private:
  void Test(const btCollisionShape* shape, const btTransform& world) const {
    auto* c = static_cast<ColliderState*>(shape->getUserPointer());
    if (!c || !LayerAndTriggerPass(c, mask, triggers)) return;
    btScalar t;
    btVector3 n;
    if (!RayShape(shape, world, from, to, t, n)) return;
    if (all) {
      hits.push_back({t, c, n});
    } else if (hits.empty() || t < hits[0].fraction || (t == hits[0].fraction && c->id < hits[0].collider->id)) {
      hits.assign(1, {t, c, n});
    }
  }
  btVector3 from, to;
  std::uint32_t mask;
  TriggerQuery triggers;
  bool all;
};

// Where a ray p + t d (t in [0, limit]) enters an axis-aligned box; false when it misses. A hair
// of slack keeps rays that graze a bound from being dropped before the exact shape test.
bool RayEntersBox(const btVector3& p, const btVector3& d, const btVector3& inverse, const btVector3& lo,
                  const btVector3& hi, btScalar limit, btScalar& enter) {
  constexpr btScalar SLACK = 1e-5f;
  btScalar t0 = 0, t1 = limit;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (p[i] < lo[i] - SLACK || p[i] > hi[i] + SLACK) return false;
      continue;
    }
    btScalar a = (lo[i] - p[i]) * inverse[i], b = (hi[i] - p[i]) * inverse[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1 + SLACK) return false;
  }
  enter = t0;
  return true;
}

// The nearest hit of a ray: walks the broadphase trees nearer child first and leaves out every
// node that the ray enters beyond the nearest hit found so far, so a ray down a long course tests
// only the colliders near its first hit. Gives the same hit as testing every candidate.
void NearestAlongTrees(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                       const RayCallback& cb) {
  const btVector3 d = to - from;
  btVector3 inverse;
  for (int i = 0; i < 3; ++i) inverse[i] = d[i] != 0 ? 1 / d[i] : 0;
  struct Pending {
    const btDbvtNode* node;
    btScalar enter;
  };
  std::vector<Pending> stack;
  for (const btDbvt& tree : broadphase.m_sets) {
    btScalar enter;
    const btDbvtNode* root = tree.m_root;
    if (!root || !RayEntersBox(from, d, inverse, root->volume.Mins(), root->volume.Maxs(), 1, enter)) continue;
    stack.push_back({root, enter});
    while (!stack.empty()) {
      const Pending top = stack.back();
      stack.pop_back();
      if (top.enter > cb.Nearest()) continue;
      if (top.node->isleaf()) {
        cb.Consider(static_cast<btBroadphaseProxy*>(top.node->data));
        continue;
      }
      Pending near{nullptr, 0}, far{nullptr, 0};
      for (const btDbvtNode* child : top.node->childs) {
        btScalar t;
        if (!RayEntersBox(from, d, inverse, child->volume.Mins(), child->volume.Maxs(), 1, t)) continue;
        if (!near.node || t < near.enter) {
          far = near;
          near = {child, t};
        } else {
          far = {child, t};
        }
      }
      if (far.node) stack.push_back(far);
      if (near.node) stack.push_back(near);
    }
  }
}

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, std::uint32_t mask, TriggerQuery triggers)
      : probe(probe), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyPasses(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    auto* c = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
    if (c && LayerAndTriggerPass(c, mask, triggers)) found.insert(c);
    return 0;
  }
  std::unordered_set<ColliderState*> found;

 private:
  const btCollisionObject* probe;
  std::uint32_t mask;
  TriggerQuery triggers;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::Raycast(const Vector3& origin, const Vector3& direction,
                                                      float maxDistance, std::uint32_t layerMask,
                                                      TriggerQuery triggers) {
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0)) return std::nullopt;
  SyncForQuery();
  const float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, layerMask, triggers, false);
  NearestAlongTrees(broadphase, from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  const RayHitRecord& h = cb.hits[0];
  RaycastHit hit;
  hit.distance = h.fraction * distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(h.normal);
  hit.collider = h.collider->collider;
  hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
  hit.gameObject = &hit.collider->gameObject();
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::Impl::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                       float maxDistance, std::uint32_t layerMask,
                                                       TriggerQuery triggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0)) return out;
  SyncForQuery();
  const float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, layerMask, triggers, true);
  dynamics.rayTest(from, to, cb);
  // One hit per collider: the nearest, should a shape report twice.
  std::unordered_map<ColliderState*, size_t> slot;
  out.reserve(cb.hits.size());
  for (const RayHitRecord& h : cb.hits) {
    const float d = h.fraction * distance;
    auto it = slot.find(h.collider);
    if (it != slot.end()) {
      if (d < out[it->second].distance) {
        out[it->second].distance = d;
        out[it->second].point = origin + dir * d;
        out[it->second].normal = FromBt(h.normal);
      }
      continue;
    }
    RaycastHit hit;
    hit.distance = d;
    hit.point = origin + dir * d;
    hit.normal = FromBt(h.normal);
    hit.collider = h.collider->collider;
    hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
    hit.gameObject = &hit.collider->gameObject();
    slot[h.collider] = out.size();
    out.push_back(hit);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                         TriggerQuery triggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  SyncForQuery();
  btSphereShape sphere(std::max(radius, MIN_EXTENT));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(&probe, layerMask, triggers);
  cb.m_collisionFilterGroup = static_cast<int>(ALL_LAYERS);
  cb.m_collisionFilterMask = static_cast<int>(layerMask);
  dynamics.contactTest(&probe, cb);
  std::vector<ColliderState*> found(cb.found.begin(), cb.found.end());
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (ColliderState* c : found) out.push_back(c->collider);
  return out;
}

}  // namespace Engine
