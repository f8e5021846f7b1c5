// Lifecycle of components: the order of hooks across creation, activation, enabling,
// destruction and frames.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Component;
using Engine::GameObject;

// Probe::Note and Mark both append here, which puts hook entries and script marks in one sequence.
// HooksRunInOrder points it at a local vector for the length of one case; it is null at other
// times, so Probes in the other tests record nothing.
std::vector<std::string>* journal = nullptr;

// Writes each hook it receives to the journal as "id.Hook", for example "a.Update". The id tells
// several probes in one world apart, and onUpdate lets a test run code in the middle of a frame.
class Probe : public Component {
 public:
  explicit Probe(std::string id = "p") : id(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  // The note is written before the callback runs, so whatever the callback records comes after
  // this probe's own "Update" entry.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) {
    if (journal) journal->push_back(id + "." + hook);
  }
  std::string id;
  std::function<void(Probe&)> onUpdate;
};

// The script drives the world by hand. The expected list is the whole journal, not a subset, so an
// extra hook fails the case just as a missing one does.
struct Case {
  const char* name;
  std::function<void(::Test::TestWorld&)> script;
  std::vector<std::string> expected;
};

class LifecycleTest : public ::testing::TestWithParam<Case> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
  std::vector<std::string> got;
  // Set before the world exists and cleared after the inner scope has destroyed it, so a hook run
  // while the world is torn down would still be recorded. The vector outlives both, which keeps
  // the pointer valid throughout.
  journal = &got;
  {
    ::Test::TestWorld w(0.02);  // one fixed step per frame keeps the journal short
    GetParam().script(w);
  }
  journal = nullptr;
  EXPECT_EQ(got, GetParam().expected) << GetParam().name;
}

// Puts a script's own marker between the hook entries, to show which side of a call a hook fell
// on. It does not test the journal for null as Note does, so it may be called only while a case is
// running.
void Mark(const char* text) { journal->push_back(text); }

// With frames of 0.02 s each w.Step() gives a live, started probe exactly one FixedUpdate, Update
// and LateUpdate, in that order. Each script ends by destroying its remaining objects itself,
// which fixes where the last OnDisable and OnDestroy entries appear.
const Case CASES[] = {
    {"added to an active object: Awake and OnEnable at once, Start on the next frame",
     [](::Test::TestWorld& w) {
       auto& o = w->CreateGameObject("a");
       o.AddComponent<Probe>();
       Mark("added");
       w.Step();
       Mark("frame");
       w->DestroyImmediate(o);
     },
     {"p.Awake", "p.OnEnable", "added", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate", "frame", "p.OnDisable",
      "p.OnDestroy"}},
    {"created inactive: nothing until activated",
     [](::Test::TestWorld& w) {
       auto& o = w->CreateInactiveGameObject("a");
       o.AddComponent<Probe>();
       w.Step();
       Mark("frame");
       o.SetActive(true);
       Mark("activated");
       w.Step();
       w->DestroyImmediate(o);
     },
     {"frame", "p.Awake", "p.OnEnable", "activated", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate",
      "p.OnDisable", "p.OnDestroy"}},
    {"disabled before the first frame: Awake runs, Start waits for enabling",
     [](::Test::TestWorld& w) {
       auto& o = w->CreateGameObject("a");
       auto& p = o.AddComponent<Probe>();
       // AddComponent has already run Awake and OnEnable, so disabling answers with OnDisable at
       // once. The frame that follows adds nothing to the journal, not even Start.
       p.SetEnabled(false);
       w.Step();
       Mark("frame");
       p.SetEnabled(true);
       w.Step();
       // Start ran in the frame before, so this toggle yields only OnDisable and OnEnable, both
       // before the "toggled" mark.
       p.SetEnabled(false);
       p.SetEnabled(true);
       Mark("toggled");
       w->DestroyImmediate(o);
     },
     {"p.Awake", "p.OnEnable", "p.OnDisable", "frame", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update",
      "p.LateUpdate", "p.OnDisable", "p.OnEnable", "toggled", "p.OnDisable", "p.OnDestroy"}},
    {"deactivating a parent disables the children; reactivating enables without a second Awake",
     [](::Test::TestWorld& w) {
       auto& parent = w->CreateGameObject("parent");
       auto& child = w->CreateGameObject("child", &parent.transform());
       parent.AddComponent<Probe>("a");
       child.AddComponent<Probe>("b");
       // Only the parent is switched, yet the child's probe gets its OnDisable too, after the
       // parent's. The frame stepped while both are off leaves no entry between "off" and
       // "a.OnEnable".
       parent.SetActive(false);
       Mark("off");
       w.Step();
       parent.SetActive(true);
       Mark("on");
       // Destroying the tree disables every probe before it destroys any: a.OnDisable and
       // b.OnDisable come first, then a.OnDestroy and b.OnDestroy. No Start appears in this case
       // because no frame ran while the objects were active.
       w->DestroyImmediate(parent);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "b.OnDisable", "off", "a.OnEnable", "b.OnEnable",
      "on", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
    {"Destroy is deferred to the end of the frame and stops further hooks",
     [](::Test::TestWorld& w) {
       auto& o = w->CreateGameObject("a");
       auto& first = o.AddComponent<Probe>("a");
       auto& other = w->CreateGameObject("b");
       auto& second = other.AddComponent<Probe>("b");
       w.Step();
       // Drops the creation and first-frame entries, so the expected list begins with the second
       // frame.
       journal->clear();
       // Runs inside a's Update, when b has had its FixedUpdate but not yet its Update. After
       // Destroy the object still reads as alive, but b gets neither Update nor LateUpdate; its
       // OnDisable and OnDestroy follow a.LateUpdate.
       first.onUpdate = [&](Probe&) {
         w->Destroy(other);
         Mark(other.IsAlive() ? "still alive" : "gone");
       };
       // Must not fire: the mark would show up in the journal and fail the comparison.
       second.onUpdate = [](Probe&) { Mark("b updated after Destroy"); };
       w.Step();
       // The callback refers to the object destroyed at the end of the last frame, so it has to go
       // before a updates again.
       first.onUpdate = nullptr;
       w.Step();
       w->DestroyImmediate(o);
     },
     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "still alive", "a.LateUpdate", "b.OnDisable", "b.OnDestroy",
      "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"a component added during Update starts on the next frame",
     [](::Test::TestWorld& w) {
       auto& o = w->CreateGameObject("a");
       auto& p = o.AddComponent<Probe>("a");
       w.Step();
       journal->clear();
       // Clears itself first so that it adds a single component; left in place it would add
       // another "n" in the next frame.
       p.onUpdate = [](Probe& self) {
         self.onUpdate = nullptr;
         // Awake and OnEnable run within this call, in the middle of a's Update. The new probe
         // then sits out the rest of the frame, LateUpdate included, and gets Start at the head of
         // the next one, before any FixedUpdate.
         self.gameObject().AddComponent<Probe>("n");
       };
       w.Step();
       Mark("frame");
       w.Step();
       w->DestroyImmediate(o);
     },
     {"a.FixedUpdate", "a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate", "frame", "n.Start", "a.FixedUpdate",
      "n.FixedUpdate", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate", "a.OnDisable", "n.OnDisable",
      "a.OnDestroy", "n.OnDestroy"}},
    {"destroying a component alone leaves the object and its other components",
     [](::Test::TestWorld& w) {
       auto& o = w->CreateGameObject("a");
       auto& a = o.AddComponent<Probe>("a");
       o.AddComponent<Probe>("b");
       w.Step();
       journal->clear();
       // Called between frames, this stops a's frame hooks straight away, but OnDisable and
       // OnDestroy wait for the end of the next frame, after b.LateUpdate.
       w->Destroy(a);
       w.Step();
       w->DestroyImmediate(o);
     },
     {"b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
};

// Case names are sentences, which gtest does not accept as test names, so the tests get numbers
// and the name is printed with a failure instead.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(CASES));

TEST(Lifecycle, DestroyedObjectsReadAsEmptyRefs) {
  ::Test::TestWorld w;
  auto& parent = w->CreateGameObject("parent");
  auto& child = w->CreateGameObject("child", &parent.transform());
  auto& probe = child.AddComponent<Probe>();
  // After the frame the plain references above point at destroyed objects, so everything later is
  // asked through Refs, which turn empty instead.
  Engine::Ref<GameObject> parentRef(&parent);
  Engine::Ref<GameObject> childRef(&child);
  Engine::Ref<Probe> probeRef(&probe);
  w->Destroy(parent);
  EXPECT_TRUE(childRef) << "deferred destruction keeps the object readable until the end of the frame";
  w.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(w->ObjectCount(), 0);
}

// Destroy with a delay counts game time: frames of 0.1 s, half a second, then slow motion.
TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  ::Test::TestWorld w(0.1);
  w.Step();
  auto& o = w->CreateGameObject("shell");
  int updates = 0;
  o.AddComponent<Probe>().onUpdate = [&](Probe&) { ++updates; };
  Engine::Ref<GameObject> ref(&o);
  // At 0.1 s a frame the delay is reached in the fifth frame: four steps make 0.4 s, one more
  // makes 0.5 s. The object still updates in that last frame, hence five updates in total.
  w->Destroy(o, 0.5f);
  w.Step(4);
  EXPECT_TRUE(ref) << "0.4 s of 0.5 s passed";
  EXPECT_EQ(updates, 4) << "the object keeps its hooks while it waits";
  w.Step();
  EXPECT_FALSE(ref) << "gone at the end of the frame that reaches the delay";
  EXPECT_EQ(updates, 5);

  // At half speed the same delay takes twice the frames; at time scale 0 it never comes.
  auto& slow = w->CreateGameObject("slow");
  Engine::Ref<GameObject> slowRef(&slow);
  w->GetTime().timeScale = 0.5f;
  w->Destroy(slow, 0.5f);
  // Half speed makes each frame worth 0.05 s of game time, so nine frames reach 0.45 s. The twenty
  // frames at scale 0 add nothing, and the single frame after them brings the total to 0.5 s.
  w.Step(9);
  EXPECT_TRUE(slowRef);
  w->GetTime().timeScale = 0;
  w.Step(20);
  EXPECT_TRUE(slowRef);
  w->GetTime().timeScale = 0.5f;
  w.Step();
  EXPECT_FALSE(slowRef);
}

TEST(Lifecycle, DelayedDestroyEdgeCases) {
  ::Test::TestWorld w(0.1);
  auto& now = w->CreateGameObject("now");
  auto& twice = w->CreateGameObject("twice");
  auto& parent = w->CreateGameObject("parent");
  auto& child = w->CreateGameObject("child", &parent.transform());
  auto& holder = w->CreateGameObject("holder");
  auto& component = holder.AddComponent<Probe>();
  // The three frames below reach 0.1, 0.2 and 0.3 s. The first takes "now", the second takes
  // "twice" and the component, the third takes the parent.
  Engine::Ref<GameObject> nowRef(&now), twiceRef(&twice), parentRef(&parent), childRef(&child), holderRef(&holder);
  Engine::Ref<Probe> componentRef(&component);
  w->Destroy(now, 0);  // no delay: this frame, as Destroy
  w->Destroy(twice, 5);
  w->Destroy(twice, 0.2f);  // the earlier delay wins
  w->Destroy(parent, 0.3f);
  w->Destroy(component, 0.2f);
  w->DestroyImmediate(child);  // gone before its parent's delay: nothing left to do for it
  w.Step();
  EXPECT_FALSE(nowRef);
  EXPECT_TRUE(twiceRef);
  w.Step();
  EXPECT_FALSE(twiceRef);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(holderRef) << "a component's delay takes only the component";
  EXPECT_TRUE(parentRef);
  w.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  ::Test::TestWorld w;
  ::Test::LogCapture log;
  auto& o = w->CreateGameObject("thrower");
  auto& bad = o.AddComponent<Probe>("bad");
  auto& good = w->CreateGameObject("other").AddComponent<Probe>("good");
  int goodUpdates = 0;
  // Throws in every frame, so three frames must log three exceptions: a hook that has thrown is
  // called again in the next frame.
  bad.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  good.onUpdate = [&](Probe&) { ++goodUpdates; };
  w.Step(3);
  EXPECT_EQ(goodUpdates, 3);
  ASSERT_EQ(log.Count(Engine::LogType::Exception), 3);
  EXPECT_EQ(log.Entries()[0].message, "boom");
  // The trace has to name both the hook and the object, so that a log entry leads back to its
  // source.
  EXPECT_NE(log.Entries()[0].trace.find("Update"), std::string::npos);
  EXPECT_NE(log.Entries()[0].trace.find("thrower"), std::string::npos);
}

TEST(Lifecycle, LoadSceneKeepsOnlySurvivors) {
  ::Test::TestWorld w;
  auto& keep = w->CreateGameObject("services");
  // Only the parent is marked; the child stays because it hangs under it.
  keep.MarkDontDestroyOnLoad();
  auto& keptChild = w->CreateGameObject("child", &keep.transform());
  Engine::Ref<GameObject> gone(&w->CreateGameObject("level"));
  bool built = false;
  // No frame is stepped after this call, so the old scene must be gone and the builder must have
  // run by the time it returns.
  w->LoadScene([&](Engine::World& world) {
    built = true;
    world.CreateGameObject("new");
  });
  EXPECT_TRUE(built);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(keptChild.IsAlive());
  EXPECT_NE(w->Find("new"), nullptr);
}

TEST(Lifecycle, FindObjectOfTypeSkipsInactiveAndDisabled) {
  ::Test::TestWorld w;
  // The two ways to be skipped differ: here the object is inactive, while "disabled" is an active
  // object with its component switched off.
  auto& hidden = w->CreateGameObject("hidden");
  hidden.AddComponent<Probe>("h");
  hidden.SetActive(false);
  auto& disabled = w->CreateGameObject("disabled").AddComponent<Probe>("d");
  disabled.SetEnabled(false);
  auto& live = w->CreateGameObject("live").AddComponent<Probe>("l");
  EXPECT_EQ(w->FindObjectOfType<Probe>(), &live);
  EXPECT_EQ(w->FindObjectsOfType<Probe>().size(), 1u);
}

TEST(Lifecycle, ComponentLookupsThroughTheHierarchy) {
  ::Test::TestWorld w;
  auto& root = w->CreateGameObject("root");
  auto& mid = w->CreateGameObject("mid", &root.transform());
  auto& leaf = w->CreateGameObject("leaf", &mid.transform());
  // Probes sit only at the two ends. Searches begin with the object itself, so leaf finds its own
  // probe rather than root's, while mid, which has none, goes on to its parent or its child.
  auto& top = root.AddComponent<Probe>("top");
  auto& bottom = leaf.AddComponent<Probe>("bottom");
  EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &bottom);
  EXPECT_EQ(mid.GetComponentInParent<Probe>(), &top);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), &top);
  EXPECT_EQ(mid.GetComponentInChildren<Probe>(), &bottom);
  leaf.SetActive(false);
  EXPECT_EQ(mid.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Probe>(true), &bottom);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
}

// Lookups by a final type (compared with the component's own type) and by a base type (cast),
// on an object holding one of each, a second interface base among them.
class Interface {
 public:
  virtual ~Interface() = default;
  virtual int Value() const = 0;
};
// With two bases, the Interface part lies at a different address from the Component part. A lookup
// that handed back an unadjusted pointer would break the call to Value.
class Sealed final : public Component, public Interface {
 public:
  int Value() const override { return 7; }
};
class Other final : public Component {};
class Open : public Component {};
class FromOpen final : public Open {};

TEST(Lifecycle, ComponentLookupsByFinalAndByBaseTypes) {
  ::Test::TestWorld w;
  auto& o = w->CreateGameObject("o");
  EXPECT_EQ(o.GetComponent<Sealed>(), nullptr);
  auto& fromOpen = o.AddComponent<FromOpen>();
  auto& sealed = o.AddComponent<Sealed>();
  EXPECT_EQ(o.GetComponent<Sealed>(), &sealed);
  EXPECT_EQ(o.GetComponent<Other>(), nullptr);
  EXPECT_EQ(o.GetComponent<FromOpen>(), &fromOpen);
  EXPECT_EQ(o.GetComponent<Open>(), &fromOpen) << "a base type finds the subclass";
  ASSERT_EQ(o.GetComponents<Sealed>().size(), 1u);
  EXPECT_EQ(o.GetComponents<Sealed>()[0]->Value(), 7) << "the cast lands on the object's own address";
  o.AddComponent<Other>();
  EXPECT_NE(o.GetComponent<Other>(), nullptr);
  // Takes effect without a frame: the lookup right after it already finds nothing.
  w->DestroyImmediate(sealed);
  EXPECT_EQ(o.GetComponent<Sealed>(), nullptr);
}

}  // namespace

namespace {
// Frame hooks declared at different depths of a component's classes.
class CountsFixed : public Component {
 public:
  // Both counters live in the base class, so late can be read, and must stay 0, on a component
  // whose class has no LateUpdate.
  int fixed = 0, late = 0;
  void FixedUpdate() override { ++fixed; }
};
class AddsLate : public CountsFixed {
 public:
  void LateUpdate() override { ++late; }
};
// Declares no hook of its own: LateUpdate comes from one level up and FixedUpdate from two.
class InheritsBoth final : public AddsLate {};
}  // namespace

// A component gets every frame hook its classes override, wherever in them it is declared.
TEST(Lifecycle, InheritedFrameHooksRun) {
  ::Test::TestWorld world;
  auto& fixedOnly = world->CreateGameObject("fixed").AddComponent<CountsFixed>();
  auto& inherits = world->CreateGameObject("inherits").AddComponent<InheritsBoth>();
  world.Step(3);  // 0.05 s: two fixed steps of 0.02
  EXPECT_EQ(fixedOnly.fixed, 2);
  EXPECT_EQ(fixedOnly.late, 0);
  EXPECT_EQ(inherits.fixed, fixedOnly.fixed);
  EXPECT_EQ(inherits.late, 3);
}
