#pragma once
// ValueProperty<T>: a current value that emits only its changes. Each new subscriber gets the
// current value at once, inside Subscribe; after that it gets each SetValue whose value differs
// (operator==) from the current one. The owner keeps the property private and hands out
// AsReadOnly() (or AsObservable()) to readers.
#include <memory>
#include <utility>

#include "engine/streams/Observable.h"
#include "engine/streams/SubjectCore.h"

namespace Engine {

template <class T>
class ReadOnlyValueProperty;

template <class T>
class ValueProperty {
 public:
  explicit ValueProperty(const T& initial = T{}) : core(std::make_shared<detail::SubjectCore<T>>(true)) {
    core->SetLatest(initial);
  }
  ValueProperty(const ValueProperty&) = delete;
  ValueProperty& operator=(const ValueProperty&) = delete;

  const T& Value() const { return *core->Latest(); }
  /// Stores and emits `value` when it differs from the current value; else does nothing.
  void SetValue(const T& value) {
    if (*core->Latest() == value) return;
    core->OnNext(value);
  }
  /// Stores and emits `value` even when it equals the current value.
  void SetValueAndForceNotify(const T& value) { core->OnNext(value); }
  bool HasObservers() const { return core->HasObservers(); }

  Observable<T> AsObservable() const {
    auto c = core;
    return Observable<T>([c](Observer<T> o) { return c->Add(std::move(o)); });
  }
  ReadOnlyValueProperty<T> AsReadOnly() const { return ReadOnlyValueProperty<T>(core); }
  template <class... A>
  Subscription Subscribe(A&&... args) const {
    return AsObservable().Subscribe(std::forward<A>(args)...);
  }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core;
};

/// A reader's view of a ValueProperty: the current value and the stream of changes (with the
/// current value first). Copyable; it keeps the property's value alive.
template <class T>
class ReadOnlyValueProperty {
 public:
  /// A view of nothing: Value() is T{} and the stream never emits.
  ReadOnlyValueProperty() = default;
  explicit ReadOnlyValueProperty(std::shared_ptr<detail::SubjectCore<T>> core) : core(std::move(core)) {}

  T Value() const { return core && core->Latest() ? *core->Latest() : T{}; }
  Observable<T> AsObservable() const {
    if (!core) return Observable<T>();
    auto c = core;
    return Observable<T>([c](Observer<T> o) { return c->Add(std::move(o)); });
  }
  operator Observable<T>() const { return AsObservable(); }
  template <class... A>
  Subscription Subscribe(A&&... args) const {
    return AsObservable().Subscribe(std::forward<A>(args)...);
  }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core;
};

}  // namespace Engine
