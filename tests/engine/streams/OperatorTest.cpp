/*
 * Drives the stream operators with subjects fed by hand and checks what comes out of the far end.
 * Nothing here needs a clock or a world: delivery happens inside OnNext, so a test can compare the
 * recorded values on the next line. The observer count of the source is checked as well as the
 * output, because an operator that ends early or is disposed must also give up its subscription
 * upstream. Values travel from a Subject through the operator chain into a Recorder.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/streams/Streams.h"
#include "engine/streams/Subject.h"
#include "engine/streams/ValueSubject.h"

using namespace Engine;

namespace {

// Records what a stream delivers.
template <class T>
struct Recorder {
  std::vector<T> values;
  int completions = 0;
  // Both callbacks capture this, so the recorder must stay in place for as long as the stream can
  // deliver. Many tests drop the returned handle and still receive values: letting a Subscription
  // go out of scope does not dispose it.
  Subscription Attach(const Observable<T>& stream) {
    return stream.Subscribe([this](const T& v) { values.push_back(v); }, [this] { ++completions; });
  }
};

}  // namespace

TEST(Operators, FilterSelectSkipAndDistinctShapeTheValues) {
  Subject<int> subject;
  Recorder<std::string> out;
  out.Attach(
      subject.AsObservable().Skip(1).Filter([](int v) { return v % 2 == 0; }).DistinctUntilChanged().Select([](int v) {
        return std::to_string(v);
      }));
  // Skip removes the first 2 and Filter the 5, which leaves 4, 4, 6, 6, 4. DistinctUntilChanged
  // compares with the previous value only, so the last 4 passes again.
  for (int v : {2, 4, 4, 5, 6, 6, 4}) subject.OnNext(v);
  EXPECT_EQ(out.values, (std::vector<std::string>{"4", "6", "4"}));
  subject.OnCompleted();
  EXPECT_EQ(out.completions, 1);
}

TEST(Operators, FlattenEmitsEachElementInOrder) {
  Subject<std::vector<int>> shots;
  Recorder<int> out;
  out.Attach(shots.AsObservable().Flatten());
  shots.OnNext({1, 2, 3});
  shots.OnNext({});
  shots.OnNext({4});
  EXPECT_EQ(out.values, (std::vector<int>{1, 2, 3, 4}));

  Subject<std::array<int, 2>> pairs;
  Recorder<int> first;
  first.Attach(pairs.AsObservable().Flatten().First());
  // First is satisfied by 7 while Flatten is still inside the array, so the 8 must neither arrive
  // nor cause a second completion.
  pairs.OnNext({7, 8});
  EXPECT_EQ(first.values, std::vector<int>{7});
  EXPECT_EQ(first.completions, 1);
}

TEST(Operators, FirstCompletesAndLetsGoOfItsSource) {
  struct Case {
    const char* name;
    bool withPredicate;
    std::vector<int> input;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"first value", false, {3, 4, 5}, {3}},
      {"first matching", true, {1, 3, 4, 6}, {4}},
      {"none matching", true, {1, 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> subject;
    Recorder<int> out;
    auto stream = c.withPredicate ? subject.AsObservable().First([](int v) { return v % 2 == 0; })
                                  : subject.AsObservable().First();
    auto s = out.Attach(stream);
    for (int v : c.input) subject.OnNext(v);
    EXPECT_EQ(out.values, c.expected);
    // Without a match First goes on waiting: no completion, a live handle and a source that is
    // still observed.
    const bool found = !c.expected.empty();
    EXPECT_EQ(out.completions, found ? 1 : 0);
    EXPECT_EQ(s.IsDisposed(), found);
    EXPECT_EQ(subject.HasObservers(), !found);
  }
}

TEST(Operators, FirstOfAValueSubjectTakesTheReplayedValue) {
  ValueSubject<int> subject(9);
  Recorder<int> out;
  // The subject replays 9 during Subscribe, so First finishes before Attach returns and the handle
  // must come back already disposed.
  auto s = out.Attach(subject.AsObservable().First());
  EXPECT_EQ(out.values, std::vector<int>{9});
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, MergeCompletesWhenEverySourceHas) {
  Subject<int> a, b, c;
  Recorder<int> out;
  out.Attach(Streams::Merge(a.AsObservable(), b.AsObservable(), c.AsObservable()));
  a.OnNext(1);
  b.OnNext(2);
  c.OnNext(3);
  a.OnCompleted();
  b.OnNext(4);
  b.OnCompleted();
  EXPECT_EQ(out.completions, 0);
  c.OnCompleted();
  EXPECT_EQ(out.values, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(out.completions, 1);
}

TEST(Operators, DisposingAMergedSubscriptionLeavesEverySource) {
  Subject<int> a, b;
  Recorder<int> out;
  auto s = out.Attach(a.AsObservable().Merge(b.AsObservable()));
  s.Dispose();
  EXPECT_FALSE(a.HasObservers());
  EXPECT_FALSE(b.HasObservers());
}

TEST(Operators, ScanKeepsARunningStatePerSubscriber) {
  Subject<int> subject;
  auto sums = subject.AsObservable().Scan(100, [](int acc, int v) { return acc + v; });
  Recorder<int> first, second;
  first.Attach(sums);
  subject.OnNext(1);
  // The seed belongs to the subscription, not to the stream object. The first recorder goes 100 +
  // 1 = 101, then 103; the second starts from its own 100 and gets 102.
  second.Attach(sums);
  subject.OnNext(2);
  EXPECT_EQ(first.values, (std::vector<int>{101, 103}));
  EXPECT_EQ(second.values, std::vector<int>{102});
}

TEST(Operators, WithLatestFromPairsEachValueWithTheOtherStreamsLatest) {
  Subject<int> ends;
  Subject<std::string> starts;
  Recorder<std::pair<int, std::string>> out;
  out.Attach(ends.AsObservable().WithLatestFrom(starts.AsObservable()));
  ends.OnNext(0);  // nothing from the other stream yet: dropped
  starts.OnNext("a");
  ends.OnNext(1);
  ends.OnNext(2);
  // Values of the other stream replace the stored one without emitting, so "b" is never seen: "c"
  // overwrites it before 3 arrives.
  starts.OnNext("b");
  starts.OnNext("c");
  ends.OnNext(3);
  using P = std::pair<int, std::string>;
  EXPECT_EQ(out.values, (std::vector<P>{{1, "a"}, {2, "a"}, {3, "c"}}));
}

TEST(Operators, TakeUntilCompletesOnTheOtherStreamAndLetsGoOfBoth) {
  Subject<int> values;
  Subject<Unit> stop;
  Recorder<int> out;
  out.Attach(values.AsObservable().TakeUntil(stop.AsObservable()));
  values.OnNext(1);
  values.OnNext(2);
  stop.OnNext();
  values.OnNext(3);
  EXPECT_EQ(out.values, (std::vector<int>{1, 2}));
  EXPECT_EQ(out.completions, 1);
  EXPECT_FALSE(values.HasObservers());
  EXPECT_FALSE(stop.HasObservers());
}

TEST(Operators, ShareConnectsOnFirstSubscriberAndDisconnectsWithTheLast) {
  Subject<int> source;
  int mapped = 0;
  auto shared = source.AsObservable()
                    .Select([&](int v) {
                      ++mapped;
                      return v * 10;
                    })
                    .Share();
  // Building the chain subscribes to nothing; the connection waits for the first subscriber.
  EXPECT_FALSE(source.HasObservers());
  Recorder<int> a, b;
  auto sa = a.Attach(shared);
  auto sb = b.Attach(shared);
  EXPECT_EQ(source.ObserverCount(), 1);
  source.OnNext(1);
  EXPECT_EQ(mapped, 1);  // one connection, however many subscribers
  EXPECT_EQ(a.values, std::vector<int>{10});
  EXPECT_EQ(b.values, std::vector<int>{10});
  sa.Dispose();
  EXPECT_TRUE(source.HasObservers());
  sb.Dispose();
  EXPECT_FALSE(source.HasObservers());
  Recorder<int> c;
  // The count had dropped to zero, so this opens a fresh connection, while the disposed recorder a
  // keeps its single value.
  c.Attach(shared);
  EXPECT_EQ(source.ObserverCount(), 1);
  source.OnNext(2);
  EXPECT_EQ(c.values, std::vector<int>{20});
  EXPECT_EQ(a.values.size(), 1u);
}

TEST(Operators, ShareCompletesItsSubscribersAndReconnectsAfterwards) {
  auto source = std::make_shared<Subject<int>>();
  auto shared = source->AsObservable().Share();
  Recorder<int> a;
  a.Attach(shared);
  source->OnCompleted();
  EXPECT_EQ(a.completions, 1);
  Recorder<int> b;
  b.Attach(shared);
  EXPECT_EQ(b.completions, 1);  // the completed source completes the new connection at once
}

TEST(Operators, DisposedSubscriberGetsNothingEvenFromAValueInFlight) {
  Subject<std::vector<int>> shots;
  std::vector<int> seen;
  // Declared before the assignment so that the callback can dispose its own subscription by
  // reference. This works because the first value comes after Subscribe has returned.
  Subscription s;
  s = shots.AsObservable().Flatten().Subscribe([&](int v) {
    seen.push_back(v);
    s.Dispose();
  });
  shots.OnNext({1, 2, 3});
  EXPECT_EQ(seen, std::vector<int>{1});
}
