/*
 * Checks what raycasts and sphere overlaps return: which colliders pass the layer mask and trigger
 * choice, where they are hit, and whose body they belong to. Most tests build a scene, query it
 * without stepping and then compare distances worked out by hand, so a query has to bring
 * colliders up to date by itself. Others step the world first, to check that bodies moved by
 * physics are found at their new places. The observer test turns that updating off for a scope and
 * compares two identical runs, so its two scenes must get the same calls in the same order.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTest {
namespace {

// Along +z from the origin: a box on layer 0 at z = 5, an ignore-raycast box at z = 3, a trigger
// at z = 2 and a box on layer 5 at z = 8, each 1 unit thick.
class RayScene : public ::testing::Test {
 protected:
  // Each box is centred on its z, so the faces a ray from the origin meets are half a unit nearer:
  // Zone at 1.5, Ignored at 2.5, Near at 4.5 and Far at 7.5. The distances in the tests below rest
  // on these numbers.
  void SetUp() override {
    s.StaticBox("Near", Vector3(0, 0, 5), Vector3(1), 0);
    s.StaticBox("Ignored", Vector3(0, 0, 3), Vector3(1), PhysicsWorld::IGNORE_RAYCAST_LAYER);
    s.StaticBox("Zone", Vector3(0, 0, 2), Vector3(1), 0).GetComponent<Collider>()->SetIsTrigger(true);
    s.StaticBox("Far", Vector3(0, 0, 8), Vector3(1), 5);
  }
  // Takes the hits by value because SortByDistance reorders its argument in place; the caller's
  // own vector keeps the order the query gave.
  static std::vector<std::string> Names(std::vector<RaycastHit> hits) {
    PhysicsWorld::SortByDistance(hits);
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->Name());
    return out;
  }
  Scene s;
};

// Each row runs through RaycastAll and Raycast with the same arguments, so the single hit must be
// the front of the sorted list, and there must be none when the list is empty.
TEST_F(RayScene, FirstAndAllHitsFollowMaskAndTriggerChoice) {
  struct Case {
    std::uint32_t mask;
    TriggerQuery triggers;
    float maxDistance;
    std::vector<std::string> all;  // nearest first
  };
  const float inf = PhysicsWorld::INFINITE_DISTANCE;
  // The limits fall just short of a face. At 4.4 the ray gets past Ignored at 2.5 but not to Near
  // at 4.5; at 2.4 it reaches only Zone at 1.5, which Skip drops, so nothing is left. The mask 1u
  // << 5 picks the layer of Far alone, and a mask of 0 matches no layer.
  const Case cases[] = {
      {PhysicsWorld::DEFAULT_RAYCAST_LAYERS, TriggerQuery::Include, inf, {"Zone", "Near", "Far"}},
      {PhysicsWorld::DEFAULT_RAYCAST_LAYERS, TriggerQuery::Skip, inf, {"Near", "Far"}},
      {PhysicsWorld::ALL_LAYERS, TriggerQuery::Include, inf, {"Zone", "Ignored", "Near", "Far"}},
      {1u << 5, TriggerQuery::Include, inf, {"Far"}},
      {PhysicsWorld::ALL_LAYERS, TriggerQuery::Skip, 4.4f, {"Ignored"}},
      {PhysicsWorld::ALL_LAYERS, TriggerQuery::Skip, 2.4f, {}},
      {0, TriggerQuery::Include, inf, {}},
  };
  for (const Case& c : cases) {
    // The direction has length 2 on purpose: maxDistance counts world units, not multiples of the
    // direction. Were it scaled, a limit of 4.4 would reach 8.8 and take in Near and Far as well.
    const auto all = s.Physics().RaycastAll(Vector3(0), Vector3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Names(all), c.all) << c.mask << " " << static_cast<int>(c.triggers) << " " << c.maxDistance;
    const auto first = s.Physics().Raycast(Vector3(0), Vector3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
    // Stops the test on a mismatch, so that front() below is not called on an empty list.
    ASSERT_EQ(first.has_value(), !c.all.empty());
    if (first) {
      EXPECT_EQ(first->gameObject->Name(), c.all.front());
    }
  }
}

TEST_F(RayScene, HitsCarryPointNormalDistanceAndOwners) {
  // The ray runs off-centre, so the hit point must carry the ray's own x and y and not the centre
  // of the box. The default mask passes over Ignored and Skip passes over Zone, which leaves Near
  // as the first hit.
  const auto hit = s.Physics().Raycast(Vector3(0.2f, 0.1f, 0), Vector3(0, 0, 1), 100,
                                       PhysicsWorld::DEFAULT_RAYCAST_LAYERS, TriggerQuery::Skip);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->Name(), "Near");
  EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<Collider>());
  // A static box has no Rigidbody, so the hit names none.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->point - Vector3(0.2f, 0.1f, 4.5f)), 0.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // Called without a mask or trigger choice: the three hits expected are Zone, Near and Far, so
  // the defaults include triggers and leave out the ignore-raycast layer.
  auto all = s.Physics().RaycastAll(Vector3(0), Vector3(0, 0, 1));
  PhysicsWorld::SortByDistance(all);
  ASSERT_EQ(all.size(), 3u);
  const float expected[] = {1.5f, 4.5f, 7.5f};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_NEAR(all[i].distance, expected[i], 1e-3f);
    EXPECT_NEAR(all[i].normal.z, -1.0f, 1e-3f);
  }
  // A zero vector gives no direction to cast along; the query answers with no hit.
  EXPECT_FALSE(s.Physics().Raycast(Vector3(0), Vector3(0)));
  // From inside a box: that box is not hit, the next one is.
  EXPECT_EQ(Names(s.Physics().RaycastAll(Vector3(0, 0, 5), Vector3(0, 0, 1))), std::vector<std::string>{"Far"});
}

// The collider on the child belongs to the parent's body. A hit on it must name the child as its
// object and the parent's Rigidbody as its body.
TEST(QueriesTest, HitsOnABodyNameTheChildColliderAndTheBody) {
  Scene s;
  GameObject& enemy = s.Object("Enemy", Vector3(0, 0, 10));
  GameObject& head = s.Object("Head", Vector3(0, 2, 10), &enemy.transform());
  head.AddComponent<SphereCollider>().SetRadius(0.3f);
  // The box reaches only from y = -0.75 to 0.75, so the ray at y = 2 passes above it and meets the
  // head alone, at 10 - 0.3 = 9.7. The second ray, at y = 0, passes below the head and meets the
  // box.
  enemy.AddComponent<BoxCollider>().SetSize(Vector3(1, 1.5f, 1));
  // The body comes after both colliders, so it has to take up shapes that already exist, the
  // child's included.
  Rigidbody& rb = enemy.AddComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  const auto hit = s.Physics().Raycast(Vector3(0, 2, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &head);
  EXPECT_EQ(hit->collider, head.GetComponent<Collider>());
  EXPECT_EQ(hit->rigidbody, &rb);
  EXPECT_NEAR(hit->distance, 9.7f, 1e-3f);
  const auto body = s.Physics().Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->gameObject, &enemy);
}

TEST(QueriesTest, StaticCollidersFollowTheirTransformAndScale) {
  Scene s;
  GameObject& parent = s.Object("Parent", Vector3(0, 0, 0));
  parent.transform().SetLocalScale(Vector3(2));
  GameObject& wall = s.Object("Wall", Vector3(0, 0, 10), &parent.transform());
  wall.AddComponent<BoxCollider>().SetSize(Vector3(1));  // 2 units across after scaling
  // The wall's centre is at 10 in world space and its scaled half size is 1, so the face is at 9.
  // No step runs in this test; each query has to notice the change made just before it.
  auto hit = s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  wall.transform().SetPosition(Vector3(0, 0, 20));
  hit = s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 19.0f, 1e-3f);
  // The centre offset is scaled with the parent: -1 becomes -2, which puts the box at 18 and its
  // face at 17.
  wall.GetComponent<BoxCollider>()->SetCenter(Vector3(0, 0, -1));  // -2 after scaling
  hit = s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 17.0f, 1e-3f);
  wall.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1)));
  wall.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1)));
  // Deactivating the parent takes the child's collider out of queries, though the child itself was
  // not touched.
  parent.SetActive(false);
  EXPECT_FALSE(s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1)));
}

// Queries skip their sync while nothing in the scene changed: every kind of change made after
// one query must still reach the next.
TEST(QueriesTest, EachChangeSinceTheLastQueryIsTakenUp) {
  struct Case {
    const char* what;
    std::function<void(GameObject& parent, GameObject& wall)> change;
    float expectedDistance;  // < 0: no hit
  };
  // The unchanged wall is 1 unit thick at z = 10, so its face is at 9.5. Moving the parent by 5
  // carries the wall to 15 and the face to 14.5; size 3 brings the face to 10 - 1.5 = 8.5. Turning
  // the parent by 90 degrees swings the wall onto the x axis, off the ray.
  const Case cases[] = {
      {"nothing", [](GameObject&, GameObject&) {}, 9.5f},
      {"the parent moved", [](GameObject& p, GameObject&) { p.transform().SetPosition(Vector3(0, 0, 5)); }, 14.5f},
      {"the parent turned away",
       [](GameObject& p, GameObject&) { p.transform().SetRotation(EulerToQuaternion(Vector3(0, 90, 0))); }, -1},
      {"the wall's layer is left out",
       [](GameObject&, GameObject& w) { w.SetLayer(PhysicsWorld::IGNORE_RAYCAST_LAYER); }, -1},
      {"the wall grew", [](GameObject&, GameObject& w) { w.GetComponent<BoxCollider>()->SetSize(Vector3(3)); }, 8.5f},
      {"the wall became a trigger",
       [](GameObject&, GameObject& w) { w.GetComponent<BoxCollider>()->SetIsTrigger(true); }, -1},
  };
  for (const Case& c : cases) {
    // A fresh scene for each row keeps one change from adding to the next.
    Scene s;
    GameObject& parent = s.Object("Parent", Vector3(0));
    GameObject& wall = s.Object("Wall", Vector3(0, 0, 10), &parent.transform());
    wall.AddComponent<BoxCollider>();
    auto ray = [&] {
      return s.Physics().Raycast(Vector3(0), Vector3(0, 0, 1), 100, PhysicsWorld::DEFAULT_RAYCAST_LAYERS,
                                 TriggerQuery::Skip);
    };
    ASSERT_TRUE(ray()) << c.what;
    // The second query runs with nothing changed, so the change below comes right after a query
    // that had no reason to sync.
    ASSERT_TRUE(ray()) << c.what << ": asked again with nothing changed";
    c.change(parent, wall);
    const auto hit = ray();
    if (c.expectedDistance < 0) {
      EXPECT_FALSE(hit) << c.what;
    } else {
      ASSERT_TRUE(hit) << c.what;
      EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f) << c.what;
    }
  }
}

// A step writes the bodies' poses back; a body carried by another (a kinematic child of a
// falling body) and a body the game puts elsewhere after the step are both where queries look.
TEST(QueriesTest, QueriesAfterAStepSeeCarriedAndTeleportedBodies) {
  Scene s;
  GameObject& faller = s.DynamicBox("Faller", Vector3(0, 10, 0));
  // Three units aside, so that the ray down at x = 3 clears the faller, whose half width is 0.5.
  GameObject& rider = s.Object("Rider", Vector3(3, 10, 0), &faller.transform());
  rider.AddComponent<BoxCollider>();
  rider.AddComponent<Rigidbody>().SetIsKinematic(true);
  s.StepSeconds(0.5);
  const float fallen = faller.transform().Position().y;
  // Makes sure the fall took place; without it the rider check would also pass with both bodies
  // still at their start.
  ASSERT_LT(fallen, 9.0f);
  auto hit = s.Physics().Raycast(Vector3(3, 20, 0), Vector3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &rider);
  // The rider keeps its parent's height, so its top is half a unit above the faller's centre.
  EXPECT_NEAR(hit->distance, 20 - (fallen + 0.5f), 1e-3f);
  // Written after the step with no further step before the query, so the ray must find the faller
  // at x = -3 with its top at 10.5, which is 9.5 below the start of the ray.
  faller.transform().SetPosition(Vector3(-3, 10, 0));
  hit = s.Physics().Raycast(Vector3(-3, 20, 0), Vector3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &faller);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST(QueriesTest, OverlapSphereReturnsEachOverlappingColliderInEnablingOrder) {
  Scene s;
  s.StaticBox("B", Vector3(2.5f, 0, 0), Vector3(1));         // near face at x = 2
  s.StaticBox("Touching", Vector3(0, 0, 2.5f), Vector3(1));  // near face at z = 2
  s.StaticBox("Outside", Vector3(0, 0, -3), Vector3(1));     // near face at z = -2.5
  s.StaticBox("Ignored", Vector3(-2, 0, 0), Vector3(1), PhysicsWorld::IGNORE_RAYCAST_LAYER);
  GameObject& zone = s.StaticBox("Zone", Vector3(0, 0, 0), Vector3(0.5f));
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  GameObject& body = s.Object("Body", Vector3(0, 2, 0));
  body.AddComponent<SphereCollider>().SetRadius(0.5f);
  GameObject& arm = s.Object("Arm", Vector3(0, 2, 5), &body.transform());
  arm.AddComponent<BoxCollider>();
  body.AddComponent<Rigidbody>().SetIsKinematic(true);
  // Keeps the order of the result as it came, since that order is part of what is checked.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().Name());
    return out;
  };
  struct Case {
    std::uint32_t mask;
    TriggerQuery triggers;
    float radius;
    std::vector<std::string> expected;
  };
  // At radius 2.3 the faces at 2 are inside and the one at 2.5 is outside. Body is in with its
  // nearest point at 1.5, while Arm, on the same body but more than 4 units away, is out: each
  // collider is judged by itself. At radius 1 only the trigger overlaps, and Skip drops it.
  const Case cases[] = {
      {PhysicsWorld::DEFAULT_RAYCAST_LAYERS, TriggerQuery::Include, 2.3f, {"B", "Touching", "Zone", "Body"}},
      {PhysicsWorld::ALL_LAYERS, TriggerQuery::Include, 2.3f, {"B", "Touching", "Ignored", "Zone", "Body"}},
      {PhysicsWorld::ALL_LAYERS, TriggerQuery::Skip, 1.0f, {}},
      {PhysicsWorld::ALL_LAYERS, TriggerQuery::Skip, 10.0f, {"B", "Touching", "Outside", "Ignored", "Body", "Arm"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(s.Physics().OverlapSphere(Vector3(0), c.radius, c.mask, c.triggers)), c.expected) << c.radius;
}

// The hits are deliberately left unsorted: the test asks only that two equal scenes agree on the
// order, not which order it is.
TEST(QueriesTest, SameSceneGivesTheSameAllHitsOrder) {
  auto run = [] {
    Scene s;
    // Since 7 and 20 share no factor, i * 7 % 20 takes each value from 0 to 19 once. The boxes are
    // created out of distance order (z = 2, 23, 44, 5 and so on) and never overlap.
    for (int i = 0; i < 20; ++i)
      s.StaticBox("B" + std::to_string(i), Vector3(0, 0, 3.0f * (i * 7 % 20) + 2), Vector3(1));
    std::vector<std::string> out;
    for (auto& h : s.Physics().RaycastAll(Vector3(0), Vector3(0, 0, 1))) out.push_back(h.gameObject->Name());
    return out;
  };
  const auto a = run();
  EXPECT_EQ(a.size(), 20u);
  EXPECT_EQ(a, run());
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

TEST(QueriesTest, ShapesAreScaledByTheLossyScale) {
  struct Case {
    const char* what;
    Vector3 scale;
    std::function<void(GameObject&)> add;
    Vector3 rayOrigin;
    Vector3 rayDirection;
    float expectedDistance;
  };
  // Returns a function that adds the capsule later; d is captured by value because the outer call
  // has ended by the time it runs.
  auto capsule = [](CapsuleCollider::Direction d) {
    return [d](GameObject& o) {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.SetRadius(0.5f);
      c.SetHeight(3);
      c.SetDirection(d);
    };
  };
  auto sphere = [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(1); };
  auto box = [](GameObject& o) {
    auto& b = o.AddComponent<BoxCollider>();
    b.SetSize(Vector3(1, 2, 4));
    b.SetCenter(Vector3(0, 1, 0));
  };
  // Expected distances are the ray's start minus the scaled extent. A scale of -3 counts by its
  // size, so the mirrored box has its side at 1.5 like the one scaled by 3, and both give 8.5.
  const Case cases[] = {
      // Capsule along y: tip at 1.5 above the centre, radius 0.5.
      {"capsule tip", Vector3(1), capsule(CapsuleCollider::Direction::Y), Vector3(0, 10, 0), Vector3(0, -1, 0), 8.5f},
      {"capsule side", Vector3(1), capsule(CapsuleCollider::Direction::Y), Vector3(10, 0, 0), Vector3(-1, 0, 0), 9.5f},
      // Height scales with the axis (2 → tip at 3), radius with the larger other axis (3 → 1.5).
      {"capsule tip scaled", Vector3(3, 2, 1), capsule(CapsuleCollider::Direction::Y), Vector3(0, 10, 0),
       Vector3(0, -1, 0), 7.0f},
      {"capsule side scaled", Vector3(3, 2, 1), capsule(CapsuleCollider::Direction::Y), Vector3(0, 0, 10),
       Vector3(0, 0, -1), 8.5f},
      {"capsule along z", Vector3(1), capsule(CapsuleCollider::Direction::Z), Vector3(0, 0, 10), Vector3(0, 0, -1),
       8.5f},
      // Sphere radius by the largest scale component.
      {"sphere scaled", Vector3(1, 2.5f, 1), sphere, Vector3(10, 0, 0), Vector3(-1, 0, 0), 7.5f},
      // Box: centre and size scaled per axis (centre at y = 2, 4 tall: top at 4).
      {"box top scaled", Vector3(1, 2, 1), box, Vector3(0, 10, 0), Vector3(0, -1, 0), 6.0f},
      {"box side scaled", Vector3(3, 2, 1), box, Vector3(10, 2, 0), Vector3(-1, 0, 0), 8.5f},
      {"box negative scale", Vector3(-3, 2, 1), box, Vector3(10, 2, 0), Vector3(-1, 0, 0), 8.5f},
  };
  for (const Case& c : cases) {
    Scene s;
    GameObject& o = s.Object("Shape", Vector3(0));
    o.transform().SetLocalScale(c.scale);
    c.add(o);
    const auto hit = s.Physics().Raycast(c.rayOrigin, c.rayDirection);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_NEAR(hit->distance, c.expectedDistance, 2e-3f) << c.what;
    EXPECT_NEAR(glm::dot(hit->normal, -c.rayDirection), 1.0f, 1e-3f) << c.what << ": straight back along the ray";
  }
}

TEST(QueriesTest, ShapeChangesApplyInPlaceOnBodies) {
  Scene s;
  s.Floor(0);
  GameObject& o = s.DynamicBox("Box", Vector3(0, 0.5f, 0));
  auto& rec = o.AddComponent<Recorder>();
  s.StepSeconds(0.5);
  ASSERT_EQ(rec.Count("collision"), 1);
  // Growing the box every step (as an animated body box does) keeps its contact: no new entry.
  auto& box = *o.GetComponent<BoxCollider>();
  // Half the growth goes into the centre, so the bottom face stays at -0.5 from the object's
  // origin and only the top rises. In the last round the height is 1.95, which the ray from y = 10
  // meets after about 8.05.
  for (int i = 0; i < 20; ++i) {
    box.SetSize(Vector3(1, 1 + 0.05f * i, 1));
    box.SetCenter(Vector3(0, 0.025f * i, 0));
    s.Step();
  }
  s.StepSeconds(0.5);
  EXPECT_EQ(rec.Count("collision"), 1);
  const auto hit = s.Physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10 - (1 + 0.05f * 19), 0.03f);
}

// Queries made as an observer see the world as the last step left it and change nothing later
// steps compute: a scene stepped with such queries in every frame ends bit for bit where the
// same scene ends without them.
TEST(ObserverQueries, SeeTheLastStepAndLeaveTheRunAsItWas) {
  // Boxes 1 unit wide start 0.7 apart in x and 1.1 in y, so they land on one another, and the
  // mover then passes through the pile. With that many contacts a small disturbance would show in
  // the final positions.
  auto build = [](Scene& s) {
    s.Floor();
    for (int i = 0; i < 6; ++i) s.DynamicBox("Box" + std::to_string(i), Vector3(i * 0.7f - 2, 1 + i * 1.1f, 0));
    return &s.StaticBox("Mover", Vector3(-4, 0.5f, 0), Vector3(1, 1, 3));
  };
  Scene quiet, watched;
  GameObject* quietMover = build(quiet);
  GameObject* mover = build(watched);
  PhysicsWorld& physics = watched.Physics();
  for (int frame = 0; frame < 240; ++frame) {
    const Vector3 place(-4 + frame * 0.03f, 0.5f, 0);
    quietMover->transform().SetPosition(place);
    mover->transform().SetPosition(place);
    {
      // The scope object is in its own block so that it ends before the steps below.
      PhysicsWorld::ObserverQueries observer(physics);
      const auto hit =
          physics.Raycast(Vector3(place.x, 5, 0), Vector3(0, -1, 0), 10, PhysicsWorld::ALL_LAYERS, TriggerQuery::Skip);
      // Before the first step there is no stepped state to look at, so the hit is checked from the
      // second frame on. From then on the floor, within the ray's 10 units, guarantees one.
      if (frame > 0) {
        ASSERT_TRUE(hit);
        // The mover's top is at 1 where the last step had it; the ray starts above its new place.
        EXPECT_TRUE(hit->gameObject->Name() != "Mover" || hit->point.x - place.x <= 0.031f);
      }
      // The results are dropped; these calls are here for any trace they might leave in the
      // simulation.
      physics.RaycastAll(Vector3(-6, 0.5f, 0), Vector3(1, 0, 0), 20);
      physics.OverlapSphere(place, 1.5f);
    }
    EXPECT_TRUE(physics.QueriesSyncScene()) << "the observer's scope ends";
    quiet.Step();
    watched.Step();
  }
  for (int i = 0; i < 6; ++i) {
    // Compared with EXPECT_EQ and not with a tolerance, because even a difference in rounding
    // would mean that the queries had touched the run.
    const std::string name = "Box" + std::to_string(i);
    EXPECT_EQ(quiet.world->Find(name)->transform().Position(), watched.world->Find(name)->transform().Position())
        << name;
  }

  // Moved since the last step: an observer does not see it yet, a synced query does.
  GameObject& wall = watched.StaticBox("Wall", Vector3(0, 20, 10), Vector3(2));
  // This step puts the wall at z = 10 into the state observers see; the move after it brings the
  // wall onto the ray.
  watched.Step();
  wall.transform().SetPosition(Vector3(0, 20, 0));
  {
    PhysicsWorld::ObserverQueries observer(physics);
    // The ray covers y = 30 down to 15, which holds the wall's new place but stays well above the
    // pile and the floor, so a hit could only be the wall.
    EXPECT_FALSE(physics.Raycast(Vector3(0, 30, 0), Vector3(0, -1, 0), 15));
  }
  const auto seen = physics.Raycast(Vector3(0, 30, 0), Vector3(0, -1, 0), 15);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->gameObject->Name(), "Wall");
}

}  // namespace
}  // namespace PhysicsTest
