#pragma once
// Subject<T>: a stream that its owner feeds by hand. The owner keeps the subject private and
// exposes AsObservable() as its read-only `...Stream()`.
//
//   class Player : public Engine::Component {
//    public:
//     Engine::Observable<Engine::Unit> FailStream() const { return failSubject.AsObservable(); }
//    private:
//     Engine::Subject<Engine::Unit> failSubject;
//   };
//
// OnNext delivers the value at once, on the caller's stack, to every subscriber in the order
// they subscribed (see SubjectCore.h for what happens when subscribers come and go during an
// emission, and for exceptions). OnCompleted ends every subscription; later values are ignored
// and later subscribers complete at once. Destroying a subject completes nobody: its
// subscribers simply get no more values and end with their own owners.
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/streams/Observable.h"
#include "engine/streams/SubjectCore.h"
#include "engine/streams/Unit.h"

namespace Engine {

template <class T>
class Subject {
 public:
  Subject() : core(std::make_shared<detail::SubjectCore<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) { core->OnNext(value); }
  /// For streams of Unit.
  void OnNext() requires std::is_same_v<T, Unit> { core->OnNext(UNIT); }
  void OnCompleted() { core->OnCompleted(); }
  bool IsCompleted() const { return core->IsCompleted(); }
  bool HasObservers() const { return core->HasObservers(); }
  int ObserverCount() const { return core->ObserverCount(); }

  /// The read-only stream of this subject (it keeps the subject's list alive).
  Observable<T> AsObservable() const {
    auto c = core;
    return Observable<T>([c](Observer<T> o) { return c->Add(std::move(o)); });
  }
  template <class... A>
  Subscription Subscribe(A&&... args) const {
    return AsObservable().Subscribe(std::forward<A>(args)...);
  }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core;
};

}  // namespace Engine
