/*
 * Pins down the delivery rules of the three value sources: a plain Subject, a ValueSubject that
 * replays its latest value, and a ValueProperty that also drops repeats. Most of the Subject tests
 * change something while OnNext is running, by disposing, subscribing, emitting again, throwing or
 * destroying the subject. Their callbacks capture local variables by reference, so the order of
 * subscription decides what each one sees.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/streams/Subject.h"
#include "engine/streams/ValueProperty.h"
#include "engine/streams/ValueSubject.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

TEST(Subject, DeliversToSubscribersInOrderUntilDisposed) {
  Subject<int> subject;
  std::vector<std::string> seen;
  auto a = subject.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
  auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  a.Dispose();
  subject.OnNext(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_FALSE(b.IsDisposed());
  EXPECT_EQ(subject.ObserverCount(), 1);
}

TEST(Subject, UnitSubscriberMayTakeNoArgument) {
  Subject<Unit> subject;
  int count = 0;
  subject.Subscribe([&] { ++count; });
  subject.OnNext();
  subject.OnNext(UNIT);
  EXPECT_EQ(count, 2);
}

TEST(Subject, SubscriberRemovedMidEmissionGetsNothingMore) {
  Subject<int> subject;
  std::vector<int> second;
  Subscription later;
  subject.Subscribe([&](int) { later.Dispose(); });
  later = subject.Subscribe([&](int v) { second.push_back(v); });
  // The first subscriber disposes the second before its turn comes, so delivery has to check for
  // disposal at each subscriber, not just when the emission starts. The next value disposes the
  // same handle again, which must do no harm.
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_TRUE(second.empty());
}

TEST(Subject, SubscriberRemovingItselfMidEmissionLetsTheOthersGo) {
  Subject<int> subject;
  std::vector<int> self, other;
  Subscription own;
  own = subject.Subscribe([&](int v) {
    self.push_back(v);
    // Removing the running subscriber must not shift the others, or the next one would miss the
    // value 1.
    own.Dispose();
  });
  subject.Subscribe([&](int v) { other.push_back(v); });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(self, std::vector<int>{1});
  EXPECT_EQ(other, (std::vector<int>{1, 2}));
}

TEST(Subject, SubscriberAddedMidEmissionStartsWithTheNextValue) {
  Subject<int> subject;
  std::vector<int> added;
  bool once = false;
  subject.Subscribe([&](int) {
    // Without this guard each value would add one more subscriber.
    if (once) return;
    once = true;
    subject.Subscribe([&](int v) { added.push_back(v); });
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(added, std::vector<int>{2});
}

TEST(Subject, NestedEmissionReachesEverySubscriber) {
  Subject<int> subject;
  std::vector<int> a, b;
  subject.Subscribe([&](int v) {
    a.push_back(v);
    // The nested emission is not queued. It runs to its end inside the first callback, so b gets 2
    // first and then 1 when the outer emission resumes. The condition stops the recursion after
    // one level.
    if (v == 1) subject.OnNext(2);
  });
  subject.Subscribe([&](int v) { b.push_back(v); });
  subject.OnNext(1);
  EXPECT_EQ(a, (std::vector<int>{1, 2}));
  EXPECT_EQ(b, (std::vector<int>{2, 1}));
}

TEST(Subject, ThrowingSubscriberIsLoggedAndTheOthersStillGetTheValue) {
  ::Test::LogCapture log;
  Subject<int> subject;
  std::vector<int> after;
  subject.Subscribe([](int) { throw std::runtime_error("boom in subscriber"); });
  subject.Subscribe([&](int v) { after.push_back(v); });
  subject.OnNext(7);
  // The throwing subscriber stays subscribed, so this second value adds the second log entry.
  subject.OnNext(8);
  EXPECT_EQ(after, (std::vector<int>{7, 8}));
  EXPECT_EQ(log.Count(LogType::Exception), 2);
  // A fatal check, because the lines below index the first entry.
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries()[0].message, "boom in subscriber");
  EXPECT_FALSE(log.Entries()[0].trace.empty());
}

TEST(Subject, CompletionEndsSubscriptionsAndLaterSubscribersCompleteAtOnce) {
  Subject<int> subject;
  int values = 0, completions = 0;
  auto s = subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
  subject.OnCompleted();
  subject.OnNext(1);
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_EQ(values, 0);
  EXPECT_EQ(completions, 1);
  // On a completed subject the completion callback runs within Subscribe, and the subscriber is
  // not kept.
  subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, SubjectDestroyedInsideItsOwnEmissionIsSafe) {
  auto subject = std::make_unique<Subject<int>>();
  int after = 0;
  // OnNext is still running when the subject is destroyed here, so whatever the emission reads
  // must outlive the Subject object. The second subscriber still gets its value.
  subject->Subscribe([&](int) { subject.reset(); });
  subject->Subscribe([&](int) { ++after; });
  subject->OnNext(1);
  EXPECT_EQ(subject, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(ValueSubject, ReplaysTheLatestValueToEachNewSubscriber) {
  ValueSubject<int> subject(5);
  std::vector<int> first, late;
  subject.Subscribe([&](int v) { first.push_back(v); });
  subject.OnNext(6);
  // A repeated value is delivered again, unlike in ValueProperty.
  subject.OnNext(6);
  subject.Subscribe([&](int v) { late.push_back(v); });
  EXPECT_EQ(first, (std::vector<int>{5, 6, 6}));
  EXPECT_EQ(late, std::vector<int>{6});
  EXPECT_EQ(subject.Value(), 6);
}

TEST(ValueSubject, WithNoValueYetNewSubscribersWaitForTheFirst) {
  ValueSubject<bool> subject;
  std::vector<bool> seen;
  // Having no value is a state of its own: a new subscriber is not handed a default false.
  EXPECT_FALSE(subject.HasValue());
  subject.Subscribe([&](bool v) { seen.push_back(v); });
  EXPECT_TRUE(seen.empty());
  subject.OnNext(true);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(subject.HasValue());
}

TEST(ValueProperty, EmitsOnlyChangesAndGivesTheCurrentValueToNewSubscribers) {
  ValueProperty<float> progress(0.0f);
  std::vector<float> seen;
  progress.Subscribe([&](float v) { seen.push_back(v); });
  progress.SetValue(0.5f);
  // Equal to the current value, so nothing is emitted. The forced call below sends 1.0 a second
  // time.
  progress.SetValue(0.5f);
  progress.SetValue(1.0f);
  progress.SetValueAndForceNotify(1.0f);
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));

  ReadOnlyValueProperty<float> reader = progress.AsReadOnly();
  std::vector<float> late;
  reader.Subscribe([&](float v) { late.push_back(v); });
  EXPECT_EQ(late, std::vector<float>{1.0f});
  EXPECT_EQ(reader.Value(), 1.0f);
}
