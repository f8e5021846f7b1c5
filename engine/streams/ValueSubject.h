#pragma once
// ValueSubject<T>: a subject that keeps its latest value and gives it to each new subscriber at
// once, inside Subscribe, before any later value. Made holding a first value, or holding none
// ("no value yet": new subscribers then get nothing until the first OnNext). Every OnNext is
// emitted, equal or not (see ValueProperty for a value that emits only changes).
#include <cassert>
#include <memory>
#include <optional>
#include <utility>

#include "engine/streams/Observable.h"
#include "engine/streams/SubjectCore.h"

namespace Engine {

template <class T>
class ValueSubject {
 public:
  /// No value yet.
  ValueSubject() : core(std::make_shared<detail::SubjectCore<T>>(true)) {}
  explicit ValueSubject(const T& initial) : ValueSubject() { core->SetLatest(initial); }
  ValueSubject(const ValueSubject&) = delete;
  ValueSubject& operator=(const ValueSubject&) = delete;

  /// Stores `value` as the latest, then emits it.
  void OnNext(const T& value) { core->OnNext(value); }
  void OnCompleted() { core->OnCompleted(); }

  bool HasValue() const { return core->Latest().has_value(); }
  /// The latest value; asserts when there is none yet.
  const T& Value() const {
    assert(HasValue() && "the subject holds no value yet");
    return *core->Latest();
  }
  bool HasObservers() const { return core->HasObservers(); }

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
