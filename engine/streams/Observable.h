#pragma once
// Observable<T>: a read-only stream of T. Producers keep a private Subject (`fooSubject`) and
// expose it as `FooStream()` returning an Observable; consumers subscribe and chain operators:
//
//   player.BulletShotStream().Flatten().Filter(IsLive).Subscribe([this](Bullet* b) { ... })
//       .AddTo(*this);
//
// An Observable is a cheap, copyable description: every Subscribe runs the chain anew for that
// subscriber (each subscriber gets its own operator state), except behind Share().
//
// Completion: a stream may complete once; the subscriber's onCompleted runs and its
// subscription ends. First, TakeUntil and Timer complete on their own; the other operators pass
// completion on. There is no error channel: see Observer.h.
//
// Time: the time operators (ThrottleFirst, BufferUntilSilence, Timestamp, and Streams::Interval
// and Streams::Timer) use game time, StreamSystem::Now(), so slow motion slows them and a time
// scale of 0 stops them; their deadlines are checked in the BeginFrame phase (StreamSystem.h).
//
// Operators:
//   Filter(pred)              values for which pred(v) is true
//   Select(f)                 f(v) for each value
//   AsUnit()                  Unit for each value
//   Flatten()                 for a stream of containers: each element, in order
//   First() / First(pred)     the first value (that matches), then completes and lets go of
//                             its source; a source that completes first just completes
//   Merge(other)              the values of both; completes when both have
//   ThrottleFirst(s)          a value passes when no value passed in the last s seconds: the
//                             first of each window passes, the window starts at that value;
//                             a value at exactly the window's end passes
//   BufferUntilSilence(s)     the values collected until none arrived for s seconds, as one
//                             std::vector (emitted in BeginFrame once the silence is reached;
//                             on completion a pending buffer is emitted at once)
//   Share()                   one connection to the source for all subscribers: the first
//                             subscriber connects, the last one to leave disconnects; a later
//                             subscriber connects anew
//   Timestamp()               Timestamped<T>{value, game time at emission}
//   Scan(seed, f)             running state: state = f(state, v), emitted; seed not emitted
//   WithLatestFrom(o, f)      f(v, latest of o) for each value; nothing until o has emitted
//   DistinctUntilChanged()    drops a value equal (==) to the previous one passed
//   Skip(n)                   drops the first n values
//   TakeUntil(o)              the values until o emits; then completes and lets go of both
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/streams/Observer.h"
#include "engine/streams/StreamSystem.h"
#include "engine/streams/SubjectCore.h"
#include "engine/streams/Subscription.h"
#include "engine/streams/Unit.h"

namespace Engine {

/// A value with the game time at which it was emitted (seconds).
template <class T>
struct Timestamped {
  T value;
  double time = 0;
};

template <class T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFunction = std::function<Subscription(Observer<T>)>;

  /// A stream that never emits nor completes.
  Observable() = default;
  explicit Observable(SubscribeFunction subscribe)
      : subscribe(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

  /// Subscribes `onNext` (callable with `const T&` or with no argument). The subscriber gets
  /// nothing after its subscription ended, whatever the source does.
  template <class F>
  Subscription Subscribe(F&& onNext) const {
    return SubscribeGuarded(Adapt(std::forward<F>(onNext)), nullptr);
  }
  template <class F, class G>
  Subscription Subscribe(F&& onNext, G&& onCompleted) const {
    return SubscribeGuarded(Adapt(std::forward<F>(onNext)), std::function<void()>(std::forward<G>(onCompleted)));
  }
  /// Low level: attaches an observer as it is, for operators. Game code uses Subscribe.
  Subscription SubscribeRaw(Observer<T> observer) const {
    return subscribe ? (*subscribe)(std::move(observer)) : Subscription();
  }

  template <class P>
  Observable<T> Filter(P predicate) const;
  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
  Observable<Unit> AsUnit() const {
    return Select([](const T&) { return UNIT; });
  }
  template <class U = T>
  auto Flatten() const -> Observable<std::decay_t<decltype(*std::begin(std::declval<const U&>()))>>;
  Observable<T> First() const {
    return First([](const T&) { return true; });
  }
  template <class P>
  Observable<T> First(P predicate) const;
  Observable<T> Merge(const Observable<T>& other) const;
  Observable<T> ThrottleFirst(double seconds) const;
  Observable<std::vector<T>> BufferUntilSilence(double seconds) const;
  Observable<T> Share() const;
  Observable<Timestamped<T>> Timestamp() const;
  template <class A, class F>
  Observable<A> Scan(A seed, F f) const;
  template <class U, class F>
  auto WithLatestFrom(const Observable<U>& other, F combine) const
      -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>>;
  template <class U>
  Observable<std::pair<T, U>> WithLatestFrom(const Observable<U>& other) const {
    return WithLatestFrom(other, [](const T& a, const U& b) { return std::pair<T, U>(a, b); });
  }
  Observable<T> DistinctUntilChanged() const;
  Observable<T> Skip(int count) const;
  template <class U>
  Observable<T> TakeUntil(const Observable<U>& other) const;

  /// The values of every stream in `sources`; completes when all have (at once when empty).
  static Observable<T> MergeAll(std::vector<Observable<T>> sources);

 private:
  template <class F>
  static std::function<void(const T&)> Adapt(F&& f) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
      return std::function<void(const T&)>(std::forward<F>(f));
    } else {
      static_assert(std::is_invocable_v<F&>, "a subscriber takes the value or nothing");
      return [g = std::forward<F>(f)](const T&) mutable { g(); };
    }
  }

  struct Leaf {
    Subscription handle;
    Subscription upstream;
    bool ended = false;
  };

  Subscription SubscribeGuarded(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const {
    if (!subscribe) return Subscription();
    auto leaf = std::make_shared<Leaf>();
    std::weak_ptr<Leaf> weak = leaf;
    Subscription handle([weak] {
      if (auto l = weak.lock()) {
        l->ended = true;
        Subscription up = l->upstream;
        up.Dispose();
      }
    });
    leaf->handle = handle;
    // The leaf lives in the observer that the sources hold: once no source can reach it (the
    // subject was destroyed), the handle reads as ended and its owner drops it.
    handle.EndsWithout(leaf);
    Observer<T> observer{[leaf, f = std::move(onNext)](const T& v) {
                           if (!leaf->ended) f(v);
                         },
                         [leaf, c = std::move(onCompleted)] {
                           if (leaf->ended) return;
                           leaf->ended = true;
                           leaf->handle.MarkEnded();
                           Subscription up = leaf->upstream;
                           if (c) c();
                           up.Dispose();
                         }};
    Subscription up = (*subscribe)(std::move(observer));
    if (leaf->ended) {
      up.Dispose();
    } else {
      leaf->upstream = up;
    }
    return handle;
  }

  std::shared_ptr<const SubscribeFunction> subscribe;
};

// ---- operators ----

template <class T>
template <class P>
Observable<T> Observable<T>::Filter(P predicate) const {
  Observable<T> source = *this;
  return Observable<T>([source, predicate](Observer<T> down) {
    auto d = std::make_shared<Observer<T>>(std::move(down));
    return source.SubscribeRaw({[d, predicate](const T& v) {
                                  if (predicate(v)) d->onNext(v);
                                },
                                [d] { d->Complete(); }});
  });
}

template <class T>
template <class F>
auto Observable<T>::Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
  using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
  Observable<T> source = *this;
  return Observable<R>([source, f](Observer<R> down) {
    auto d = std::make_shared<Observer<R>>(std::move(down));
    return source.SubscribeRaw({[d, f](const T& v) mutable { d->onNext(f(v)); }, [d] { d->Complete(); }});
  });
}

template <class T>
template <class U>
auto Observable<T>::Flatten() const -> Observable<std::decay_t<decltype(*std::begin(std::declval<const U&>()))>> {
  using E = std::decay_t<decltype(*std::begin(std::declval<const U&>()))>;
  Observable<T> source = *this;
  return Observable<E>([source](Observer<E> down) {
    auto d = std::make_shared<Observer<E>>(std::move(down));
    return source.SubscribeRaw({[d](const T& values) {
                                  for (const auto& v : values) d->onNext(v);
                                },
                                [d] { d->Complete(); }});
  });
}

namespace detail {
template <class T>
struct EndingState {
  Observer<T> down;
  Subscription upstream;
  Subscription other;
  bool done = false;
  void Finish() {
    if (done) return;
    done = true;
    down.Complete();
    Subscription a = upstream, b = other;
    a.Dispose();
    b.Dispose();
  }
  void Cancel() {
    done = true;
    Subscription a = upstream, b = other;
    a.Dispose();
    b.Dispose();
  }
};
}  // namespace detail

template <class T>
template <class P>
Observable<T> Observable<T>::First(P predicate) const {
  Observable<T> source = *this;
  return Observable<T>([source, predicate](Observer<T> down) {
    auto st = std::make_shared<detail::EndingState<T>>();
    st->down = std::move(down);
    Subscription up = source.SubscribeRaw(
        {[st, predicate](const T& v) {
           if (st->done || !predicate(v)) return;
           auto keep = st;  // NOLINT(performance-unnecessary-copy-initialization): keeps the state alive through Finish
           keep->down.onNext(v);
           keep->Finish();
         },
         [st] { st->Finish(); }});
    if (st->done) {
      up.Dispose();
      return Subscription();
    }
    st->upstream = up;
    // Weak: the source holds the state while subscribed; a strong capture would make a cycle.
    std::weak_ptr<detail::EndingState<T>> weak = st;
    return Subscription([weak] {
      if (auto s = weak.lock()) s->Cancel();
    });
  });
}

template <class T>
Observable<T> Observable<T>::MergeAll(std::vector<Observable<T>> sources) {
  return Observable<T>([sources](Observer<T> down) {
    struct State {
      Observer<T> down;
      size_t remaining;
    };
    auto st = std::make_shared<State>(State{std::move(down), sources.size()});
    if (sources.empty()) {
      st->down.Complete();
      return Subscription();
    }
    auto subs = std::make_shared<std::vector<Subscription>>();
    for (const auto& s : sources)
      subs->push_back(s.SubscribeRaw({[st](const T& v) { st->down.onNext(v); },
                                      [st] {
                                        if (--st->remaining == 0) st->down.Complete();
                                      }}));
    return Subscription([subs] {
      for (auto& s : *subs) s.Dispose();
    });
  });
}

template <class T>
Observable<T> Observable<T>::Merge(const Observable<T>& other) const {
  return MergeAll({*this, other});
}

template <class T>
Observable<T> Observable<T>::ThrottleFirst(double seconds) const {
  Observable<T> source = *this;
  return Observable<T>([source, seconds](Observer<T> down) {
    struct State {
      Observer<T> down;
      double windowEnd = 0;
      bool passed = false;
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    return source.SubscribeRaw({[st, seconds](const T& v) {
                                  const double now = StreamSystem::Now();
                                  if (st->passed && now + StreamSystem::TIME_EPSILON < st->windowEnd) return;
                                  st->passed = true;
                                  st->windowEnd = now + seconds;
                                  st->down.onNext(v);
                                },
                                [st] { st->down.Complete(); }});
  });
}

template <class T>
Observable<std::vector<T>> Observable<T>::BufferUntilSilence(double seconds) const {
  Observable<T> source = *this;
  return Observable<std::vector<T>>([source, seconds](Observer<std::vector<T>> down) {
    struct State {
      Observer<std::vector<T>> down;
      std::vector<T> buffer;
      std::shared_ptr<detail::StreamTimer> timer;
      ~State() {
        if (timer) timer->Cancel();
      }
      void Flush() {
        timer->Disarm();
        if (buffer.empty()) return;
        std::vector<T> out = std::move(buffer);
        buffer.clear();
        down.onNext(out);
      }
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    st->timer = StreamSystem::NewTimer();
    std::weak_ptr<State> weak = st;
    st->timer->fire = [weak] {
      if (auto s = weak.lock()) s->Flush();
    };
    Subscription up = source.SubscribeRaw({[st, seconds](const T& v) {
                                             st->buffer.push_back(v);
                                             st->timer->Arm(StreamSystem::Now() + seconds);
                                           },
                                           [st] {
                                             st->Flush();
                                             st->timer->Cancel();
                                             st->down.Complete();
                                           }});
    return Subscription([weak, up] {
      if (auto s = weak.lock()) s->timer->Cancel();
      up.Dispose();
    });
  });
}

template <class T>
Observable<T> Observable<T>::Share() const {
  struct State {
    std::shared_ptr<detail::SubjectCore<T>> inner;
    Subscription connection;
    int subscribers = 0;
  };
  // Ownership: the shared stream and the source's subscriber hold the state; the subscribers'
  // handles only refer to it, so that nothing holds itself in a cycle.
  auto st = std::make_shared<State>();
  Observable<T> source = *this;
  return Observable<T>([source, st](Observer<T> down) {
    if (!st->inner) st->inner = std::make_shared<detail::SubjectCore<T>>();
    auto inner = st->inner;
    Subscription member = inner->Add(std::move(down));
    if (st->subscribers++ == 0) {
      Subscription connection = source.SubscribeRaw({[inner](const T& v) { inner->OnNext(v); },
                                                     [inner, st] {
                                                       if (st->inner == inner) {
                                                         st->inner = nullptr;
                                                         st->subscribers = 0;
                                                         st->connection = Subscription();
                                                       }
                                                       inner->OnCompleted();
                                                     }});
      if (st->inner == inner) st->connection = connection;
    }
    std::weak_ptr<State> weakState = st;
    std::weak_ptr<detail::SubjectCore<T>> weakInner = inner;
    return Subscription([weakState, weakInner, member] {
      member.Dispose();
      auto s = weakState.lock();
      auto in = weakInner.lock();
      if (!s || !in || s->inner != in) return;
      if (--s->subscribers == 0) {
        Subscription connection = s->connection;
        s->connection = Subscription();
        s->inner = nullptr;
        connection.Dispose();
      }
    });
  });
}

template <class T>
Observable<Timestamped<T>> Observable<T>::Timestamp() const {
  return Select([](const T& v) { return Timestamped<T>{v, StreamSystem::Now()}; });
}

template <class T>
template <class A, class F>
Observable<A> Observable<T>::Scan(A seed, F f) const {
  Observable<T> source = *this;
  return Observable<A>([source, seed, f](Observer<A> down) {
    struct State {
      Observer<A> down;
      A acc;
    };
    auto st = std::make_shared<State>(State{std::move(down), seed});
    return source.SubscribeRaw({[st, f](const T& v) mutable {
                                  st->acc = f(st->acc, v);
                                  st->down.onNext(st->acc);
                                },
                                [st] { st->down.Complete(); }});
  });
}

template <class T>
template <class U, class F>
auto Observable<T>::WithLatestFrom(const Observable<U>& other, F combine) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>> {
  using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
  Observable<T> source = *this;
  return Observable<R>([source, other, combine](Observer<R> down) {
    struct State {
      Observer<R> down;
      std::optional<U> latest;
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    Subscription otherSub = other.SubscribeRaw({[st](const U& u) { st->latest.emplace(u); }, nullptr});
    Subscription up = source.SubscribeRaw({[st, combine](const T& v) mutable {
                                             if (st->latest) st->down.onNext(combine(v, *st->latest));
                                           },
                                           [st] { st->down.Complete(); }});
    return Subscription([otherSub, up] {
      up.Dispose();
      otherSub.Dispose();
    });
  });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
  Observable<T> source = *this;
  return Observable<T>([source](Observer<T> down) {
    struct State {
      Observer<T> down;
      std::optional<T> last;
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    return source.SubscribeRaw({[st](const T& v) {
                                  if (st->last && *st->last == v) return;
                                  st->last.emplace(v);
                                  st->down.onNext(v);
                                },
                                [st] { st->down.Complete(); }});
  });
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
  Observable<T> source = *this;
  return Observable<T>([source, count](Observer<T> down) {
    struct State {
      Observer<T> down;
      int remaining;
    };
    auto st = std::make_shared<State>(State{std::move(down), count});
    return source.SubscribeRaw({[st](const T& v) {
                                  if (st->remaining > 0) {
                                    --st->remaining;
                                    return;
                                  }
                                  st->down.onNext(v);
                                },
                                [st] { st->down.Complete(); }});
  });
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(const Observable<U>& other) const {
  Observable<T> source = *this;
  return Observable<T>([source, other](Observer<T> down) {
    auto st = std::make_shared<detail::EndingState<T>>();
    st->down = std::move(down);
    Subscription otherSub = other.SubscribeRaw({[st](const U&) {
                                                  auto keep = st;
                                                  keep->Finish();
                                                },
                                                nullptr});
    if (st->done) {
      otherSub.Dispose();
      return Subscription();
    }
    st->other = otherSub;
    Subscription up = source.SubscribeRaw({[st](const T& v) {
                                             if (!st->done) st->down.onNext(v);
                                           },
                                           [st] { st->Finish(); }});
    if (st->done) {
      up.Dispose();
      return Subscription();
    }
    st->upstream = up;
    std::weak_ptr<detail::EndingState<T>> weak = st;
    return Subscription([weak] {
      if (auto s = weak.lock()) s->Cancel();
    });
  });
}

}  // namespace Engine
