#pragma once
// Streams: sources that are not subjects.
//   Interval(p)       ticks 0, 1, 2, ... at every whole period p of game time after the
//                     subscription (at t0 + p, t0 + 2p, ...); never completes; stops when the
//                     subscription ends. Several ticks in one frame when several periods passed.
//   Timer(d)          one tick (0) d seconds of game time after the subscription, then completes.
//   Timer(d, p)       first tick after d seconds, then one every p seconds.
//   Merge(a, b, ...)  the values of all; completes when all have.
//   Return(v)         v at once inside Subscribe, then completes.
//   Never<T>()        nothing, ever.
// Ticks are delivered in the BeginFrame phase (see StreamSystem.h); the timers belong to the
// world that is current when the subscription is made.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/streams/Observable.h"

namespace Engine {

class Streams {
 public:
  /// `periodSeconds` must be > 0.
  static Observable<std::int64_t> Interval(double periodSeconds);
  static Observable<std::int64_t> Timer(double dueSeconds);
  static Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds);

  template <class T, class... More>
  static Observable<T> Merge(const Observable<T>& first, const More&... more) {
    return Observable<T>::MergeAll({first, Observable<T>(more)...});
  }
  template <class T>
  static Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>::MergeAll(std::move(sources));
  }
  template <class T>
  static Observable<T> Return(T value) {
    return Observable<T>([value](Observer<T> o) {
      o.onNext(value);
      o.Complete();
      return Subscription();
    });
  }
  template <class T>
  static Observable<T> Never() {
    return Observable<T>();
  }
};

}  // namespace Engine
