// Contact events: the new contacts and trigger overlaps of a step, gathered from the kinematic
// sweeps and Bullet's manifolds, and dispatched in a fixed order to the components' hooks and
// the colliders' and bodies' streams.
#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

// One pair that began to touch in this step, with the same contacts seen from both sides. It holds
// raw state pointers, so it must be used up before any hook runs.
struct PhysicsWorld::Impl::Event {
  bool trigger = false;
  ColliderState* a = nullptr;  // hears first
  ColliderState* b = nullptr;
  std::vector<ContactPoint> pointsForA;
  std::vector<ContactPoint> pointsForB;
};

// What one receiver is told, held through Refs instead of state pointers because a hook for an
// earlier event may remove the colliders or bodies named here.
struct PhysicsWorld::Impl::Side {
  Ref<Collider> self;
  Ref<Collider> other;
  Ref<Rigidbody> selfBody;
  Ref<Rigidbody> otherBody;
  Vector3 relativeVelocity;
  std::vector<ContactPoint> points;
};

// Asked again before every hook and stream, since the one that just ran may have disabled or
// removed the collider.
bool PhysicsWorld::Impl::Hears(Collider* c) { return c && c->IsAlive() && c->IsActiveAndEnabled() && c->state; }

// Tells one side in a fixed order: components on the collider's object, components on the body's
// object, the collider's stream, then the body's stream. It stops as soon as the collider can no
// longer hear.
void PhysicsWorld::Impl::Deliver(bool trigger, Side& side) {
  Collider* self = side.self.Get();
  if (!Hears(self)) return;
  Collider* other = side.other.Get();
  // The other side need not be enabled: if an earlier hook merely disabled it, this side still
  // hears of the contact.
  if (!other) return;
  Collision collision;
  if (!trigger) {
    collision.collider = side.other;
    collision.gameObject = Ref<GameObject>(&other->gameObject());
    collision.rigidbody = side.otherBody;
    collision.thisCollider = side.self;
    collision.relativeVelocity = side.relativeVelocity;
    // The points can be moved out because each Side is delivered once.
    collision.contacts = std::move(side.points);
  }
  auto hooks = [&](GameObject& object) {
    for (Component* comp : object.Components()) {
      if (!Hears(self)) return;
      if (!comp->IsActiveAndEnabled()) continue;
      if (trigger) {
        World::Guard("OnTriggerEnter", comp, [&] { comp->OnTriggerEnter(*other); });
      } else {
        World::Guard("OnCollisionEnter", comp, [&] { comp->OnCollisionEnter(collision); });
      }
    }
  };
  GameObject& selfObject = self->gameObject();
  hooks(selfObject);
  Rigidbody* body = side.selfBody.Get();
  // A body on the collider's own object is skipped here, or its components would get the same hook
  // twice.
  if (body && &body->gameObject() != &selfObject && Hears(self)) hooks(body->gameObject());
  if (!Hears(self)) return;
  // Stream subscribers are guarded by the streams themselves (logged, the others go on).
  if (trigger) {
    const Ref<Collider> otherRef(other);
    self->triggerEnterSubject.OnNext(otherRef);
    if (body && body->IsAlive() && Hears(self)) body->triggerEnterSubject.OnNext(otherRef);
  } else {
    self->collisionEnterSubject->OnNext(collision);
    if (body && body->IsAlive() && Hears(self)) body->collisionEnterSubject->OnNext(collision);
  }
}

// Takes sweep hits first, then manifold points, and merges both into one event per new pair. Pairs
// that touched after the previous step yield no event but are still recorded as touching.
void PhysicsWorld::Impl::GatherEvents(const std::vector<SweepHit>& sweeps, std::vector<Event>& events) {
  std::vector<std::uint64_t> now;
  std::unordered_map<std::uint64_t, size_t> index;  // pair -> event slot (new pairs only)
  auto isNew = [&](std::uint64_t key) { return !std::binary_search(touching.begin(), touching.end(), key); };

  for (const SweepHit& h : sweeps) {
    if (!Matrix().Collides(h.mover->layer, h.other->layer)) continue;
    const std::uint64_t key = PairKey(h.mover->id, h.other->id);
    // Recorded before the test for newness, so that a lasting contact stays in the list and does
    // not fire again next step.
    now.push_back(key);
    // Hits of one body come ordered along its path, so the first hit to make an event is the one
    // kept; later hits on the same pair are dropped.
    if (!isNew(key) || index.count(key)) continue;
    Event e;
    e.trigger = h.mover->trigger || h.other->trigger;
    e.a = h.mover;
    e.b = h.other;
    const Vector3 p = FromBt(h.point), n = FromBt(h.normal);
    e.pointsForA.push_back({p, n, 0});
    e.pointsForB.push_back({p, -n, 0});
    index[key] = events.size();
    events.push_back(std::move(e));
  }
  const size_t sweepEvents = events.size();

  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    // A manifold can exist for shapes that are merely near each other; without points there is no
    // touch.
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Colliders are looked up per point, not per manifold: two compound bodies share one
      // manifold while its points may belong to different child colliders.
      ColliderState* c0 = ColliderOf(o0, pt.m_index0);
      ColliderState* c1 = ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (!Matrix().Collides(c0->layer, c1->layer)) continue;
      const std::uint64_t key = PairKey(c0->id, c1->id);
      now.push_back(key);
      if (!isNew(key)) continue;
      // A pair a sweep already found gets its manifold points added to that event instead of a
      // second one.
      auto it = index.find(key);
      if (it == index.end()) {
        Event e;
        e.trigger = c0->trigger || c1->trigger;
        e.a = c0->id < c1->id ? c0 : c1;
        e.b = c0->id < c1->id ? c1 : c0;
        it = index.emplace(key, events.size()).first;
        events.push_back(std::move(e));
      }
      // This reference lasts for the current point only, as a later push_back may move the events.
      Event& e = events[it->second];
      // normalWorldOnB points from body 1 towards body 0.
      const Vector3 n01 = FromBt(pt.m_normalWorldOnB);
      // Each side gets the point on the other's surface and a normal pointing towards itself.
      const ContactPoint for0{FromBt(pt.getPositionWorldOnB()), n01, pt.getDistance()};
      const ContactPoint for1{FromBt(pt.getPositionWorldOnA()), -n01, pt.getDistance()};
      // The first listener need not be body 0. If mover 7 swept into collider 3, e.a is 7; a
      // manifold with 3 as body 0 then gives for1 to e.a.
      if (e.a == c0) {
        e.pointsForA.push_back(for0);
        e.pointsForB.push_back(for1);
      } else {
        e.pointsForA.push_back(for1);
        e.pointsForB.push_back(for0);
      }
    }
  }
  // Sweep events keep their order along the path; the rest are sorted by ids, so that the order
  // does not depend on how Bullet lists its manifolds.
  std::sort(events.begin() + static_cast<std::ptrdiff_t>(sweepEvents), events.end(),
            [](const Event& x, const Event& y) {
              if (x.a->id != y.a->id) return x.a->id < y.a->id;
              return x.b->id < y.b->id;
            });
  std::sort(now.begin(), now.end());
  // A pair adds its key once per contact point, so four points leave four equal keys to reduce to
  // one. Pairs absent from the new list count as new when they next meet.
  now.erase(std::unique(now.begin(), now.end()), now.end());
  touching = std::move(now);
}

void PhysicsWorld::Impl::Dispatch(std::vector<Event>& events) {
  // Capture everything needed before any hook runs: hooks may remove colliders and bodies.
  struct Pending {
    bool trigger;
    Side first;
    Side second;
  };
  std::vector<Pending> pending;
  pending.reserve(events.size());
  for (Event& e : events) {
    Pending p;
    p.trigger = e.trigger;
    // BeginMoves recorded these velocities before the solver changed them, so hooks see the speed
    // of approach. A body falling at -5 onto a static collider gives -5 for its own side and +5
    // for the other.
    const btVector3 va = e.a->body ? e.a->body->preStepVelocity : btVector3(0, 0, 0);
    const btVector3 vb = e.b->body ? e.b->body->preStepVelocity : btVector3(0, 0, 0);
    Ref<Rigidbody> ra(e.a->body ? e.a->body->rb : nullptr);
    Ref<Rigidbody> rbb(e.b->body ? e.b->body->rb : nullptr);
    p.first = {Ref<Collider>(e.a->collider), Ref<Collider>(e.b->collider), ra, rbb, FromBt(va - vb),
               std::move(e.pointsForA)};
    p.second = {Ref<Collider>(e.b->collider), Ref<Collider>(e.a->collider), rbb, ra, FromBt(vb - va),
                std::move(e.pointsForB)};
    pending.push_back(std::move(p));
  }
  dispatching = true;
  for (Pending& p : pending) {
    Deliver(p.trigger, p.first);
    Deliver(p.trigger, p.second);
  }
  dispatching = false;
}

void PhysicsWorld::Impl::DispatchEvents(const std::vector<SweepHit>& sweeps) {
  std::vector<Event> events;
  GatherEvents(sweeps, events);
  Dispatch(events);
}

}  // namespace Engine
