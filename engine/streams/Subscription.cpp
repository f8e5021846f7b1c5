/*
 * Ends subscriptions through one state block that all copies of a handle share, so ending one copy
 * ends them all.
 */
#include "engine/streams/Subscription.h"

#include "engine/core/Component.h"
#include "engine/streams/CompositeSubscription.h"

namespace Engine {

Subscription::Subscription(std::function<void()> onDispose) : state(std::make_shared<detail::SubscriptionState>()) {
  state->onDispose = std::move(onDispose);
}

void Subscription::Dispose() const {
  if (!state || state->disposed) return;
  // Set before the action runs, so a nested Dispose from inside the action returns at the check
  // above.
  state->disposed = true;
  // Moved out first: the action may drop the last other reference to this state.
  auto action = std::move(state->onDispose);
  state->onDispose = nullptr;
  if (action) action();
}

void Subscription::MarkEnded() const {
  if (!state) return;
  state->disposed = true;
  state->onDispose = nullptr;
}

void Subscription::EndsWithout(std::weak_ptr<void> subscriber) const {
  if (!state) return;
  // A weak_ptr that was never set also reads as expired; tracksReach tells "not tracked" from
  // "source gone".
  state->reachable = std::move(subscriber);
  state->tracksReach = true;
}

Subscription Subscription::AddTo(Component& component) const {
  component.AddSubscription(*this);
  return *this;
}

Subscription Subscription::AddTo(CompositeSubscription& group) const {
  group.Add(*this);
  return *this;
}

}  // namespace Engine
