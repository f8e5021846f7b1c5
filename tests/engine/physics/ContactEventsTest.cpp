/*
 * Builds small physics scenes and checks which contact and trigger events reach the objects
 * involved, how often, in what order and with what data. Tests add Recorder components to the
 * objects under watch, step the scene, then read the recorded entries; some also subscribe to the
 * event streams of colliders and bodies. Recorders and hooks are set up before the steps whose
 * events they should catch. The numbers assume the default fixed step of 0.02 seconds unless a
 * scene is given another.
 */
#include "engine/physics/Collision.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/LogCapture.h"

namespace PhysicsTest {
namespace {

/// Moves its kinematic body by `velocity` × the fixed step every fixed step.
class Mover final : public Component {
 public:
  Vector3 velocity{0, 0, 0};
  void FixedUpdate() override {
    // The result is dereferenced unchecked, so a Mover needs a Rigidbody on the same object.
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.MovePosition(rb.Position() + velocity * world().GetTime().fixedDeltaTime);
  }
};

TEST(ContactEventsTest, BothSidesHearContactEnterOnceWithNormalsTowardsThemselves) {
  Scene s;
  GameObject& floor = s.Floor(0);
  auto& floorRec = floor.AddComponent<Recorder>();
  GameObject& box = s.DynamicBox("Box", Vector3(0, 2, 0));
  auto& boxRec = box.AddComponent<Recorder>();
  s.StepSeconds(3);
  // An assertion rather than an expectation, because entries[0] is read below and must exist.
  ASSERT_EQ(boxRec.Count("collision"), 1) << "resting keeps the pair touching";
  ASSERT_EQ(floorRec.Count("collision"), 1);
  // These refer into the recorders' own entries, so they are read before the later steps record
  // more.
  const Collision& onBox = boxRec.entries[0].collision;
  const Collision& onFloor = floorRec.entries[0].collision;
  EXPECT_EQ(onBox.collider.Get(), floor.GetComponent<Collider>());
  EXPECT_EQ(onBox.gameObject.Get(), &floor);
  // The floor has no body, so the box sees an empty rigidbody, while the floor's side of the same
  // contact names the box's body.
  EXPECT_FALSE(onBox.rigidbody);
  EXPECT_EQ(onBox.thisCollider.Get(), box.GetComponent<Collider>());
  EXPECT_EQ(onFloor.rigidbody.Get(), box.GetComponent<Rigidbody>());
  ASSERT_GT(onBox.ContactCount(), 0);
  for (const ContactPoint& p : onBox.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the floor towards the box";
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f) << "on the floor's surface";
  }
  for (const ContactPoint& p : onFloor.contacts) EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
  // Falling 1.5 units: about 5.4 units/s at impact, the box's velocity minus the floor's.
  EXPECT_NEAR(onBox.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  // Each side gets its own velocity minus the other's, so the two values are exact opposites.
  EXPECT_NEAR(onFloor.relativeVelocity.y, -onBox.relativeVelocity.y, 1e-5f);

  // Lifted off and dropped again: a new entry reports again.
  box.transform().SetPosition(Vector3(0, 3, 0));
  // From y = 3 the box falls 2.5 units in about 0.7 seconds, so two seconds cover the landing and
  // some rest, which must add just one entry.
  s.StepSeconds(2);
  EXPECT_EQ(boxRec.Count("collision"), 2);
}

TEST(ContactEventsTest, ChildCollidersReportToTheirObjectAndTheBody) {
  Scene s;
  s.Floor(0);
  GameObject& root = s.Object("Root", Vector3(0, 3, 0));
  auto& rootRec = root.AddComponent<Recorder>();
  // The leg spans y 2 to 3 and the root's bar only 2.9 to 3.1, so the leg meets the floor first.
  GameObject& leg = s.Object("Leg", Vector3(0.5f, 2.5f, 0), &root.transform());
  auto& legRec = leg.AddComponent<Recorder>();
  auto& legBox = leg.AddComponent<BoxCollider>();
  legBox.SetSize(Vector3(0.2f, 1, 0.2f));
  root.AddComponent<BoxCollider>().SetSize(Vector3(1.5f, 0.2f, 0.2f));
  // The only body sits on the root. The leg has none of its own, so its collider belongs to this
  // one, as AttachedRigidbody confirms below.
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  std::vector<std::string> order;
  legBox.OnCollisionEnterStream()
      .Subscribe([&](const Collision& c) { order.push_back("collider:" + c.gameObject->Name()); })
      .AddTo(legBox);
  rb.OnCollisionEnterStream()
      .Subscribe([&](const Collision& c) { order.push_back("body:" + c.thisCollider->gameObject().Name()); })
      .AddTo(rb);
  legRec.onCollision = [&](const Collision&) { order.push_back("leg hook"); };
  rootRec.onCollision = [&](const Collision&) { order.push_back("root hook"); };
  EXPECT_EQ(legBox.AttachedRigidbody(), &rb);
  s.StepSeconds(1);
  // A lower bound, since the off-centre leg can tip the body over and touch the floor again.
  ASSERT_GE(legRec.Count("collision"), 1);
  EXPECT_EQ(legRec.entries[0].collision.thisCollider.Get(), &legBox);
  ASSERT_GE(order.size(), 4u);
  const std::vector<std::string> first(order.begin(), order.begin() + 4);
  // For one contact the hooks run before the streams, and within each pair the collider's own
  // object comes before the body. The collider stream prints the other object, the body stream its
  // own collider, hence Floor and Leg.
  EXPECT_EQ(first, (std::vector<std::string>{"leg hook", "root hook", "collider:Floor", "body:Leg"}));
}

TEST(ContactEventsTest, TriggerEnterFiresOncePerEntryOnBothSides) {
  Scene s;
  GameObject& zone = s.StaticBox("Zone", Vector3(0, 0, 10), Vector3(2, 2, 2));
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto& zoneRec = zone.AddComponent<Recorder>();
  GameObject& ball = s.KinematicSphere("Ball", Vector3(0, 0, 0), 0.25f);
  auto& ballRec = ball.AddComponent<Recorder>();
  auto& mover = ball.AddComponent<Mover>();
  // At 0.2 units a step the ball overlaps the zone from about z = 8.75 to 11.25, roughly a dozen
  // steps, yet only the first may report.
  mover.velocity = Vector3(0, 0, 10);
  std::vector<std::string> streamed;
  zone.GetComponent<Collider>()
      ->OnTriggerEnterStream()
      .Subscribe([&](Ref<Collider> c) { streamed.push_back("zone:" + c->gameObject().Name()); })
      .AddTo(zone.transform());
  Body(ball)
      .OnTriggerEnterStream()
      .Subscribe([&](Ref<Collider> c) { streamed.push_back("body:" + c->gameObject().Name()); })
      .AddTo(ball.transform());
  s.StepSeconds(2);  // through the zone and out
  EXPECT_EQ(streamed, (std::vector<std::string>{"body:Zone", "zone:Ball"})) << "the moving side hears first";
  EXPECT_EQ(zoneRec.Others("trigger"), std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballRec.Others("trigger"), std::vector<std::string>{"Zone"});
  EXPECT_EQ(zoneRec.Count("collision"), 0) << "triggers never report contacts";
  mover.velocity = Vector3(0, 0, -10);
  s.StepSeconds(2);  // back through it
  EXPECT_EQ(zoneRec.Count("trigger"), 2);
  // A dynamic body falling through a static trigger: one entry, and no push.
  GameObject& drop = s.DynamicSphere("Drop", Vector3(0, 5, 10), 0.25f);
  // The ball is back near z = 0 and still moving away, so any further entry comes from the falling
  // sphere.
  const int before = zoneRec.Count("trigger");
  s.StepSeconds(1.5);
  EXPECT_EQ(zoneRec.Count("trigger"), before + 1);
  // The zone ends at y = -1. A sphere held up by it would rest near 1.25, while free fall for 1.5
  // seconds ends near -6.
  EXPECT_LT(drop.transform().Position().y, -2.0f);
}

TEST(ContactEventsTest, FastKinematicBodyReportsEveryColliderOnItsPathInOrder) {
  // At 100 units/s the bullet moves 2 units per step with the coarse step and 0.1 with the fine
  // one. Both must give the same events.
  for (float step : {0.02f, 0.001f}) {
    Scene s(step);
    GameObject& floor = s.Floor(0);
    auto& floorRec = floor.AddComponent<Recorder>();
    // On the path along +z at height 0.1: boxes of various thickness, the second one 0.2 thick.
    const std::vector<std::pair<std::string, float>> boxes = {{"A", 3.3f}, {"Thin", 7.05f}, {"B", 11.9f}, {"C", 15}};
    std::vector<Recorder*> boxRecs;
    for (auto& [name, z] : boxes) {
      const float thickness = name == "Thin" ? 0.2f : 1.0f;
      // The boxes stand on the floor with their undersides at y = 0. Static pairs report nothing,
      // so the floor's count of one below is the bullet's alone.
      GameObject& b = s.StaticBox(name, Vector3(0, 1, z), Vector3(2, 2, thickness));
      boxRecs.push_back(&b.AddComponent<Recorder>());
    }
    // With radius 0.1 at height 0.1 the sphere just grazes the floor, which is why Floor comes
    // first in its list.
    GameObject& bullet = s.KinematicSphere("Bullet", Vector3(0, 0.1f, 0), 0.1f);
    auto& rec = bullet.AddComponent<Recorder>();
    bullet.AddComponent<Mover>().velocity = Vector3(0, 0, 100);
    s.StepSeconds(0.2);  // 20 units
    EXPECT_NEAR(bullet.transform().Position().z, 20.0f, 0.2f) << step;
    // With the coarse step the bullet stops at z = 6 and 8, on either side of Thin (6.95 to 7.15).
    // Checking end positions alone would miss it, so the whole path has to be swept.
    EXPECT_EQ(rec.Others("collision"), (std::vector<std::string>{"Floor", "A", "Thin", "B", "C"})) << step;
    EXPECT_EQ(floorRec.Count("collision"), 1) << step;
    for (size_t i = 0; i < boxRecs.size(); ++i) {
      ASSERT_EQ(boxRecs[i]->Others("collision"), std::vector<std::string>{"Bullet"}) << step << " " << i;
      const Collision& onBox = boxRecs[i]->entries[0].collision;
      EXPECT_NEAR(onBox.relativeVelocity.z, -100.0f, 0.5f);
      EXPECT_NEAR(onBox.GetContact(0).normal.z, 1.0f, 1e-3f) << "from the bullet towards the box";
    }
    // The first contact of each box is where the sphere met its near face.
    for (size_t i = 1; i < rec.entries.size(); ++i) {
      // Entry 0 is the floor, so entry i belongs to boxes[i - 1].
      const Collision& c = rec.entries[i].collision;
      const float thickness = boxes[i - 1].first == "Thin" ? 0.2f : 1.0f;
      // The near face is the centre less half the thickness: 3.3 - 0.5 = 2.8 for A, 7.05 - 0.1 =
      // 6.95 for Thin.
      EXPECT_NEAR(c.GetContact(0).point.z, boxes[i - 1].second - thickness / 2, 0.02f) << step << " " << i;
      EXPECT_NEAR(c.GetContact(0).normal.z, -1.0f, 1e-3f) << "from the box towards the bullet";
    }
  }
}

TEST(ContactEventsTest, KinematicBodySunkIntoStaticFloorReportsTheContact) {
  Scene s;
  GameObject& floor = s.Floor(0);
  auto& floorRec = floor.AddComponent<Recorder>();
  // The lowest point is at y = -0.3 and nothing moves the ball, so the overlap alone has to raise
  // the event.
  GameObject& ball = s.KinematicSphere("Ball", Vector3(0, 0.2f, 0), 0.5f);
  auto& rec = ball.AddComponent<Recorder>();
  s.Step(3);
  EXPECT_EQ(rec.Others("collision"), std::vector<std::string>{"Floor"});
  EXPECT_EQ(floorRec.Others("collision"), std::vector<std::string>{"Ball"});
}

TEST(ContactEventsTest, FastDynamicBodiesDoNotPassThroughAThinStaticBox) {
  struct Case {
    const char* name;
    bool compound;
  };
  // The compound case adds a child box to the same body, so stopping at the wall must also work
  // for a body of several shapes.
  for (const Case& c : {Case{"single", false}, Case{"compound", true}}) {
    Scene s;
    s.StaticBox("Wall", Vector3(0, 0, 10), Vector3(10, 10, 0.2f));
    GameObject& o = s.Object("Shot", Vector3(0, 0, 0));
    o.AddComponent<SphereCollider>().SetRadius(0.25f);
    if (c.compound) {
      GameObject& part = s.Object("Part", Vector3(0, 0.5f, 0), &o.transform());
      part.AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
    }
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    auto& rec = o.AddComponent<Recorder>();
    // Steps would end at z = 6 and 12, past a wall that fills only 9.9 to 10.1.
    rb.SetVelocity(Vector3(0, 0, 300));  // 6 units per step
    s.StepSeconds(1);
    // A shot that got through would be near z = 300 by now.
    EXPECT_LT(o.transform().Position().z, 10.0f) << c.name;
    ASSERT_GE(rec.Count("collision"), 1) << c.name;
    EXPECT_EQ(rec.entries[0].other, "Wall") << c.name;
  }
}

TEST(ContactEventsTest, ObjectDestroyedDuringDispatchHearsNoMoreEvents) {
  Scene s;
  s.StaticBox("Left", Vector3(-0.6f, 0, 5), Vector3(1, 1, 1));
  s.StaticBox("Right", Vector3(0.6f, 0, 5), Vector3(1, 1, 1));
  // The gap between the boxes is 0.2 wide and the sphere 0.6, so it meets both near faces in the
  // same step.
  GameObject& bullet = s.KinematicSphere("Bullet", Vector3(0, 0, 0), 0.3f);
  auto& rec = bullet.AddComponent<Recorder>();
  int heard = 0;  // the recorder goes with the bullet at the end of the frame
  rec.onCollision = [&](const Collision&) {
    ++heard;
    // The object lives until the end of the frame, so dispatch itself has to notice the
    // destruction and skip the bullet's second event.
    Destroy(bullet);
  };
  bullet.AddComponent<Mover>().velocity = Vector3(0, 0, 100);
  GameObject* left = s.world->Find("Left");
  GameObject* right = s.world->Find("Right");
  auto& leftRec = left->AddComponent<Recorder>();
  auto& rightRec = right->AddComponent<Recorder>();
  s.Step(5);
  EXPECT_EQ(heard, 1) << "the second box of the same step is not heard";
  EXPECT_EQ(leftRec.Count("collision") + rightRec.Count("collision"), 2) << "the boxes still hear theirs";

  // A hook that deactivates another object: that object hears nothing more this step.
  Scene t;
  t.Floor(0);
  GameObject& a = t.DynamicBox("A", Vector3(-2, 0.5f, 0));
  GameObject& b = t.DynamicBox("B", Vector3(2, 0.5f, 0));
  auto& ra = a.AddComponent<Recorder>();
  auto& rb = b.AddComponent<Recorder>();
  // This relies on A's event going out before B's. Both boxes start resting on the floor, so their
  // contacts begin in the same step.
  ra.onCollision = [&](const Collision&) { b.SetActive(false); };
  t.Step(5);
  EXPECT_EQ(ra.Count("collision"), 1);
  EXPECT_EQ(rb.Count("collision"), 0);
}

TEST(ContactEventsTest, ExceptionInAHookIsLoggedAndDispatchGoesOn) {
  ::Test::LogCapture log;
  Scene s;
  s.Floor(0);
  GameObject& box = s.DynamicBox("Box", Vector3(0, 0.5f, 0));
  auto& rec = box.AddComponent<Recorder>();
  rec.onCollision = [](const Collision&) { throw std::runtime_error("boom"); };
  int heard = 0;
  // Streams are served after hooks, so this subscriber is reached only if dispatch survives the
  // throw.
  box.GetComponent<Collider>()
      ->OnCollisionEnterStream()
      .Subscribe([&](const Collision&) { ++heard; })
      .AddTo(box.transform());
  s.Step(5);
  EXPECT_EQ(heard, 1);
  // The resting box enters contact once, so the hook throws once.
  EXPECT_EQ(log.Count(LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST(ContactEventsTest, IgnoredLayerPairsNeitherTouchNorReport) {
  Scene s;
  s.Physics().IgnoreLayerCollision(0, 9);
  s.Floor(0);
  GameObject& box = s.DynamicBox("Box", Vector3(0, 1, 0));
  // The floor stays on layer 0, which makes this the ignored pair 0 and 9.
  box.SetLayer(9);
  auto& rec = box.AddComponent<Recorder>();
  s.StepSeconds(1);
  // A box that landed would rest at y = 0.5. Falling freely for a second takes it to about -3.9.
  EXPECT_LT(box.transform().Position().y, -1.0f);
  EXPECT_EQ(rec.entries.size(), 0u);
  // Switched back on at run time: the next box lands.
  s.Physics().IgnoreLayerCollision(0, 9, false);
  // Placed at x = 5, away from the first box's path, so only the floor can stop it.
  GameObject& other = s.DynamicBox("Other", Vector3(5, 1, 0));
  other.SetLayer(9);
  s.StepSeconds(1.5);
  EXPECT_NEAR(other.transform().Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace PhysicsTest
