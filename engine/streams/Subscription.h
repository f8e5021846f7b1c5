#pragma once
// Subscription: the handle of one subscription to a stream. Copies share the same subscription.
// A subscription ends when:
//   - Dispose() is called on any copy (the subscriber gets nothing more from that moment on,
//     even if the source is in the middle of an emission);
//   - the stream completes to this subscriber (after its OnCompleted ran);
//   - a component it was tied to with AddTo(component) is destroyed (after that component's
//     OnDestroy), or a CompositeSubscription it was added to is disposed.
//   - its source is gone: the subject it listens to (through any operators) was destroyed, so
//     nothing can reach the subscriber any more; it reads as ended, and a group or component
//     holding it lets go of it (a long-lived component that subscribes to the streams of each
//     level or bullet keeps no handle per level or bullet).
// Dropping every copy of the handle does NOT end the subscription: the source keeps the
// subscriber until one of the above happens. Tie subscriptions to their owner with AddTo.
// A default-constructed Subscription is an ended one.
#include <functional>
#include <memory>

namespace Engine {

class Component;
class CompositeSubscription;

namespace detail {
struct SubscriptionState {
  std::function<void()> onDispose;
  /// When set: the subscriber's state, held only by the sources that can still reach it.
  std::weak_ptr<void> reachable;
  bool tracksReach = false;
  bool disposed = false;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  /// A subscription that runs `onDispose` once when it ends.
  explicit Subscription(std::function<void()> onDispose);

  /// Ends the subscription (idempotent). Safe to call from inside the subscriber's own callback.
  void Dispose() const;
  /// True once ended (disposed, completed, never started, or its source is gone).
  bool IsDisposed() const { return !state || state->disposed || (state->tracksReach && state->reachable.expired()); }

  /// Ends this subscription when `component` is destroyed (after its OnDestroy); at once when
  /// the component is already destroyed. Returns this subscription for chaining.
  Subscription AddTo(Component& component) const;
  /// Adds this subscription to a group that ends together.
  Subscription AddTo(CompositeSubscription& group) const;

  /// Marks the subscription ended without running its dispose action (used by the stream
  /// library when a source has finished with this subscriber).
  void MarkEnded() const;
  /// Makes the subscription read as ended once `subscriber` (the state its sources hold for
  /// this subscriber) is gone (used by the stream library).
  void EndsWithout(std::weak_ptr<void> subscriber) const;

 private:
  std::shared_ptr<detail::SubscriptionState> state;
};

}  // namespace Engine
