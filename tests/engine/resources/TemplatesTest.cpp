/*
 * Registers builder functions under paths, instantiates them and checks that hooks run only when a
 * whole tree is ready. Probe components write down what they see in Awake and append hook names to
 * a shared event list, so tests can compare both state and order. The registry is static and has
 * to be cleared between tests, while instances go into the current world. Further tests cover
 * nested templates, failing builders, references resolved by path, starting poses and the case
 * without a world.
 */
#include "engine/resources/Templates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::GameObject;
using Engine::TemplateRef;
using Engine::Templates;

// Shared by all Part objects because the tests compare hook order across a whole tree. The fixture
// empties it before each test, and tests clear it again where a new phase starts.
std::vector<std::string> events;

// Records its hooks and what it could see of the tree when it woke.
class Part : public Engine::Component {
 public:
  int value = 0;
  // The -1 defaults mean Awake has not run, which a child count of 0 could not show.
  int valueAtAwake = -1;
  int childrenAtAwake = -1;
  int partsBelowAtAwake = -1;
  void Awake() override {
    valueAtAwake = value;
    childrenAtAwake = static_cast<int>(gameObject().Children().size());
    // The search includes this object's own Part and, with true, inactive objects. The root of the
    // enemy tree therefore sees 3: itself, Head and Blade.
    partsBelowAtAwake = static_cast<int>(GetComponentsInChildren<Part>(true).size());
    events.push_back("Awake " + gameObject().Name());
  }
  void OnEnable() override { events.push_back("OnEnable " + gameObject().Name()); }
  void Start() override { events.push_back("Start " + gameObject().Name()); }
};

// No builder adds this type, so asking for it tests the case of a missing component.
class Other : public Engine::Component {};

// Gives each test a fresh world and a registry that holds only the enemy template. The builder
// runs once for each instance, not at registration.
class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    Templates::Clear();
    // A root with a part, two children with parts; fields set after the components are added.
    enemy = Templates::Register("Prefabs/Enemy", [](GameObject& root) {
      auto& part = root.AddComponent<Part>();
      auto& world = root.world();
      auto& head = world.CreateGameObject("Head", &root.transform());
      head.AddComponent<Part>().value = 2;
      auto& blade = world.CreateGameObject("Blade", &root.transform());
      blade.AddComponent<Part>().value = 3;
      // Set last on purpose, after the children exist. If Awake ran as soon as the component was
      // added, valueAtAwake would be 0 instead of 1.
      part.value = 1;
    });
  }
  void TearDown() override { Templates::Clear(); }
  ::Test::TestWorld world;
  TemplateRef enemy;
};

TEST_F(TemplatesTest, HooksRunOnlyOnceTheWholeTreeIsBuilt) {
  auto& level = world->CreateGameObject("Level");
  GameObject* root = Engine::Resources::Instantiate("Prefabs/Enemy", &level.transform());
  ASSERT_NE(root, nullptr);
  // The instance is named after the last part of the template's path.
  EXPECT_EQ(root->Name(), "Enemy");
  EXPECT_EQ(root->Parent(), &level);
  EXPECT_TRUE(root->ActiveInHierarchy());
  const Part* part = root->GetComponent<Part>();
  EXPECT_EQ(part->valueAtAwake, 1) << "fields set by the builder are in place at Awake";
  EXPECT_EQ(part->childrenAtAwake, 2);
  EXPECT_EQ(part->partsBelowAtAwake, 3);
  EXPECT_EQ(root->Children()[1]->GetComponent<Part>()->valueAtAwake, 3);
  // Each object gets Awake and OnEnable together before the next one starts, with the parent ahead
  // of its children and the children in the order they were created.
  EXPECT_EQ(events, (std::vector<std::string>{"Awake Enemy", "OnEnable Enemy", "Awake Head", "OnEnable Head",
                                              "Awake Blade", "OnEnable Blade"}));
  events.clear();
  // Start does not run during Instantiate; it waits for the first frame.
  world.Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Start Enemy", "Start Head", "Start Blade"}));
}

TEST_F(TemplatesTest, UnderAnInactiveParentOrWithAnInactiveRootHooksWait) {
  auto& hidden = world->CreateGameObject("Hidden");
  hidden.SetActive(false);
  GameObject* root = enemy.Instantiate(&hidden.transform());
  ASSERT_NE(root, nullptr);
  // The root itself is active and only its parent holds the hooks back, so activating the parent
  // is enough to wake the tree.
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(events.empty());
  hidden.SetActive(true);
  EXPECT_EQ(root->GetComponent<Part>()->partsBelowAtAwake, 3);

  events.clear();
  // The last argument, false, makes the instance start inactive, so its hooks wait until the
  // caller activates it.
  Templates::Register(
      "Prefabs/Overlay", [](GameObject& root) { root.AddComponent<Part>(); }, false);
  GameObject* overlay = Templates::Instantiate("Prefabs/Overlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_TRUE(events.empty());
  overlay->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"Awake Overlay", "OnEnable Overlay"}));
}

TEST_F(TemplatesTest, NestedTemplatesWakeWithTheirOuterTree) {
  Templates::Register("Levels/Level1", [this](GameObject& root) {
    root.AddComponent<Part>();
    GameObject* inner = enemy.Instantiate(&root.transform());
    ASSERT_NE(inner, nullptr);
    // Instantiate normally wakes a tree before it returns, but this one is built under a root that
    // is itself still under construction.
    EXPECT_TRUE(events.empty()) << "the inner tree waits for the outer root";
  });
  GameObject* level = Templates::Instantiate("Levels/Level1");
  ASSERT_NE(level, nullptr);
  // Level1's own Part and the three of the enemy tree.
  EXPECT_EQ(level->GetComponent<Part>()->partsBelowAtAwake, 4);
  EXPECT_EQ(events.front(), "Awake Level1");
  // Four parts with an Awake and an OnEnable each; no hook runs twice for the inner tree.
  EXPECT_EQ(events.size(), 8u);
}

TEST_F(TemplatesTest, MissingTemplatesAndFailingBuildersGiveNothing) {
  // Taken before the failures, to compare with the count once the half-built tree has been
  // removed.
  const int objects = world->ObjectCount();
  ::Test::LogCapture log;
  EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_EQ(TemplateRef().Instantiate(), nullptr);
  EXPECT_EQ(TemplateRef("Prefabs/Missing").Instantiate<Part>(), nullptr);
  // An unknown path, an empty reference and a typed call on an unknown path log one error each.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 3);
  EXPECT_TRUE(log.Contains("Prefabs/Missing"));

  // Throws after a component and a child have been made, so there is a partial tree to remove.
  Templates::Register("Prefabs/Throws", [](GameObject& root) {
    root.AddComponent<Part>();
    root.world().CreateGameObject("Child", &root.transform());
    throw std::runtime_error("builder broke");
  });
  EXPECT_EQ(Templates::Instantiate("Prefabs/Throws"), nullptr);
  // A builder's exception is caught and logged under its own type, apart from the Error entries
  // counted above.
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("builder broke"));
  EXPECT_TRUE(events.empty()) << "no hook of a half-built tree runs";
  // The step lets removal finish, since destroyed objects may stay until the end of a frame.
  world.Step(1);
  EXPECT_EQ(world->ObjectCount(), objects) << "nothing of the failed instance is left";
}

TEST_F(TemplatesTest, TemplateRefsResolveByPathWhenUsed) {
  // The reference holds a path and not a builder, so it can be made before the template is
  // registered.
  TemplateRef later("Prefabs/Later");
  EXPECT_FALSE(later.IsRegistered());
  Templates::Register("Prefabs/Later", [](GameObject& root) { root.AddComponent<Part>().value = 7; });
  EXPECT_TRUE(later.IsRegistered());
  Part* part = later.Instantiate<Part>();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->valueAtAwake, 7);

  // Replaces the builder under the same path; the existing reference must use the new one, giving
  // 8 and not 7.
  Templates::Register("Prefabs/Later", [](GameObject& root) { root.AddComponent<Part>().value = 8; });
  EXPECT_EQ(later.Instantiate<Part>()->valueAtAwake, 8) << "a re-registration is followed";

  const int objects = world->ObjectCount();
  ::Test::LogCapture log;
  // The tree is built before the component is looked for, so a failed typed call has an instance
  // to remove.
  EXPECT_EQ(later.Instantiate<Other>(), nullptr);
  EXPECT_TRUE(log.Contains("has no"));
  world.Step(1);
  EXPECT_EQ(world->ObjectCount(), objects) << "an instance without the asked component is removed";
}

// Records the world pose of its object when it wakes and is enabled.
class PoseProbe : public Engine::Component {
 public:
  Engine::Vector3 positionAtAwake{-1}, positionAtEnable{-1};
  // Not a valid rotation: its dot product with any other is 0, so a probe that never woke fails
  // the check against 1.
  Engine::Quaternion rotationAtAwake{0, 0, 0, 0};
  void Awake() override {
    positionAtAwake = transform().Position();
    rotationAtAwake = transform().Rotation();
  }
  void OnEnable() override { positionAtEnable = transform().Position(); }
};

void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b) {
  EXPECT_NEAR(glm::distance(a, b), 0, 1e-4f) << a.x << "," << a.y << "," << a.z;
}

TEST_F(TemplatesTest, InstantiateAtAPoseWakesAtThatPose) {
  // The builder leaves the root elsewhere; a child sits one unit ahead of the root.
  TemplateRef bullet = Templates::Register("Prefabs/Shell", [](GameObject& root) {
    // The requested pose must replace this position before Awake; otherwise the probe would record
    // a place near (9, 9, 9).
    root.transform().SetLocalPosition({9, 9, 9});
    root.AddComponent<PoseProbe>();
    auto& tip = root.world().CreateGameObject("Tip", &root.transform());
    tip.transform().SetLocalPosition({0, 0, 1});
    tip.AddComponent<PoseProbe>();
  });
  auto& parent = world->CreateGameObject("Muzzle");
  // The parent is moved and turned so that a pose wrongly taken as local would end up far from the
  // expected point. The pose passed in is in world space.
  parent.transform().SetPosition({100, 0, 0});
  parent.transform().SetEulerAngles({0, 45, 0});
  const Engine::Vector3 at(1, 2, 3);
  const Engine::Quaternion facing = Engine::EulerToQuaternion({0, 90, 0});

  struct Way {
    const char* name;
    std::function<GameObject*()> make;
  };
  // All overloads must behave alike, so each one goes through the same checks.
  const Way ways[] = {
      {"TemplateRef", [&] { return bullet.Instantiate(&parent.transform(), at, facing); }},
      {"TemplateRef typed",
       [&] { return &bullet.Instantiate<PoseProbe>(&parent.transform(), at, facing)->gameObject(); }},
      {"Resources by path",
       [&] { return Engine::Resources::Instantiate("Prefabs/Shell", &parent.transform(), at, facing); }},
      {"Resources by ref", [&] { return Engine::Resources::Instantiate(bullet, &parent.transform(), at, facing); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameObject* root = way.make();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().Parent(), &parent.transform());
    const auto* probe = root->GetComponent<PoseProbe>();
    ExpectNear(probe->positionAtAwake, at);
    ExpectNear(probe->positionAtEnable, at);
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product matters.
    EXPECT_NEAR(std::fabs(glm::dot(probe->rotationAtAwake, facing)), 1, 1e-5f);
    // Facing +x, the tip one unit ahead is at +x.
    ExpectNear(root->Children()[0]->GetComponent<PoseProbe>()->positionAtAwake, at + Engine::Vector3(1, 0, 0));
  }

  ::Test::LogCapture log;
  EXPECT_EQ(Templates::Instantiate("Prefabs/Missing", nullptr, at, facing), nullptr);
  EXPECT_EQ(TemplateRef().Instantiate(nullptr, at, facing), nullptr);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
}

// Does not use the fixture, whose member world would be current during the test.
TEST(TemplatesWithoutWorldTest, InstantiateWithoutAWorldIsALoggedError) {
  ASSERT_FALSE(Engine::World::HasCurrent());
  Templates::Register("Prefabs/Lonely", [](GameObject& root) { root.AddComponent<Part>(); });
  ::Test::LogCapture log;
  EXPECT_EQ(Templates::Instantiate("Prefabs/Lonely"), nullptr);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  // There is no TearDown here, so the test itself must empty the static registry for those that
  // follow.
  Templates::Clear();
}

}  // namespace
