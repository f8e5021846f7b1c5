#pragma once
// Observer<T>: the two callbacks a stream calls. onNext must be set; onCompleted may be empty.
// Streams have no error channel: an exception thrown by a callback is caught where the value
// was emitted (a subject's emission, a timer tick), logged as an Exception, and the source goes
// on with its other subscribers.
#include <functional>

namespace Engine {

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;

  void Complete() const {
    if (onCompleted) onCompleted();
  }
};

}  // namespace Engine
