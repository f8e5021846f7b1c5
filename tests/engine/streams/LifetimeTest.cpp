#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/streams/CompositeSubscription.h"
#include "engine/streams/Streams.h"
#include "engine/streams/Subject.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// Stores received values in a vector owned by the test, so they can still be read after the
// component is gone. The pointer must be set before the first value arrives.
class Listener : public Component {
 public:
  std::vector<int>* seen = nullptr;
  int destroyedSeen = -1;
  void Listen(const Observable<int>& stream) {
    // The callback captures this, so the subscription must not outlive the component; AddTo ends
    // it in time.
    stream.Subscribe([this](int v) { seen->push_back(v); }).AddTo(*this);
  }
};

}  // namespace

TEST(SubscriptionLifetime, EndsWhenTheComponentIsDestroyed) {
  struct Case {
    const char* name;
    bool immediate;
    bool destroyObject;
  };
  // Covers each mix of deferred or immediate with component or whole object, since all four must
  // end the subscription.
  for (const Case& c : {Case{"deferred component", false, false}, Case{"deferred object", false, true},
                        Case{"immediate component", true, false}, Case{"immediate object", true, true}}) {
    SCOPED_TRACE(c.name);
    ::Test::TestWorld world;
    Subject<int> source;
    std::vector<int> seen;
    auto& object = world->CreateGameObject("listener");
    auto& listener = object.AddComponent<Listener>();
    listener.seen = &seen;
    listener.Listen(source.AsObservable());
    source.OnNext(1);
    if (c.immediate) {
      if (c.destroyObject)
        world->DestroyImmediate(object);
      else
        world->DestroyImmediate(listener);
    } else {
      if (c.destroyObject)
        world->Destroy(object);
      else
        world->Destroy(listener);
      source.OnNext(2);  // still alive until the end of the frame
      world.Step();
    }
    // Nobody may receive this value: the immediate cases keep only 1, and the deferred ones 1 and
    // 2.
    source.OnNext(3);
    EXPECT_EQ(seen, c.immediate ? std::vector<int>{1} : (std::vector<int>{1, 2}));
    // Silence is not enough; the subject must have let go of the observer as well.
    EXPECT_FALSE(source.HasObservers());
  }
}

TEST(SubscriptionLifetime, ChildObjectsEndTheirSubscriptionsWithTheirParent) {
  ::Test::TestWorld world;
  Subject<int> source;
  std::vector<int> seen;
  auto& parent = world->CreateGameObject("parent");
  auto& child = world->CreateGameObject("child", &parent.transform());
  auto& listener = child.AddComponent<Listener>();
  listener.seen = &seen;
  // Subscribes through an operator, so ending the outer subscription must also release the one the
  // filter holds on the source.
  listener.Listen(source.AsObservable().Filter([](int v) { return v > 0; }));
  world->Destroy(parent);
  world.Step();
  // The value passes the filter, so an empty result can only mean that the subscription has ended.
  source.OnNext(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(source.HasObservers());
}

TEST(SubscriptionLifetime, TimersEndWithTheirComponent) {
  ::Test::TestWorld world(0.1);
  auto& object = world->CreateGameObject("gun");
  auto& owner = object.AddComponent<Listener>();
  int ticks = 0;
  // The interval equals the frame length, giving one tick a frame: three before Destroy, one in
  // the destroying frame and none in the four after it.
  Streams::Interval(0.1).Subscribe([&] { ++ticks; }).AddTo(owner);
  world.Step(3);
  world->Destroy(object);
  world.Step(5);
  EXPECT_EQ(ticks, 4);  // the destroying frame's tick came before the end of that frame
}

TEST(SubscriptionLifetime, AddingToADestroyedComponentEndsAtOnce) {
  ::Test::TestWorld world;
  Subject<int> source;
  auto& listener = world->CreateGameObject("x").AddComponent<Listener>();
  // The handle reads as empty straight after DestroyImmediate, although the plain reference is
  // still used below.
  Ref<Listener> ref(&listener);
  world->DestroyImmediate(listener.gameObject());
  ASSERT_FALSE(ref);
  // The memory stays until the end of the frame, so a hook still running may do this.
  auto s = source.Subscribe([](int) {}).AddTo(listener);
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_FALSE(source.HasObservers());
}

TEST(CompositeSubscription, EndsEveryMemberTogetherAndLaterOnesAtOnce) {
  Subject<int> a, b;
  CompositeSubscription group;
  a.Subscribe([](int) {}).AddTo(group);
  b.Subscribe([](int) {}).AddTo(group);
  EXPECT_EQ(group.Count(), 2);
  group.Dispose();
  EXPECT_FALSE(a.HasObservers());
  EXPECT_FALSE(b.HasObservers());
  // A disposed group takes no new members: it ends them on arrival, so late subscribers do not
  // leak.
  auto late = a.Subscribe([](int) {}).AddTo(group);
  EXPECT_TRUE(late.IsDisposed());
}

TEST(CompositeSubscription, DropsEndedMembersAsItGrows) {
  Subject<int> source;
  CompositeSubscription group;
  // First ends its subscription after one value, so the next line leaves the group with 1000 ended
  // members.
  for (int i = 0; i < 1000; ++i) source.AsObservable().First().Subscribe([](int) {}).AddTo(group);
  source.OnNext(1);  // every First completes
  for (int i = 0; i < 40; ++i) source.AsObservable().Subscribe([](int) {}).AddTo(group);
  // Without pruning the count would be 1040. The subject likewise keeps only the 40 living
  // observers.
  EXPECT_EQ(group.Count(), 40);
  EXPECT_EQ(source.ObserverCount(), 40);
}

TEST(CompositeSubscription, LetsGoOfSubscriptionsWhoseSourceIsGone) {
  // A long-lived owner subscribing to the stream of each short-lived thing (a bullet, a level),
  // directly or through operators: once the thing's subject is gone the handles read as ended
  // and the group does not keep them.
  struct Case {
    const char* name;
    std::function<Observable<int>(const Subject<std::vector<int>>&)> chain;
  };
  const Case cases[] = {
      {"direct",
       [](const Subject<std::vector<int>>& s) {
         return s.AsObservable().Select([](const auto& v) { return static_cast<int>(v.size()); });
       }},
      {"filtered and flattened",
       [](const Subject<std::vector<int>>& s) {
         return s.AsObservable().Filter([](const auto& v) { return !v.empty(); }).Flatten();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompositeSubscription group;
    Subject<std::vector<int>> kept;
    int seen = 0;
    // Joins the group first and stays alive, so clearing out ended members during the 500
    // additions below must not drop it.
    c.chain(kept).Subscribe([&](int) { ++seen; }).AddTo(group);
    Subscription last;
    for (int i = 0; i < 500; ++i) {
      // Destroyed at the end of each pass, after the check that its subscription is still active.
      auto shortLived = std::make_unique<Subject<std::vector<int>>>();
      last = c.chain(*shortLived).Subscribe([&](int) { ++seen; }).AddTo(group);
      // One vector with one element, so both chains emit exactly once and 500 passes give 500
      // values.
      shortLived->OnNext({1});
      EXPECT_FALSE(last.IsDisposed()) << "its source still lives";
    }
    EXPECT_TRUE(last.IsDisposed()) << "its source is gone";
    last.Dispose();  // harmless
    EXPECT_EQ(group.Count(), 1) << "only the subscription to the living subject";
    EXPECT_EQ(seen, 500);
    // Shows that the surviving member still delivers and is not merely counted.
    kept.OnNext({2});
    EXPECT_EQ(seen, 501);
    EXPECT_EQ(kept.ObserverCount(), 1);
  }
}

namespace {
class Counter : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
}  // namespace

TEST(UpdateStream, EmitsAfterEachUpdateWhileLiveAndCompletesOnDestroy) {
  ::Test::TestWorld world;
  auto& object = world->CreateGameObject("host");
  auto& counter = object.AddComponent<Counter>();
  int frames = 0, completions = 0, updatesSeen = -1;
  // The first callback runs for each emission and the second when the stream completes.
  counter.UpdateStream().Subscribe(
      [&] {
        ++frames;
        updatesSeen = counter.updates;
      },
      [&] { ++completions; });
  world.Step(3);
  EXPECT_EQ(frames, 3);
  // If the stream emitted before Update, the last callback would have seen 2.
  EXPECT_EQ(updatesSeen, 3);  // after the component's own Update
  counter.SetEnabled(false);
  // A disabled component gets no Update and emits nothing, but the subscription survives and
  // resumes once it is enabled again.
  world.Step(2);
  EXPECT_EQ(frames, 3);
  counter.SetEnabled(true);
  world.Step(1);
  EXPECT_EQ(frames, 4);
  world->Destroy(object);
  world.Step(2);
  // A host marked for destruction emits no more, not even in the destroying frame, and its stream
  // completes exactly once. In the next test it is the consumer that is destroyed, and it still
  // gets that frame's value.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(completions, 1);
}

TEST(UpdateStream, DrivesAnotherComponentsSubscription) {
  ::Test::TestWorld world;
  auto& host = world->CreateGameObject("Input Service").AddComponent<Counter>();
  auto& consumer = world->CreateGameObject("consumer").AddComponent<Listener>();
  int frames = 0;
  // The subscription belongs to the consumer, not to the component that emits, so it must end with
  // the consumer while the host keeps updating.
  host.UpdateStream().Subscribe([&] { ++frames; }).AddTo(consumer);
  world.Step(2);
  world->Destroy(consumer.gameObject());
  world.Step(3);
  EXPECT_EQ(frames, 3);  // the destroying frame's update came before the end of that frame
}

namespace {
// Logs its name at each Update; a Listener (no Update of its own) logs through its stream.
class Named : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  std::function<void()> onUpdate;
  void Update() override {
    log->push_back(name);
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};
}  // namespace

// The update stream of a component whose type has no Update keeps its place among the Updates
// (the order the components started in) whenever it is first asked for: before the start, after
// it, or during a frame's Updates (then this frame when its place lies ahead, else from the next).
TEST(UpdateStream, EmitsInStartOrderAmongUpdatesWhenAskedForLate) {
  struct Case {
    const char* name;
    // When the quiet component's stream is asked for: 0 before the first frame, 1 between
    // frames, 2 from the first Named's Update (ahead of the walk), 3 from the last's (behind).
    int when;
    std::vector<std::string> secondFrame;
  };
  const Case cases[] = {
      {"before its start", 0, {"a", "quiet", "b"}},
      {"after its start", 1, {"a", "quiet", "b"}},
      {"during the walk, ahead", 2, {"a", "quiet", "b"}},
      {"during the walk, behind", 3, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::TestWorld world;
    std::vector<std::string> log;
    auto& a = world->CreateGameObject("a").AddComponent<Named>();
    auto& quiet = world->CreateGameObject("quiet").AddComponent<Listener>();
    auto& b = world->CreateGameObject("b").AddComponent<Named>();
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    auto ask = [&] { quiet.UpdateStream().Subscribe([&] { log.push_back("quiet"); }).AddTo(quiet); };
    if (c.when == 0) ask();
    world.Step(1);
    if (c.when == 1) ask();
    if (c.when == 2) a.onUpdate = ask;
    if (c.when == 3) b.onUpdate = ask;
    log.clear();
    world.Step(1);
    EXPECT_EQ(log, c.secondFrame);
    log.clear();
    world.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "quiet", "b"}));
  }
}
